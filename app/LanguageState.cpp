/*
 * Adds a language section to the state report by registering a provider function. When called, it
 * reads the settings store, the story's static state and the current scene, and appends one line
 * per fact: language, names, loaded chapters, language marker and visible labels. The last three
 * depend on what the scene contains.
 */
#include "app/LanguageState.h"

#include "app/StateReport.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "localisation/SettingsMenuScript.h"
#include "localisation/TextManager.h"
#include "localisation/tx_LOC.h"
#include "story/ChapterControl.h"
#include "story/PassagScript.h"
#include "story/RefScript.h"

namespace app {

namespace {

// An inactive object ends the descent, so nothing below it is listed. A label line needs both
// components on the same object.
void CollectLabels(const engine::GameObject& object, std::vector<std::string>& lines) {
  if (!object.activeInHierarchy()) return;
  if (auto* loc = object.GetComponent<localisation::tx_LOC>())
    if (auto* text = object.GetComponent<engine::Text>())
      lines.push_back("label " + object.Path() + " [" + loc->STRING + "]: \"" + text->text + "\"");
  for (auto& child : object.children()) CollectLabels(*child, lines);
}

bool DescribeLanguage(engine::Engine& engine, std::vector<std::string>& lines) {
  // Without a text manager the provider adds no lines and returns false.
  if (!engine.scene().FindComponent<localisation::TextManager>(true)) return false;
  lines.push_back("language " + engine.store().GetString("UsedLanguage") +
                  (story::PassagScript::isArabic ? " (right to left)" : ""));
  const story::NameSet& names = story::RefScript::currNameset;
  lines.push_back("names " + names.Naomi + ", " + names.Lucy + ", " + names.Noa + ", " + names.Yuzuki + ", " +
                  names.Takashi + ", " + names.Akio + ", " + names.Aya);
  if (story::ChapterControl* chapters = story::ChapterControl::Instance.get()) {
    std::string loaded;
    int count = 0;
    for (size_t i = 0; i < story::LngSet::kChapters; ++i)
      if (chapters->importedChapters.chapters[i]) {
        ++count;
        // Keeps the path of the lowest loaded slot: with slots 2 and 4 filled, the count is 2 and
        // the path is built from index 2.
        if (loaded.empty())
          loaded =
              story::ChapterControl::ChapterAssetPath(chapters->currentLngForChapters, static_cast<int>(i));
      }
    lines.push_back("chapters " + std::to_string(count) + " of " + std::to_string(story::LngSet::kChapters) +
                    " loaded" + (loaded.empty() ? "" : ", the first " + loaded));
  }
  if (auto* settings = engine.scene().FindComponent<localisation::SettingsMenuScript>(true)) {
    std::string shown;
    // Lists the index of every active icon, so two at once show up as "0 3"; empty slots are
    // skipped.
    for (size_t i = 0; i < settings->lngIcons.size(); ++i)
      if (settings->lngIcons[i] && settings->lngIcons[i]->activeSelf())
        shown += (shown.empty() ? "" : " ") + std::to_string(i);
    lines.push_back("marker " + (shown.empty() ? std::string("none") : shown));
  }
  for (auto& root : engine.scene().roots()) CollectLabels(*root, lines);
  return true;
}

}  // namespace

void AddLanguageStateProvider() { AddStateProvider(DescribeLanguage); }

}  // namespace app
