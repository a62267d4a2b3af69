#include "story/StoryStart.h"

#include "engine/Engine.h"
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

void StoryStart::Start() { ApplyLanguage(); }

void StoryStart::ApplyLanguage() {
  engine::SettingsStore& store = engine().store();
  std::string language = store.GetString(store_keys::kUsedLanguage);
  // A name that is none of the ten counts as none: it would become a chapter path.
  if (language.empty() || !localisation::IsLanguageName(language)) {
    language = defaultLanguage;
    store.SetString(store_keys::kUsedLanguage, language);
  }
  if (RefScript* stage = RefScript::Instance.get()) stage->SwapNameset(language);
  if (ChapterControl* chapters = ChapterControl::Instance.get()) chapters->SwapChapters();
}

}  // namespace story
