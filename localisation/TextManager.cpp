#include "localisation/TextManager.h"

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneCalls.h"
#include "engine/SettingsStore.h"
#include "host/AdManager.h"
#include "localisation/LanguageFile.h"
#include "localisation/LanguageNames.h"

namespace localisation {

namespace {

constexpr const char* kUsedLanguage = "UsedLanguage";

// The name set and the language marker follow the language; the stage that holds the sets is above this
// layer.
void SelectNameSet(const std::string& languageName) {
  engine::CallInScene("RefScript", "SwapNameset", languageName);
}

}  // namespace

void TextManager::Describe(engine::TypeBuilder<TextManager>& t) {
  t.Name("TextManager").Op("Init", &TextManager::Init).Op("SetLanguage", &TextManager::SetLanguage);
}

void TextManager::FallBackToEnglish() {
  engine::Engine::Get().store().SetString(kUsedLanguage, kDefaultLanguage);
  SelectNameSet(std::string(kDefaultLanguage));
}

void TextManager::Init() {
  engine::Engine& e = engine::Engine::Get();
  std::string language = e.store().GetString(kUsedLanguage);
  if (!language.empty() && !IsLanguageName(language)) {
    e.log.Write("UsedLanguage holds \"" + language + "\", which is no language of the game: English is used");
    language.clear();
  }
  if (language.empty()) {
    FallBackToEnglish();
    return;
  }
  setLng = LoadLanguage(language);
  if (!setLng) FallBackToEnglish();
}

bool TextManager::LoadLanguage(const std::string& filename) {
  engine::Engine& e = engine::Engine::Get();
  if (filename.empty()) {
    textTable.ref().reset();
    return false;
  }
  // Only the ten names become a path: one from the store or a button could name any file otherwise.
  const std::string path = "Languages/" + filename;
  std::optional<std::string> content;
  if (IsLanguageName(filename)) content = e.resources().LoadText(path);
  if (!content) {
    e.log.Write("No language file " + path);
    return false;
  }
  LanguageFile file = ReadLanguageFile(*content);
  for (const LanguageFileFault& fault : file.faults)
    e.log.Write(path + " line " + std::to_string(fault.line) + ": " + fault.what);
  textTable = std::move(file.texts);
  e.store().SetString(kUsedLanguage, filename);
  SelectNameSet(filename);
  e.store().Save();
  return true;
}

std::optional<std::string> TextManager::GetText(const std::string& key) {
  if (key.empty()) return std::nullopt;
  const auto& table = textTable.ref();
  if (!table) return key;
  auto entry = table->find(key);
  if (entry == table->end() || entry->second.empty()) return key;
  return entry->second;
}

void TextManager::SetLanguage(const std::string& lang) {
  setLng = LoadLanguage(lang);
  if (!setLng) FallBackToEnglish();
  host::AdManager::LogLanguageChange(lang);
  // The next chapter started is in the new language.
  engine::CallInScene("ChapterControl", "SwapChapters");
}

}  // namespace localisation
