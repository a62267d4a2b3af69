#include "story/ChapterScript.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "story/ChapterControl.h"
#include "story/PassagScript.h"
#include "story/StoreKeys.h"

namespace story {

void ChapterScript::Describe(engine::TypeBuilder<ChapterScript>& t) {
  t.Name("ChapterScript")
      .Field("firstPassage", &ChapterScript::firstPassage)
      .Op("StartOver", &ChapterScript::StartOver)
      .Op("ContinueChapter", &ChapterScript::ContinueChapter);
}

void ChapterScript::OnEnable() { Instance = this; }

void ChapterScript::StartOver() {
  engine().store().SetString(store_keys::IndexedKey(store_keys::kLastPlayedPassage, ChapterControl::currentChapterID),
                             "Start");
  if (!firstPassage) {
    engine().log.Write("Chapter " + gameObject().name() + " has no first passage");
    return;
  }
  firstPassage->SetActive(true);
}

void ChapterScript::ContinueChapter(const std::string& passageName) {
  engine::GameObject* passage = gameObject().FindChild(passageName);
  if (!passage) {
    engine().log.Write("Chapter " + gameObject().name() + " has no passage " + passageName);
    return;
  }
  passage->SetActive(true);
}

}  // namespace story
