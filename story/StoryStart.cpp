#include "story/StoryStart.h"

#include "engine/Engine.h"
#include "engine/Sequence.h"
#include "engine/SettingsStore.h"
#include "localisation/LanguageNames.h"
#include "story/ChapterControl.h"
#include "story/RefScript.h"
#include "story/StoreKeys.h"

namespace story {

void StoryStart::Describe(engine::TypeBuilder<StoryStart>& t) {
  t.Name("StoryStart")
      .Field("defaultLanguage", &StoryStart::defaultLanguage)
      .Op("ApplyLanguage", &StoryStart::ApplyLanguage);
}

void StoryStart::Start() {
  SelectNames();
  StartSequence(LoadChaptersAfterTheFirstPicture());
}

void StoryStart::ApplyLanguage() {
  SelectNames();
  LoadChapters();
}

void StoryStart::SelectNames() {
  engine::SettingsStore& store = engine().store();
  std::string language = store.GetString(store_keys::kUsedLanguage);
  // A name that is none of the ten counts as none: it would become a chapter path.
  if (language.empty() || !localisation::IsLanguageName(language)) {
    language = defaultLanguage;
    store.SetString(store_keys::kUsedLanguage, language);
  }
  if (RefScript* stage = RefScript::Instance.get()) stage->SwapNameset(language);
}

void StoryStart::LoadChapters() {
  if (ChapterControl* chapters = ChapterControl::Instance.get()) chapters->SwapChapters();
}

engine::Sequence StoryStart::LoadChaptersAfterTheFirstPicture() {
  // The title shows no chapter: reading them waits until its first picture is drawn, still in the first frame.
  co_await engine::WaitForEndOfFrame{};
  LoadChapters();
}

}  // namespace story
