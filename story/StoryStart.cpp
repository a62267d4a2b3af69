#include "story/StoryStart.h"

#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "story/ChapterControl.h"
#include "story/RefScript.h"
#include "story/StoreKeys.h"

namespace story {

void StoryStart::Describe(engine::TypeBuilder<StoryStart>& t) {
  t.Name("StoryStart")
      .Field("defaultLanguage", &StoryStart::defaultLanguage)
      .Op("ApplyLanguage", &StoryStart::ApplyLanguage);
}

void StoryStart::Start() { ApplyLanguage(); }

void StoryStart::ApplyLanguage() {
  engine::SettingsStore& store = engine().store();
  std::string language = store.GetString(store_keys::kUsedLanguage);
  if (language.empty()) {
    language = defaultLanguage;
    store.SetString(store_keys::kUsedLanguage, language);
  }
  if (RefScript* stage = RefScript::Instance.get()) stage->SwapNameset(language);
  if (ChapterControl* chapters = ChapterControl::Instance.get()) chapters->SwapChapters();
}

}  // namespace story
