#include "story/ChapterControl.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "host/AdManager.h"
#include "story/ChapterScript.h"
#include "story/SceneCalls.h"
#include "story/StoreKeys.h"
#include "story/StoryMenu.h"

namespace story {

namespace keys = store_keys;

void ChapterControl::Describe(engine::TypeBuilder<ChapterControl>& t) {
  t.Name("ChapterControl")
      .Field("chapterIcons", &ChapterControl::chapterIcons)
      .Field("chapterGemPrice", &ChapterControl::chapterGemPrice)
      .Op("StartChapter", &ChapterControl::StartChapter)
      .Op("StartOverChapter", &ChapterControl::StartOverChapter)
      .Op("ContinueChapter", &ChapterControl::ContinueChapter)
      .Op("StartOverWithDelay", &ChapterControl::StartOverWithDelay)
      .Op("ContinueWithDelay", &ChapterControl::ContinueWithDelay)
      .Op("CloseChapter", &ChapterControl::CloseChapter)
      .Op("SwapChapters", &ChapterControl::SwapChapters);
}

void ChapterControl::Awake() { Instance = this; }

std::string ChapterControl::ChapterAssetPath(const std::string& languageName, int index) {
  size_t underscore = languageName.find('_');
  std::string code = underscore == std::string::npos ? languageName : languageName.substr(underscore + 1);
  return "Chapters/" + languageName + "/" + code + "Chapter" + std::to_string(index + 1);
}

namespace {

engine::Sprite IconOf(const std::vector<engine::Sprite>& icons, int id) {
  return id >= 0 && static_cast<size_t>(id) < icons.size() ? icons[static_cast<size_t>(id)] : nullptr;
}

}  // namespace

void ChapterControl::StartChapter(int id) {
  // The id comes from a scene control or a host message: one outside the cards is no chapter at all.
  if (id < 0 || static_cast<size_t>(id) >= LngSet::kChapters) {
    engine().log.Write("No chapter card " + std::to_string(id) + ": StartChapter ignored");
    return;
  }
  // A copy still open here was started less than its delay ago (the story screen closes it otherwise): it must
  // not play on behind the panel that this start may open.
  CloseChapter();
  engine::SettingsStore& store = engine().store();
  currentChapterID = id;
  store.SetInt(keys::kChapNo, id + 1);
  store.Save();
  CallInScene("GameControl", "EquipDefaultClothes");
  StoryMenu* menu = StoryMenu::Current();
  if (id > 0 && menu && menu->IsChapterWaiting(id)) {
    menu->ShowTimerPanelFor(IconOf(chapterIcons, id), chapterGemPrice);
    return;
  }
  lastPassage = store.GetString(keys::IndexedKey(keys::kLastPlayedPassage, id));
  if (!lastPassage.empty() && lastPassage != "chapterend" && lastPassage != "Start") {
    if (menu && menu->AskContinueOrStartOver(IconOf(chapterIcons, id))) return;
    ContinueChapter();  // no options panel to ask with: go on where the player left
    return;
  }
  StartOverChapter();
}

namespace {
engine::GameObject* ChapterAsset(const LngSet& chapters, int id) {
  if (id < 0 || static_cast<size_t>(id) >= LngSet::kChapters) return nullptr;
  return chapters.chapters[static_cast<size_t>(id)].get();
}
}  // namespace

void ChapterControl::StartOverChapter() {
  engine::GameObject* asset = ChapterAsset(importedChapters, currentChapterID);
  if (!asset) {
    engine().log.Write(
        "No chapter asset for chapter " + std::to_string(currentChapterID + 1) + " in " +
        (currentLngForChapters.empty() ? std::string("this language") : currentLngForChapters));
    return;
  }
  if (ChapterScript* chapter = MakePlayableCopy(*asset)) chapter->StartOver();
  Announce("StartOverWithDelay", "ChapterStart");
}

ChapterScript* ChapterControl::MakePlayableCopy(const engine::GameObject& asset) {
  CloseChapter();
  engine::GameObject* copy = engine().scene().Instantiate(asset);
  currentChapter = copy;
  if (auto* canvas = copy->GetComponent<engine::Canvas>()) canvas->worldCamera = engine::Camera::main();
  return copy->GetComponent<ChapterScript>();
}

void ChapterControl::Announce(const char* delayedOperation, const char* event) {
  Invoke(delayedOperation, 1.5f);
  host::AdManager::HideBanner();
  host::AdManager::FlurryStackedEvent(event, std::to_string(engine().store().GetInt(keys::kChapNo, 1)));
}

void ChapterControl::ContinueChapter() {
  engine::GameObject* asset = ChapterAsset(importedChapters, currentChapterID);
  if (!asset) {
    engine().log.Write("No chapter asset for chapter " + std::to_string(currentChapterID + 1));
    return;
  }
  if (!asset->FindChild(lastPassage)) {
    // A resume point from another version of the story: start the chapter over rather than stop.
    engine().log.Write("Resume point " + lastPassage + " is no passage of chapter " +
                       std::to_string(currentChapterID + 1) + ": starting over");
    StartOverChapter();
    return;
  }
  if (ChapterScript* chapter = MakePlayableCopy(*asset)) chapter->ContinueChapter(lastPassage);
  Announce("ContinueWithDelay", "ChapterContinue");
}

// A chapter closed meanwhile (a broken first passage went home) leaves no story to show.
void ChapterControl::StartOverWithDelay() {
  if (StoryMenu* menu = StoryMenu::Current(); menu && currentChapter) menu->StartStory();
}

void ChapterControl::ContinueWithDelay() {
  if (StoryMenu* menu = StoryMenu::Current(); menu && currentChapter) menu->StartStory();
}

void ChapterControl::CloseChapter() {
  // A story screen still due for the chapter being closed would come up without it, or early for the next.
  CancelInvoke("StartOverWithDelay");
  CancelInvoke("ContinueWithDelay");
  if (engine::GameObject* chapter = currentChapter.get()) engine().scene().Destroy(chapter);
  currentChapter = nullptr;
}

void ChapterControl::SwapChapters() {
  std::string language = engine().store().GetString(keys::kUsedLanguage);
  if (loadedOnce_ && language == currentLngForChapters) return;
  loadedOnce_ = true;
  currentLngForChapters = language;
  importedChapters = LngSet{};
  for (int n = 1; n <= static_cast<int>(LngSet::kChapters); ++n) {
    std::string path = ChapterAssetPath(language, n - 1);
    // The language comes from the store: only a path the resources accept is looked up.
    if (!engine::IsSafeResourcePath(path)) continue;
    importedChapters.chapters[static_cast<size_t>(n - 1)] = engine().resources().LoadPrefab(path);
  }
}

}  // namespace story
