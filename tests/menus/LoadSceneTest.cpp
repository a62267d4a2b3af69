// The loading screen as designed (assets/Scenes/Loading.json) in front of a small stand-in for the game
// scene, which a private assets folder puts first; fixed 1/60 s frames.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "host/AdManager.h"
#include "host/HostBridge.h"
#include "localisation/LocalisationComponents.h"
#include "menus/LoadScene.h"
#include "menus/MainMenuScript.h"
#include "menus/MenuComponents.h"
#include "tests/engine/TempAssets.h"

namespace menus {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using Lines = std::vector<std::string>;

// A game scene of `parts` roots, each a background-load frame's worth of objects, and its "Title".
std::string GameScene(int parts) {
  nlohmann::json objects = nlohmann::json::array();
  nlohmann::json leaves = nlohmann::json::array();
  // Starts at 1 because the part itself is one of the frame's objects: with kObjectsPerFrame - 1
  // leaves below it, each part comes to exactly kObjectsPerFrame. "Title" then needs a frame of
  // its own, so `parts` roots take parts + 1 frames to build.
  for (int i = 1; i < engine::SceneManager::kObjectsPerFrame; ++i) leaves.push_back({{"name", "Leaf"}});
  for (int i = 0; i < parts; ++i)
    objects.push_back({{"name", "Part" + std::to_string(i)}, {"children", leaves}});
  objects.push_back({{"name", "Title"}});
  return nlohmann::json{{"objects", objects}}.dump();
}

// The engine is not made in SetUp: each test calls Start with the size of the game scene and the
// host it wants, and may call it again for a second run from the beginning.
class LoadSceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  // `parts`: how many frames the game scene takes to build; `gameScene`, when given, is its file instead.
  void Start(int parts, host::HostBridge* bridge, const std::string& gameScene = "") {
    // The component types must be known before LoadScene reads the files that name them.
    engine::RegisterEngineComponents();
    localisation::RegisterLocalisationComponents();  // the loading screen's label has its key
    RegisterMenuComponents();
    files_.Write("assets/Scenes/Main.json", gameScene.empty() ? GameScene(parts) : gameScene);
    engine::EngineOptions options = files_.Options();
    options.moreAssetFolders.push_back(std::filesystem::path(HEARTLINE_SOURCE_DIR) / "assets");
    engine_.reset();  // the one before goes first: one engine is current at a time
    engine_ = std::make_unique<engine::Engine>(options);
    host::AdManager::SetBridge(bridge);
    // The flag is static and outlives the engine, so without this a test that pressed Continue
    // would leave it true for the next one.
    MainMenuScript::firstEntry = false;  // as the main menu leaves it once it has set up its sound
    ASSERT_TRUE(engine_->scenes().LoadScene("Scenes/Loading"));
    screen = engine_->scene().FindPath("Canvas/Loading/Controller")->GetComponent<LoadScene>();
    ASSERT_NE(screen, nullptr);
  }
  // The engine goes before any member is destroyed, while the recording host and the temporary
  // files still exist.
  ~LoadSceneTest() override { engine_.reset(); }

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame(kFrame);
  }
  engine::GameObject* Find(const std::string& path) { return engine_->scene().FindPath(path); }
  // False for a missing object as well as for a hidden one, or one under a hidden parent.
  bool Shown(const std::string& path) {
    engine::GameObject* object = Find(path);
    return object && object->activeInHierarchy();
  }
  const std::string& percentage() {
    return Find("Canvas/Loading/Percentage")->GetComponent<engine::Text>()->text;
  }
  const std::string& activeScene() { return engine_->scenes().activeScenePath(); }
  const std::vector<std::string>& log() { return engine_->log.Lines(); }
  bool Logged(const std::string& line) { return engine_->log.Contains(line); }
  // Frames until the game scene runs; -1 when it does not within `limit`.
  int FramesUntilTheGameScene(int limit) {
    // The frame runs before the check, so a result of 1 means that the very next frame made the
    // switch.
    for (int frame = 1; frame <= limit; ++frame) {
      RunFrames(1);
      if (activeScene() == "Scenes/Main") return frame;
    }
    return -1;
  }

  // Belongs to the loading scene, so use it only until the game scene takes over; Start sets it
  // anew.
  LoadScene* screen = nullptr;
  host::RecordingBridge host;

 private:
  engine::TempAssets files_{"loading-screen"};
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(LoadSceneTest, TheCountFollowsTheFramesToExactlyOneHundredAndContinueComesOnThe248thFrame) {
  Start(1, &host);
  EXPECT_FALSE(Shown("Canvas/Loading/ContinueButton"));
  std::vector<std::string> shown;
  int loadedAt = 0;
  // Entry k of `shown` is the text after frame k + 1.
  for (int frame = 1; frame <= 247; ++frame) {
    RunFrames(1);
    shown.push_back(percentage());
    // Keeps the first frame at which the line is in the log; 0 stands for not loaded yet.
    if (!loadedAt && Logged("Ucitana scena")) loadedAt = frame;
    ASSERT_FALSE(Shown("Canvas/Loading/ContinueButton")) << "frame " << frame;
  }
  EXPECT_EQ(shown.front(), "1%");
  // The values noted here, 1.8 on frame 2 and 3.0 on frame 5, lie 0.4 a frame apart. On that line
  // frame 1 is at 1.4, shown as 1%, and frame 247 at 99.8, shown as 100%.
  EXPECT_EQ(shown[1], "2%");  // 1.8
  EXPECT_EQ(shown[4], "3%");  // 3.0
  EXPECT_EQ(shown.back(), "100%");
  EXPECT_THAT(shown, Not(Contains("0%")));
  EXPECT_THAT(shown, Not(Contains("101%")));
  // stoi stops at the percent sign. Equal neighbours are allowed because a step below one percent
  // often repeats the same number.
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(std::stoi(shown[i - 1]), std::stoi(shown[i]));
  EXPECT_GT(loadedAt, 0);
  EXPECT_LT(loadedAt, 10) << "the game scene loaded long before the count ended";
  EXPECT_TRUE(Shown("Canvas/Loading/LoadingBar"));

  RunFrames(1);  // the 248th
  EXPECT_TRUE(Shown("Canvas/Loading/ContinueButton"));
  EXPECT_FALSE(Shown("Canvas/Loading/LoadingBar"));
  EXPECT_FALSE(Shown("Canvas/Loading/Percentage"));
  EXPECT_TRUE(screen->AdOk);

  // Ten more seconds change nothing: the load rests at 0.9, and the exact log below shows that no
  // part of the Continue sequence ran by itself.
  RunFrames(600);
  EXPECT_EQ(activeScene(), "Scenes/Loading") << "held back until Continue";
  EXPECT_FLOAT_EQ(screen->asyncLoad->progress, 0.9f);
  EXPECT_FALSE(MainMenuScript::firstEntry);
  EXPECT_THAT(log(), ElementsAre("Ienumerator", "Ucitana scena"));
}

TEST_F(LoadSceneTest, ContinueSetsFirstEntryAsksForTheAdvertisementAndCoversTheScreenBeforeTheGameScene) {
  Start(1, &host);
  RunFrames(248);
  // Drops the calls made while the screen was loading, so that the list below holds the click's
  // own.
  host.Clear();
  // No frame runs between the click and the checks below, so the flag, the cover and the host call
  // must all come from the click itself.
  ASSERT_TRUE(Find("Canvas/Loading/ContinueButton")->GetComponent<engine::Button>()->Click());
  EXPECT_TRUE(MainMenuScript::firstEntry);
  EXPECT_FALSE(Shown("Canvas/Loading/ContinueButton"));
  EXPECT_TRUE(Shown("Canvas/BlackScreen"));
  EXPECT_THAT(host.Describe(), ElementsAre("Rarizod_Reklame_Start(\"\")"));
  EXPECT_EQ(log().back(), "How many times");

  // The cover's 0.6 s are 36 frames of 1/60 s: after 35 it still stands, the 36th logs the end of
  // the wait and the 37th switches scenes.
  RunFrames(35);
  EXPECT_EQ(activeScene(), "Scenes/Loading") << "the cover stays 0.6 s";
  RunFrames(1);
  EXPECT_EQ(log().back(), "Scene loaded");
  EXPECT_EQ(activeScene(), "Scenes/Loading") << "the switch waits for the start of the next frame";
  RunFrames(1);
  EXPECT_EQ(activeScene(), "Scenes/Main");
  EXPECT_NE(Find("Title"), nullptr);
  EXPECT_EQ(Find("Canvas"), nullptr);
  EXPECT_TRUE(MainMenuScript::firstEntry) << "kept for the game scene's main menu";
}

TEST_F(LoadSceneTest, ContinuePressedBeforeTheLoadReachesNinetyPercentLetsTheSceneInWhenItCompletes) {
  Start(120, &host);  // 120 frames to build, longer than the 0.6 s cover
  RunFrames(10);
  // Called directly, since the button is still hidden on frame 10.
  screen->showAd();
  RunFrames(36);
  ASSERT_TRUE(Logged("Scene loaded"));
  // After frame 46 only the roots of frames 3 to 46 are built, 44 of 121, so the wait behind the
  // cover has ended before the load has.
  EXPECT_LT(screen->asyncLoad->progress, 0.9f);
  EXPECT_FALSE(Logged("Ucitana scena"));
  const int more = FramesUntilTheGameScene(200);
  ASSERT_GT(more, 0) << "the game scene never came";
  EXPECT_EQ(10 + 36 + more, 124)
      << "read in frame 2, its 121 roots built in frames 3 to 123, active at the start of 124";
  EXPECT_TRUE(Logged("Ucitana scena")) << "the loading sequence saw 0.9 in the frame before";
}

TEST_F(LoadSceneTest, WithoutAHostTheAdvertisementAndBannerCallsAreSkippedAndTheRestRunsTheSame) {
  struct Run {
    Lines log;
    int switchedAt = 0;
  };
  auto play = [&](host::HostBridge* bridge) {
    // A second Start in the same test builds a new engine, and with it a new log. The 30 parts and
    // "Title" are built well before frame 248.
    Start(30, bridge);
    RunFrames(248);
    screen->showAd();
    Run run;
    run.switchedAt = FramesUntilTheGameScene(100);
    // A copy, because the next Start destroys the engine that holds the log.
    run.log = log();
    return run;
  };
  Run hosted = play(&host);
  EXPECT_THAT(host.Describe(), ElementsAre("HideBanner(\"\")", "Rarizod_Reklame_Start(\"\")"));
  host::NoHostBridge none;
  // Both ways of having no host: a bridge object that stands for none, and a null pointer. The
  // casts give the list a single element type.
  for (host::HostBridge* bridge :
       {static_cast<host::HostBridge*>(&none), static_cast<host::HostBridge*>(nullptr)}) {
    Run alone = play(bridge);
    EXPECT_EQ(alone.log, hosted.log);
    EXPECT_EQ(alone.switchedAt, hosted.switchedAt);
    // Two runs that never switched would both give -1 and compare equal, so the switch itself is
    // checked too.
    EXPECT_GT(alone.switchedAt, 0);
  }
  EXPECT_THAT(hosted.log, ElementsAre("Ienumerator", "Ucitana scena", "How many times", "Scene loaded"));
}

TEST_F(LoadSceneTest, ABrokenGameSceneIsReportedAndTheLoadingScreenStays) {
  // The file is valid JSON but names a component type that is not registered, so the load fails
  // while building. `parts` plays no role when the file is given.
  Start(0, &host, R"({"objects": [{"name": "Title", "components": [{"type": "NoSuchType"}]}]})");
  RunFrames(248);
  EXPECT_FALSE(Logged("Ucitana scena"));
  // A failed load counts as done and carries its error, but the line for a loaded scene is not
  // logged.
  EXPECT_TRUE(screen->asyncLoad->isDone);
  EXPECT_THAT(screen->asyncLoad->error, ::testing::HasSubstr("NoSuchType"));
  EXPECT_TRUE(Shown("Canvas/Loading/ContinueButton")) << "the count runs to its end all the same";
  ASSERT_TRUE(Find("Canvas/Loading/ContinueButton")->GetComponent<engine::Button>()->Click());
  // Two seconds, well past the 0.6 s cover: the sequence logs its last line, yet with no scene to
  // switch to the cover stays up.
  RunFrames(120);
  EXPECT_TRUE(Logged("Scene loaded"));
  EXPECT_EQ(activeScene(), "Scenes/Loading");
  EXPECT_TRUE(Shown("Canvas/BlackScreen"));
}

}  // namespace
}  // namespace menus
