/*
 * Checks choosing, storing and loading a language, from the settings store through the language
 * files to the text on a label. The fixture writes small language files into a temporary folder
 * and starts an engine over it with a TextManager, two fakes and one label. Calling Start again
 * acts as the next run of the game, with the same folder and a new engine. The fakes write to a
 * shared call log, so the tests can check which swaps were made and in what order, while the
 * recording bridge shows what the host was told.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "host/AdManager.h"
#include "localisation/ArabicShaper.h"
#include "localisation/LocalisationComponents.h"
#include "localisation/TextManager.h"
#include "localisation/tx_LOC.h"
#include "tests/engine/TempAssets.h"

namespace localisation {
namespace {

using ::testing::ElementsAre;

// Stand-ins for the parts above this layer that the text tables reach by type and operation name.
struct CallLog {
  std::vector<std::string> calls;
};
// The engine creates the fakes, so they cannot be handed the log and reach it through this
// pointer. Start sets it, and it must be set before a swap is called.
CallLog* calls = nullptr;

// Registered under the name RefScript, by which it is found. Besides logging, it sets isArabic in
// the engine's shared state, true only for local_ar.
class FakeStage : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<FakeStage>& t) {
    t.Name("RefScript").Op("SwapNameset", &FakeStage::SwapNameset);
  }
  void SwapNameset(const std::string& lng) {
    calls->calls.push_back("SwapNameset " + lng);
    engine().shared<LocalisationState>().isArabic = lng == "local_ar";
  }
};

class FakeChapters : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<FakeChapters>& t) {
    t.Name("ChapterControl").Op("SwapChapters", &FakeChapters::SwapChapters);
  }
  void SwapChapters() {
    // Logs the language stored at the moment of the call, which shows that the store was updated
    // before the chapters were swapped.
    calls->calls.push_back("SwapChapters " + engine().store().GetString("UsedLanguage"));
  }
};

class TextManagerTest : public ::testing::Test {
 protected:
  // Component types are registered and the files written before Start, which builds an engine that
  // relies on both.
  TextManagerTest() : assets_("text-manager") {
    RegisterLocalisationComponents();
    engine::Registry::Global().Ensure<FakeStage>();
    engine::Registry::Global().Ensure<FakeChapters>();
    assets_.Write("assets/Languages/local_it.txt",
                  "msgid \"play\"\nmsgstr \"Gioca\"\n\nmsgid \"empty\"\nmsgstr \"\"\n\n");
    // The "-" of key two is replaced by the two lines after its block, which gives a text of two
    // lines.
    assets_.Write(
        "assets/Languages/local_ar.txt",
        "msgid \"play\"\nmsgstr \"العب الآن\"\n\nmsgid \"two\"\nmsgstr \"-\"\n\nسطر أول\nسطر ثان\n");
    assets_.Write("assets/Languages/local_fr.txt",
                  "x\nmsgid \"play\"\nmsgstr \"Jouer\"\n\nmsgid \"play\"\nmsgstr \"J\"\n\n");
    Start();
  }
  ~TextManagerTest() override {
    // The bridge and the log are members, so the pointers to them are cleared before they go.
    host::AdManager::SetBridge(nullptr);
    calls = nullptr;
  }

  // A run of the game over the same data folder; the store keeps what was saved.
  void Start() {
    // The old engine is destroyed before the new one opens the same folder; a plain assignment
    // would have both alive for a moment.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(assets_.Options());
    host::AdManager::SetBridge(&bridge);
    calls = &log;
    engine::GameObject* controllers = engine_->scene().CreateObject("Controllers");
    manager = controllers->AddComponent<TextManager>();
    controllers->AddComponent<FakeStage>();
    controllers->AddComponent<FakeChapters>();
    label = engine_->scene().CreateObject("Label");
    text = label->AddComponent<engine::Text>();
    text->text = "Designed";
    label->AddComponent<tx_LOC>()->STRING = "play";
  }
  // The label takes its text each time it becomes active.
  std::string Relabel() {
    // Switching off first matters: activating a label that is already active would not make it
    // take its text again.
    label->SetActive(false);
    label->SetActive(true);
    return text->text;
  }
  engine::SettingsStore& store() { return engine_->store(); }

  engine::TempAssets assets_;
  std::unique_ptr<engine::Engine> engine_;
  host::RecordingBridge bridge;
  CallLog log;
  TextManager* manager = nullptr;
  engine::GameObject* label = nullptr;
  engine::Text* text = nullptr;
};

// English has no table: the designed text on the labels is the English text, so setLng stays false
// and nothing is loaded.
TEST_F(TextManagerTest, FirstStartStoresEnglishLoadsNoFileAndLabelsKeepTheirDesignedText) {
  manager->Init();
  EXPECT_EQ(store().GetString("UsedLanguage"), "local_en");
  EXPECT_FALSE(TextManager::setLng);
  EXPECT_FALSE(TextManager::textTable.ref().has_value());
  EXPECT_THAT(log.calls, ElementsAre("SwapNameset local_en"));
  EXPECT_EQ(Relabel(), "Designed");
}

TEST_F(TextManagerTest, StoredLanguageIsLoadedOnTheNextStart) {
  manager->SetLanguage("local_it");
  EXPECT_EQ(Relabel(), "Gioca");
  Start();
  manager->Init();
  EXPECT_TRUE(TextManager::setLng);
  EXPECT_EQ(Relabel(), "Gioca");
}

TEST_F(TextManagerTest, AStoredNameOfNoLanguageCountsAsNoneAndNeverBecomesAPath) {
  // Path parts, an unknown name, a folder prefix and a trailing space: a stored name must match a
  // language exactly, or it is replaced by local_en in the store.
  for (const char* stored : {"../../etc/passwd", "local_xx", "Languages/local_it", "local_it "}) {
    SCOPED_TRACE(stored);
    store().SetString("UsedLanguage", stored);
    log.calls.clear();
    manager->Init();
    EXPECT_EQ(store().GetString("UsedLanguage"), "local_en");
    EXPECT_THAT(log.calls, ElementsAre("SwapNameset local_en"));
  }
  // LoadLanguage refuses such a name itself, not only through Init.
  EXPECT_FALSE(TextManager::LoadLanguage("../Languages/local_it"));
}

TEST_F(TextManagerTest, ChoosingALanguageSwapsNamesAndChaptersAndTellsTheHost) {
  manager->SetLanguage("local_it");
  EXPECT_EQ(store().GetString("UsedLanguage"), "local_it");
  // Names are swapped before chapters, and by then the store holds the new language.
  EXPECT_THAT(log.calls, ElementsAre("SwapNameset local_it", "SwapChapters local_it"));
  EXPECT_THAT(bridge.Describe(), ::testing::Contains("LogLanguageChange(\"local_it\")"));
  // Saved: a new run finds it.
  Start();
  EXPECT_EQ(store().GetString("UsedLanguage"), "local_it");
}

TEST_F(TextManagerTest, AMissingLanguageFileFallsBackToEnglishYetTheHostHearsTheRequestedName) {
  manager->SetLanguage("local_it");
  // Forgets the calls made for Italian, so the exact lists below cover only the failed choice.
  bridge.Clear();
  log.calls.clear();
  manager->SetLanguage("local_de");  // no file in these assets
  EXPECT_FALSE(TextManager::setLng);
  EXPECT_EQ(store().GetString("UsedLanguage"), "local_en");
  EXPECT_THAT(log.calls, ElementsAre("SwapNameset local_en", "SwapChapters local_en"));
  EXPECT_THAT(bridge.Describe(), ElementsAre("LogLanguageChange(\"local_de\")"));
  EXPECT_TRUE(engine_->log.Contains("No language file Languages/local_de"));
  // The table stays, but labels stop changing.
  EXPECT_EQ(TextManager::GetText("play"), "Gioca");
  text->text = "Kept";
  EXPECT_EQ(Relabel(), "Kept");
}

// An empty key gives no value at all. A key that is unknown, or whose text is empty, gives the key
// itself, so something readable is shown.
TEST_F(TextManagerTest, GetTextFallsBackToTheKey) {
  EXPECT_EQ(TextManager::GetText("play"), "play") << "no table yet";
  EXPECT_EQ(TextManager::GetText(""), std::nullopt);
  ASSERT_TRUE(TextManager::LoadLanguage("local_it"));
  EXPECT_EQ(TextManager::GetText("play"), "Gioca");
  EXPECT_EQ(TextManager::GetText("empty"), "empty");
  EXPECT_EQ(TextManager::GetText("unknown"), "unknown");
  EXPECT_FALSE(TextManager::LoadLanguage(""));
  EXPECT_FALSE(TextManager::textTable.ref().has_value()) << "an empty name drops the table";
}

TEST_F(TextManagerTest, FaultsOfAFileAreLoggedWithTheirLineNumbersAndTheRestLoads) {
  manager->SetLanguage("local_fr");
  EXPECT_TRUE(TextManager::setLng);
  // The first text wins: the repeated key's "J" is dropped.
  EXPECT_EQ(TextManager::GetText("play"), "Jouer");
  EXPECT_TRUE(engine_->log.Contains("Languages/local_fr line 1: a line before the first key"));
  EXPECT_TRUE(engine_->log.Contains(
      "Languages/local_fr line 5: the key \"play\" was given before, at line 2; the first text stays"));
}

// Each line is shaped separately and the lines are then listed in reverse, which the negative
// spacing turns upright again. Switching to Italian must undo both, or the label would stay upside
// down.
TEST_F(TextManagerTest, ArabicLabelsAreShapedAndLaidOutBottomUp) {
  manager->SetLanguage("local_ar");
  EXPECT_EQ(Relabel(), ShapeArabic("العب الآن"));
  EXPECT_EQ(text->lineSpacing, -1);
  label->GetComponent<tx_LOC>()->STRING = "two";
  // Listed bottom up: with spacing -1 the first line is drawn on top.
  EXPECT_EQ(Relabel(), ShapeArabic("سطر ثان") + "\n" + ShapeArabic("سطر أول"));
  manager->SetLanguage("local_it");
  // The Italian file has no key two, so the label goes back to a key that both files hold.
  label->GetComponent<tx_LOC>()->STRING = "play";
  EXPECT_EQ(Relabel(), "Gioca");
  EXPECT_EQ(text->lineSpacing, 1);
}

}  // namespace
}  // namespace localisation
