/*
 * Starts or resumes a chapter by activating one of its passage objects. StartOver takes the
 * designed-in first passage and ContinueChapter looks one up by name; both ask CanShow before
 * activating it. OnEnable makes the chapter enabled last the shared Instance.
 */
#include "story/ChapterScript.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "story/ChapterControl.h"
#include "story/PassagScript.h"
#include "story/StoreKeys.h"
#include "story/StoryMenu.h"

namespace story {

void ChapterScript::Describe(engine::TypeBuilder<ChapterScript>& t) {
  t.Name("ChapterScript")
      .Field("firstPassage", &ChapterScript::firstPassage)
      .Op("StartOver", &ChapterScript::StartOver)
      .Op("ContinueChapter", &ChapterScript::ContinueChapter);
}

void ChapterScript::OnEnable() { Instance = this; }

void ChapterScript::StartOver() {
  // The resume point is stored before the first passage is checked, so it is "Start" even when
  // nothing can be activated. Each chapter ID has its own key.
  engine().store().SetString(store_keys::IndexedKey(store_keys::kLastPlayedPassage, ChapterControl::currentChapterID),
                             "Start");
  if (!firstPassage) {
    engine().log.Write("Chapter " + gameObject().name() + " has no first passage");
    return;
  }
  if (CanShow(engine(), *firstPassage)) firstPassage->SetActive(true);
}

void ChapterScript::ContinueChapter(const std::string& passageName) {
  engine::GameObject* passage = gameObject().FindChild(passageName);
  if (!passage) {
    engine().log.Write("Chapter " + gameObject().name() + " has no passage " + passageName);
    return;
  }
  if (CanShow(engine(), *passage)) passage->SetActive(true);
}

bool ChapterScript::CanShow(engine::Engine& engine, engine::GameObject& passage) {
  if (passage.GetComponent<PassagScript>()) return true;
  const std::string broken = "Passage " + passage.name() + " could not be read";
  // Without a current menu there is nowhere to send the player, so the log line is all that
  // happens.
  if (StoryMenu* menu = StoryMenu::Current()) {
    engine.log.Write(broken + ": the chapter is closed");
    menu->GoHome();
  } else {
    engine.log.Write(broken);
  }
  return false;
}

}  // namespace story
