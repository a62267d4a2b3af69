// A small story scene built in code, as a designer would lay it out: the main camera, the audio manager, the
// stage with its two slots and seven figures, the main menu with its screens as plain objects, the chapter
// controller and two chapters of a few passages. Every test gets a fresh engine (and with it fresh shared
// state), data folder and assets folder (with two background pictures), fixed 1/60 s frames and a settable
// clock.
//
// Sections: designs, fixture (set-up, building, look-ups, input and records).
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"
#include "engine/SettingsStore.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "host/AdManager.h"
#include "host/AudioManager.h"
#include "host/HostBridge.h"
#include "localisation/Utf8.h"
#include "menus/MainMenuScript.h"
#include "story/ChapterControl.h"
#include "story/ChapterScript.h"
#include "story/CharacterScript.h"
#include "story/NameSet.h"
#include "story/PassagScript.h"
#include "story/RefScript.h"

namespace story::testing {

using Lines = std::vector<std::string>;
using menus::MainMenuScript;

// --- designs ---

// One passage as the import would fill it in. Options make a choice passage (price 0: no price tag), items a
// scene change.
struct PassageDesign {
  std::string name;
  std::string charName = "Narrator";
  std::string text;
  std::string emotion = "NORMAL";
  // Names of other passages in the same chapter. BuildChapter looks each one up under the chapter
  // root and keeps their order in linkRefs.
  std::vector<std::string> links;
  // One entry is enough to make BuildChapter mark the passage as a scene change; an empty list
  // leaves it a text or choice passage.
  std::vector<std::string> items;
  // Label and price by slot. The slot must match the link it leads to: in "Ask", slot 1 is "Cake
  // for two" at price 3 and links[1] is "Cake".
  std::vector<std::pair<std::string, int>> options;
  // Copied as it is into isChangeCharsDefaultClothes; 0 is what every passage but "Pool" keeps.
  int clothes = 0;
};

inline PassageDesign Line(std::string name, std::string speaker, std::string text,
                          std::vector<std::string> links, std::string mood = "NORMAL") {
  PassageDesign design;
  design.name = std::move(name);
  design.charName = std::move(speaker);
  design.text = std::move(text);
  design.links = std::move(links);
  design.emotion = std::move(mood);
  return design;
}

// Leaves the speaker, text and mood at their defaults, so the passage counts as a Narrator's with
// an empty line.
inline PassageDesign SceneChange(std::string name, std::vector<std::string> items,
                                 std::vector<std::string> links) {
  PassageDesign design;
  design.name = std::move(name);
  design.items = std::move(items);
  design.links = std::move(links);
  return design;
}

// Builds on Line without passing a mood, so a choice has the mood NORMAL. Options and links have
// to be listed in the same order.
inline PassageDesign Choice(std::string name, std::string speaker, std::string text,
                            std::vector<std::pair<std::string, int>> options,
                            std::vector<std::string> links) {
  PassageDesign design = Line(std::move(name), std::move(speaker), std::move(text), std::move(links));
  design.options = std::move(options);
  return design;
}

// The names are the keys by which links and tests find a passage, so each must be unique, case
// included: "CHAPTEREND" and "ChapterEnd" are two passages. No link leads to "Move", "Library",
// "Think", "Pool" or "ChapterEnd"; a test has to show them itself. "Start" must stay, because
// BuildChapter takes it as the first passage.
inline std::vector<PassageDesign> ChapterOneDesign() {
  // Made ahead of the list because Line has no parameter for clothes.
  PassageDesign pool = Line("Pool", "Catherine", "Nice", {"Tea"});
  pool.clothes = 1;  // tagged POOLDRESS
  return {
      Line("Start", "Narrator", "Once upon a time", {"Cafe"}),
      SceneChange("Cafe", {"CAFE", "Emily", "Logan"}, {"Hello"}),
      SceneChange("Move", {"CAFE", "Logan", "LIBRARY"}, {"Hello"}),
      Line("Hello", "Emily", "Hi there", {"Ask"}, "HAPPY"),
      Choice("Ask", "Logan", "Tea or cake?", {{"Tea", 0}, {"Cake for two", 3}, {"Walk", 0}},
             {"Tea", "Cake", "Walk"}),
      Line("Tea", "Logan", "Tea it is", {"CHAPTEREND"}),
      Line("Cake", "Emily", "Yum", {"AskAgain"}),
      Choice("AskAgain", "Emily", "More?", {{"Tea", 0}, {"Cake for two", 3}}, {"Tea", "Walk"}),
      Line("Walk", "Narrator", "They walk", {"Tea"}),
      SceneChange("Library", {"LIBRARY"}, {"Hello"}),
      Line("Think", "Michael", "Hmm", {"Tea"}, "THINKING"),
      pool,
      Line("CHAPTEREND", "Narrator", "The end", {}),
      Line("ChapterEnd", "Narrator", "Fin", {}),
  };
}

// One passage without links is enough here: BuildChapter needs only a "Start" to set as the first
// passage.
inline std::vector<PassageDesign> ChapterTwoDesign() {
  return {Line("Start", "Narrator", "Chapter two", {})};
}

// Filled by position, so the order must follow the fields of NameSet. The typing test reads the
// second name, the one for the speaker "Emily", through the field Lucy.
inline const NameSet kArabicNames{"روديزافو", "إميلي", "لوغان", "مايكل", "الجد", "لوكاس", "كاثرين"};

// --- fixture ---

class PlayerFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr int kScreenWidth = 1200;  // 0.625: the stage's offset band of 1
  // Tap heights are measured against this: the typing test takes 0.8 of it, 1536 pixels, as the
  // height from which a tap no longer counts.
  static constexpr int kScreenHeight = 1920;
  // In clock ticks, unlike kTwoHoursAhead below, which is in seconds; the two can't be added
  // without converting one.
  static constexpr int64_t kHour = 3600 * engine::kTicksPerSecond;
  static constexpr int64_t kTwoHoursAhead = 2 * 3600;  // the device's UTC offset in seconds

  // The process id keeps test programs that run side by side apart, and the counter does so for
  // the fixtures within one program. The engine is made last because its options name folders that
  // are prepared first.
  PlayerFixture() {
    folder_ = std::filesystem::temp_directory_path() /
              ("heartline-player-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    // A process id can come round again, so remains of an earlier run are removed; otherwise its
    // saved settings could turn up in this test.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "assets/BGS");
    // The file names are the place codes that the scene changes of chapter one list among their
    // items, so a new place in the design needs its code added here too.
    for (const char* code : {"CAFE", "LIBRARY"})
      std::ofstream(folder_ / "assets/BGS" / (std::string(code) + ".svg"))
          << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
    engine::EngineOptions options;
    options.assetsFolder = folder_ / "assets";
    options.dataFolder = folder_ / "data";
    options.screenWidth = kScreenWidth;
    options.screenHeight = kScreenHeight;
    engine_ = std::make_unique<engine::Engine>(options);
  }
  // The engine goes first, while its data folder and the bridge member still exist. Left to the
  // member destructors, it would go only after the folder had been removed.
  ~PlayerFixture() override {
    engine_.reset();
    std::filesystem::remove_all(folder_);
  }

  // The steps depend on each other: the bridge is set before anything is built, the scene has run
  // a frame before the clock is moved, and the records are cleared last so that a test sees only
  // what it caused itself. A derived fixture that adds to the set-up calls this first.
  void SetUp() override {
    // GameBridge is virtual, and a call from the constructor would not reach a derived fixture's
    // override; from SetUp it does.
    host::AdManager::SetBridge(&GameBridge());
    BuildScene();
    RunFrames(1);  // the menu's scene start
    // Saturday 2026-03-14 20:00 UTC, 22:00 on the device; from here on the clock runs with game time.
    engine().clock.SetUtc(engine::TicksFromCivil(2026, 3, 14, 20, 0, 0), engine().time.time);
    engine().clock.SetFixedOffset(kTwoHoursAhead);
    audio->EnableAudio();
    ClearRecords();
  }

  // The bridge the game's host calls go through: the recording one, unless a fixture puts another in place.
  virtual host::HostBridge& GameBridge() { return bridge; }

  engine::Engine& engine() { return *engine_; }
  engine::Scene& scene() { return engine_->scene(); }
  engine::SettingsStore& store() { return engine_->store(); }
  // Every frame has the same length; passing another one lets a test check that something counts
  // frames and not seconds.
  void RunFrames(int n, float frame = kFrame) {
    for (int i = 0; i < n; ++i) engine_->RunFrame(frame);
  }
  // Rounds to the nearest whole frame: 0.5 s gives 30 frames and 0.02 s, which is 1.2 frames,
  // gives 1. Without the added half, a quotient just under 30 would be cut to 29.
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / kFrame + 0.5)); }
  double Now() const { return engine_->time.time; }
  // Runs frames until game time has reached `time` (seconds since the engine started).
  void RunUntil(double time) {
    while (Now() < time) engine_->RunFrame(kFrame);
  }

  // --- building ---

  void BuildScene() {
    cameraObject = scene().CreateObject("Main Camera");
    cameraObject->AddComponent<engine::Camera>()->isMain = true;
    // Set back along z, since the figures and both stage slots stand at z 0.
    cameraObject->SetPosition({0, 0, -10});
    BuildAudio();
    BuildStage();
    BuildMenu();
    BuildChapters();
  }

  // The path doubles as the clip's name in the play records, so Piece("textClickSound") is later
  // read back as "oneshot textClickSound".
  static engine::AudioClip Piece(const std::string& path) {
    return std::make_shared<engine::AudioClipAsset>(engine::AudioClipAsset{path, ""});
  }
  static engine::Sprite Picture(const std::string& path) {
    return std::make_shared<engine::SpriteAsset>(engine::SpriteAsset{path, "", 4, 4, 100});
  }

  void BuildAudio() {
    engine::GameObject* root = scene().CreateObject("Audio");
    // Stays inactive until the sources and clips are assigned, so whatever the manager does on
    // becoming active finds them in place. The stage and the menu are built in the same way.
    root->SetActive(false);
    audio = root->AddComponent<host::AudioManager>();
    // Each source sits on a child object of its own and so keeps a separate history, which lets
    // Music and Effects be read apart.
    auto source = [&](const char* name) {
      return scene().CreateObject(name, root)->AddComponent<engine::AudioSource>();
    };
    audio->musicAsrc = source("Music");
    audio->effectsAsrc = source("Effects");
    audio->ringingAsrc = source("Ringing");
    audio->clickSound = Piece("clickSound");
    audio->textClickSound = Piece("textClickSound");
    audio->ClickChoice = Piece("ClickChoice");
    audio->mainMenuAudio = Piece("mainMenuAudio");
    audio->cafeAudio = Piece("cafeAudio");
    audio->libraryAudio = Piece("libraryAudio");
    audio->loganHomeAudio = Piece("loganHomeAudio");
    root->SetActive(true);
  }

  // The figure is returned inactive and stays so until something puts it on stage.
  engine::GameObject* BuildFigure(const std::string& name, float x) {
    engine::GameObject* figure = scene().CreateObject(name);
    figure->SetActive(false);
    figure->transform.localPosition = {x, 0, 0};
    auto* animator = figure->AddComponent<engine::Animator>();
    // A mood is shown by its own state while the speaker talks and by the state with IDDLE in
    // front once the line is typed, as HAPPY becomes IDDLEHAPPY. THINKING has no such partner in
    // this list.
    animator->states = {"NORMAL", "IDDLENORMAL", "HAPPY", "IDDLEHAPPY", "SAD", "IDDLESAD", "THINKING"};
    animator->defaultState = "IDDLENORMAL";
    auto* character = figure->AddComponent<CharacterScript>();
    auto part = [&](const char* partName) {
      return scene().CreateObject(partName, figure)->AddComponent<engine::SpriteRenderer>();
    };
    // Body, left arm, right arm: the same order in which the clothes below list their pictures.
    // The braces are evaluated from left to right, so the child objects are created in this order
    // too.
    character->clothesRends = {part("Body"), part("ArmL"), part("ArmR")};
    // Figure and set are both part of the path, as in "<name>/ball/armL", so a test can tell from
    // a sprite whose clothes are on. Only the everyday and ball sets get pictures.
    auto clothes = [&](const std::string& set) {
      return SetSprites{Picture(name + "/" + set + "/body"), Picture(name + "/" + set + "/armL"),
                        Picture(name + "/" + set + "/armR")};
    };
    character->defaultClothes = clothes("everyday");
    character->ballClothes = clothes("ball");
    return figure;
  }

  // The figures come first because the stage refers to them. Every figure has to be assigned and
  // the root activated before a name set is chosen.
  void BuildStage() {
    const NameSet names = DefaultNameSet();
    // The slot number ties name, figure and place together: slot 1 takes the second default name,
    // is kept in figures[1] and stands at x 21.
    for (size_t slot = 0; slot < kNameSlots.size(); ++slot)
      figures[slot] = BuildFigure(names.*kNameSlots[slot], kFigureHomeX + static_cast<float>(slot));
    engine::GameObject* root = scene().CreateObject("Stage");
    root->SetActive(false);
    root->AddComponent<engine::SpriteRenderer>();
    stage = root->AddComponent<RefScript>();
    engine::GameObject* left = scene().CreateObject("LeftSlot", root);
    left->SetPosition({-3, 0, 0});
    engine::GameObject* right = scene().CreateObject("RightSlot", root);
    right->SetPosition({3, 0, 0});
    stage->leftCharPos = left;
    stage->rightCharPos = right;
    // The default and the English names are the same set, so in English the displayed name equals
    // the name in the passage record.
    stage->defaultNames = names;
    stage->englishNames = names;
    stage->arabicNames = kArabicNames;
    // These indexes must follow the order of kNameSlots, since the loop above named the figures by
    // it. Swapping two would put one character's name on another's figure.
    stage->rodizavoChar = figures[0];
    stage->emilyChar = figures[1];
    stage->loganChar = figures[2];
    stage->michaelChar = figures[3];
    stage->grandpaChar = figures[4];
    stage->lucasChar = figures[5];
    stage->catherineChar = figures[6];
    root->SetActive(true);
    // Selects English for every test; a test of Arabic calls this again with "local_ar" before it
    // opens a chapter.
    stage->SwapNameset("local_en");
  }

  engine::GameObject* Screen(const std::string& name, engine::GameObject* parent) {
    return scene().CreateObject(name, parent);
  }
  template <class T>
  T* Part(const std::string& name, engine::GameObject* parent) {
    // Returns the component and not its object; where the object is needed too, as for the cards,
    // callers go through gameObject().
    return scene().CreateObject(name, parent)->AddComponent<T>();
  }

  void BuildMenu() {
    engine::GameObject* root = scene().CreateObject("Menu");
    root->SetActive(false);
    menu = root->AddComponent<MainMenuScript>();
    menu->mainMenu = Screen("MainMenu", root);
    menu->gemDisplay = Part<engine::Text>("Gems", menu->mainMenu.get());
    menu->chapterMenu = Screen("ChapterMenu", root);
    // Three cards match the three chapter icons, but BuildChapters imports only two chapters, so
    // the card at index 2 has no chapter asset behind it.
    for (int card = 0; card < 3; ++card) {
      auto* button = Part<engine::Button>("Card" + std::to_string(card), menu->chapterMenu.get());
      engine::GameObject* cardObject = &button->gameObject();
      Screen("Open", cardObject);
      engine::GameObject* timer = Screen("Timer", cardObject);
      Part<engine::Text>("Countdown", timer);
      timer->SetActive(false);
      Screen("Locked", cardObject);
      Screen("Lock", cardObject);
      // The position in this list is the chapter index, so cards must be added in chapter order.
      menu->chapterButtons.push_back(button);
    }
    menu->gameMenu = Screen("GameMenu", root);
    menu->watchVideoButton = Part<engine::Image>("VideoButton", menu->gameMenu.get());
    menu->watchVideoButton->fillMethod = engine::Image::kRadial;
    menu->settingsMenu = Screen("SettingsMenu", root);
    menu->optionsPanel = Screen("OptionsPanel", root);
    menu->chapIconDisplay = Part<engine::Image>("ChapterPicture", menu->optionsPanel.get());
    menu->shopPanel = Screen("ShopPanel", root);
    menu->watchVideoButtonShop = Screen("WatchVideo", menu->shopPanel.get());
    menu->rateMenu = Screen("RateMenu", root);
    menu->exitMenu = Screen("ExitMenu", root);
    menu->chapterDoneMenu = Screen("ChapterDone", root);
    menu->askToWatchVideo = Screen("AskToWatchVideo", root);
    menu->videoFinished = Screen("VideoFinished", root);
    menu->videoNotFinished = Screen("VideoNotFinished", root);
    menu->timerPanel = Screen("TimerPanel", root);
    menu->timerPanelChapterDisplay = Part<engine::Image>("ChapterPicture", menu->timerPanel.get());
    menu->chapterPriceDisplay = Part<engine::Text>("Price", menu->timerPanel.get());
    menu->chapterUnlockTimeDisplay = Part<engine::Text>("Remaining", menu->timerPanel.get());
    menu->dropdownMenu = Screen("DropdownMenu", root);
    menu->mainMenuEffect = Screen("MainMenuEffect", root);
    menu->flareEffect = Screen("FlareEffect", root);
    menu->animatedGem = Screen("AnimatedGem", root);
    menu->animatedGem->SetActive(false);
    // The menu holds the splash twice, as an object and as its animator, and both must refer to
    // this same object.
    auto* splashAnimator = Part<engine::Animator>("Splash", root);
    splashAnimator->states = {"LogoDemoStart", "LogoDemoEnd"};
    menu->splash = &splashAnimator->gameObject();
    menu->splashAnimator = splashAnimator;
    root->SetActive(true);
    // The wardrobe hands its change room over in a full scene; here it is a plain object.
    changeRoom = scene().CreateObject("ChangeRoom");
    changeRoom->SetActive(false);
    // A static member, so it serves every passage, including those in chapter copies made later in
    // the test.
    PassagScript::changeroom = changeRoom;
  }

  // Works in two passes: the first creates all the passages, the second turns link names into
  // references. One pass would not do, as links point forward ("Start" names "Cafe", which comes
  // after it) and also back.
  engine::GameObject* BuildChapter(const std::string& name, const std::vector<PassageDesign>& designs,
                                   engine::GameObject* parent) {
    engine::GameObject* root = scene().CreateObject(name, parent);
    root->AddComponent<engine::Canvas>();
    auto* chapter = root->AddComponent<ChapterScript>();
    for (const PassageDesign& design : designs) {
      engine::GameObject* object = scene().CreateObject(design.name, root);
      // Inactive before its script is added, and left so: becoming active is what starts a
      // passage, and building one must not do that.
      object->SetActive(false);
      auto* passage = object->AddComponent<PassagScript>();
      passage->charName = design.charName;
      passage->text = design.text;
      passage->emotion = design.emotion;
      passage->links = design.links;
      passage->itemsToActivate = design.items;
      passage->isChangeScene = !design.items.empty();
      passage->isChangeCharsDefaultClothes = design.clothes;
      passage->contentDisplay = Part<engine::Text>("Content", object);
      passage->charNameDisplay = Part<engine::Text>("Name", object);
      passage->charNameDisplay->text = design.charName;
      // A passage without options gets no panel, and its optionsHolder stays unset.
      if (design.options.empty()) continue;
      engine::GameObject* panel = scene().CreateObject("Options", object);
      panel->SetActive(false);
      passage->optionsHolder = panel;
      for (size_t slot = 0; slot < design.options.size(); ++slot) {
        const auto& [label, price] = design.options[slot];
        engine::GameObject* button = scene().CreateObject("Option" + std::to_string(slot), panel);
        button->AddComponent<engine::Button>();
        passage->options[slot] = Part<engine::Text>("Label", button);
        passage->options[slot]->text = label;
        // A free option has no PriceTag child at all, rather than one that reads 0. In "Ask", only
        // Option1 has one, with the Amount "3".
        if (price > 0)
          Part<engine::Text>("Amount", scene().CreateObject("PriceTag", button))->text =
              std::to_string(price);
      }
    }
    for (const PassageDesign& design : designs) {
      auto* passage = root->FindChild(design.name)->GetComponent<PassagScript>();
      // Keeps linkRefs parallel to links, entry by entry. Nothing checks the name here, so a link
      // has to match a passage name exactly.
      for (const std::string& link : design.links) passage->linkRefs.push_back(root->FindChild(link));
    }
    chapter->firstPassage = root->FindChild("Start");
    return root;
  }

  void BuildChapters() {
    engine::GameObject* root = scene().CreateObject("Chapters");
    chapters = root->AddComponent<ChapterControl>();
    chapters->chapterIcons = {Picture("Icons/chapter1"), Picture("Icons/chapter2"),
                              Picture("Icons/chapter3")};
    chapters->chapterGemPrice = 7;
    // The chapter assets stand outside play, as loaded prefabs do: their holder is never shown.
    assetHolder = scene().CreateObject("ChapterAssets");
    assetHolder->SetActive(false);
    chapterOne = BuildChapter("Chapter1", ChapterOneDesign(), assetHolder);
    chapterTwo = BuildChapter("Chapter2", ChapterTwoDesign(), assetHolder);
    // Counted from 0: "Chapter1" is index 0, the one StartChapter(0) opens.
    chapters->importedChapters.chapters[0] = chapterOne;
    chapters->importedChapters.chapters[1] = chapterTwo;
  }

  // Writes a chapter object as the chapter asset at `resource` in the assets folder.
  void WriteChapterAsset(const std::string& resource, const engine::GameObject& chapter) {
    // The resource may contain folders, which become folders below assets; they are created before
    // the file is written.
    std::filesystem::path file = folder_ / "assets" / (resource + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when the function returns.
    std::ofstream(file) << engine::SavePrefabFile(chapter).dump(1);
  }

  // --- look-ups ---

  // A playable copy of chapter one with no passage shown yet, as the controller keeps it.
  engine::GameObject* OpenChapterCopy() {
    // Tests change texts and listeners on the copy and leave the chapter asset as built.
    // StartChapter is bypassed, so no passage is shown and nothing saved decides where to begin.
    engine::GameObject* copy = scene().Instantiate(*chapterOne);
    chapters->currentChapter = copy;
    return copy;
  }
  // Looks only in the controller's current chapter, so one must be open. EXPECT is used because
  // ASSERT can't stand in a function that returns a value; a missing passage is reported and null
  // returned.
  engine::GameObject* Passage(const std::string& name) const {
    engine::GameObject* chapter = chapters->currentChapter.get();
    engine::GameObject* passage = chapter ? chapter->FindChild(name) : nullptr;
    EXPECT_NE(passage, nullptr) << "no passage " << name << " in the open chapter";
    return passage;
  }
  PassagScript* Script(const std::string& name) const {
    engine::GameObject* passage = Passage(name);
    return passage ? passage->GetComponent<PassagScript>() : nullptr;
  }
  // Asks for the state in the hierarchy: a passage that is switched on inside an inactive chapter
  // counts as not active.
  bool Active(const std::string& name) const {
    engine::GameObject* passage = Passage(name);
    return passage && passage->activeInHierarchy();
  }
  // What the passage's text display shows.
  std::string Shown(const std::string& name) const { return Script(name)->contentDisplay->text; }
  // Activates a passage the way the previous one hands over.
  void Show(const std::string& name) { Passage(name)->SetActive(true); }
  void Hide(const std::string& name) { Passage(name)->SetActive(false); }

  // Takes the default name even while the stage shows Arabic ones. The condition asks whether a
  // slot was found, not whether its number is zero, so the first figure is found like the others.
  engine::GameObject* Figure(const std::string& name) const {
    auto slot = FindNameSlot(DefaultNameSet(), name);
    return slot ? figures[*slot] : nullptr;
  }
  engine::Animator& Pose(const std::string& name) const {
    return *Figure(name)->GetComponent<engine::Animator>();
  }
  static bool IsShown(const engine::ObjectRef& object) { return object && object->activeInHierarchy(); }
  engine::Vec3 CameraPosition() const { return cameraObject->position(); }

  // --- input and records ---

  // A press of the primary pointer at height y (pixels from the bottom), one frame long.
  void Tap(float y = 200) {
    // The pointer is released only after the frame has run, so the game sees it held for that
    // frame. Two taps in a row therefore count as two presses.
    engine().input.PressPointer({540, y});
    RunFrames(1);
    engine().input.ReleasePointer({540, y});
  }

  // Leaves out stops and joins kind and piece in the order played, which lets a test compare the
  // whole list at once.
  static Lines Starts(const engine::AudioSource& source) {
    Lines lines;
    for (const auto& record : source.history())
      if (record.what != "stop") lines.push_back(record.what + " " + record.piece);
    return lines;
  }
  Lines Effects() const { return Starts(*audio->effectsAsrc); }
  Lines Music() const { return Starts(*audio->musicAsrc); }
  Lines HostCalls() const { return bridge.Describe(); }
  int CountHostCalls(const std::string& call) const {
    int count = 0;
    // Counts whole lines only: a call described with other arguments is a different line.
    for (const std::string& line : bridge.Describe()) count += line == call;
    return count;
  }
  // The store as the next run of the game would find it: only saved writes are there.
  std::unique_ptr<engine::SettingsStore> SavedStore() const {
    return engine::SettingsStore::Open(folder_ / "data" / "settings.db");
  }
  bool Logged(const std::string& line) const { return engine_->log.Contains(line); }
  // Needs the audio to be built. Tests call it again after their own preparation, to look only at
  // what follows.
  void ClearRecords() {
    audio->musicAsrc->ClearHistory();
    audio->effectsAsrc->ClearHistory();
    audio->ringingAsrc->ClearHistory();
    bridge.Clear();
    engine().log.Clear();
  }

  // Well away from the slots at -3 and 3, so a position tells whether a figure has been placed;
  // the seven start at x 20 to 26.
  static constexpr float kFigureHomeX = 20;  // where the figures stand before they are first put on stage

  host::RecordingBridge bridge;
  // This pointer and those below belong to the engine's scene and are set by the Build methods. A
  // fixture that destroys such an object must reset the pointer, as the one without a menu does.
  host::AudioManager* audio = nullptr;
  RefScript* stage = nullptr;
  MainMenuScript* menu = nullptr;
  ChapterControl* chapters = nullptr;
  engine::GameObject* cameraObject = nullptr;
  engine::GameObject* changeRoom = nullptr;
  engine::GameObject* assetHolder = nullptr;
  engine::GameObject* chapterOne = nullptr;
  engine::GameObject* chapterTwo = nullptr;
  std::array<engine::GameObject*, 7> figures{};

 private:
  // Shared by all fixtures in the program and raised by each constructor, so no two tests use the
  // same folder.
  static inline int counter_ = 0;
  std::filesystem::path folder_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace story::testing
