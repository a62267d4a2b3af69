/*
 * Runs scene switching on a real engine over scene files written to a temporary folder, both at
 * once and in the background. Probe components write their lifecycle hooks to a shared journal,
 * and the tests compare it with the exact hooks a switch should cause. The fixture starts each
 * test with one running object, Old, and an empty journal, so a failed or held-back load shows as
 * Old still found and nothing journaled. Loads only move on when RunFrames is called, which is why
 * the tests count frames.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "tests/engine/TempAssets.h"

namespace engine {
namespace {

const WaitForEndOfFrame kOneFrame;

// Writes each hook as "object.hook" and counts its updates, timed calls and sequence steps. It is
// registered as "ScenesProbe", the type name that the scene files use.
class Probe : public Component {
 public:
  static void Describe(TypeBuilder<Probe>& t) { t.Name("ScenesProbe").Op("Ping", &Probe::Ping); }
  Probe() { WantsUpdate(); }
  // Static because the scene loader creates probes itself, so a test has no chance to hand them a
  // journal. While it is null, hooks are not recorded.
  static std::vector<std::string>* journal;
  int updates = 0, pings = 0, ticks = 0;

  void Ping() { ++pings; }
  // Has no end of its own, so a handle to it stops running only when something else ends the
  // sequence. It counts before it waits: the step taken by StartSequence already makes ticks 1.
  Sequence Tick() {
    for (;;) {
      ++ticks;
      co_await kOneFrame;
    }
  }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    // Only the first update is noted, so the journal's content does not depend on how many frames
    // a test runs.
    if (updates++ == 0) Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }

 private:
  void Note(const char* hook) {
    if (journal) journal->push_back(gameObject().name() + "." + hook);
  }
};
std::vector<std::string>* Probe::journal = nullptr;

// An engine over a private assets folder with a good scene, a broken one and one that is no JSON.
class SceneManagerTest : public ::testing::Test {
 protected:
  using Lines = std::vector<std::string>;

  // Component types are registered before any scene that names them is loaded. The scene files
  // cover one good scene and four that fail in different ways: an unregistered component type,
  // cut-off JSON, a misspelled key beside a valid list, and a bare list at the top level.
  SceneManagerTest() {
    Registry::Global().Ensure<Probe>();
    RegisterEngineComponents();
    Write("assets/Scenes/Next.json",
          R"({"objects": [{"name": "Arrival", "components": [{"type": "ScenesProbe"}]}]})");
    // The first component is valid and only the second is unknown, so a loader that ran hooks
    // while still building would leave Ruin entries in the journal.
    Write("assets/Scenes/Broken.json",
          R"({"objects": [{"name": "Ruin", "components": [{"type": "ScenesProbe"}, {"type": "Rubble"}]}]})");
    Write("assets/Scenes/NotJson.json", R"({"objects": [)");
    Write("assets/Scenes/Typo.json", R"({"objects": [{"name": "Ruin"}], "objcts": []})");
    Write("assets/Scenes/List.json", R"([{"name": "Ruin"}])");
    engine_ = std::make_unique<Engine>(files_.Options());
    Probe::journal = &journal;
    old = engine_->scene().CreateObject("Old");
    oldProbe = old->AddComponent<Probe>();
    // Old goes through its first hooks and first update here, and the journal is then emptied.
    // Tests therefore start with oldProbe->updates at 1 and no further "Update" line to come from
    // Old.
    RunFrames(1);
    journal.clear();
  }
  // The engine goes first, while the journal still exists for hooks called during its teardown.
  // The static pointer is cleared afterwards so that it doesn't outlast the vector it points to.
  ~SceneManagerTest() override {
    engine_.reset();
    Probe::journal = nullptr;
  }

  void Write(const std::string& relative, const std::string& bytes) { files_.Write(relative, bytes); }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame(1.0f / 60);
  }
  // Both texts must be in the same log line, start at its very beginning and part anywhere. An
  // empty part accepts any line with that beginning.
  bool Logged(const std::string& start, const std::string& part) const {
    for (const std::string& line : engine_->log.Lines())
      if (line.rfind(start, 0) == 0 && line.find(part) != std::string::npos) return true;
    return false;
  }
  Engine& engine() { return *engine_; }
  std::filesystem::path assets() const { return files_.folder() / "assets"; }
  Scene& scene() { return engine_->scene(); }
  SceneManager& scenes() { return engine_->scenes(); }

  std::vector<std::string> journal;
  GameObject* old = nullptr;
  Probe* oldProbe = nullptr;

 private:
  // Declared before the engine, so the folder is still there while the engine is destroyed.
  TempAssets files_{"scenes"};
  std::unique_ptr<Engine> engine_;
};

TEST_F(SceneManagerTest, HeldBackSceneWaitsAtNinetyPercentWhileTheOldOneRuns) {
  auto operation = scenes().LoadSceneAsync("Scenes/Next");
  operation->allowSceneActivation = false;
  RunFrames(30);
  EXPECT_FLOAT_EQ(operation->progress, 0.9f);
  EXPECT_FALSE(operation->isDone);
  EXPECT_EQ(scene().FindPath("Old"), old);
  EXPECT_EQ(scene().FindPath("Arrival"), nullptr);
  // One update from the fixture's frame plus the 30 run here: the old scene missed no frame during
  // the load.
  EXPECT_EQ(oldProbe->updates, 31);
  EXPECT_TRUE(journal.empty());

  // A reference that turns null when its object is destroyed. The raw pointer old must not be
  // followed after the switch.
  ObjectRef oldRef = old;
  operation->allowSceneActivation = true;
  RunFrames(1);
  EXPECT_TRUE(operation->isDone);
  EXPECT_FLOAT_EQ(operation->progress, 1);
  EXPECT_EQ(operation->error, "");
  EXPECT_EQ(scenes().activeScenePath(), "Scenes/Next");
  ASSERT_NE(scene().FindPath("Arrival"), nullptr);
  EXPECT_EQ(scene().FindPath("Old"), nullptr);
  EXPECT_EQ(journal, (Lines{"Arrival.Awake", "Arrival.OnEnable", "Arrival.Start", "Arrival.Update"}))
      << "the switch happens at the start of a frame, so the new scene runs that whole frame";
  EXPECT_EQ(oldRef.get(), nullptr) << "the replaced scene is gone once its last frame ended";
}

TEST_F(SceneManagerTest, ObjectsKeptAcrossTheSwitchGoOnWorking) {
  GameObject* keeper = scene().CreateObject("Keeper");
  GameObject* child = scene().CreateObject("Music", keeper);
  Probe* probe = child->AddComponent<Probe>();
  scene().DontDestroyOnLoad(child);  // keeps its whole tree
  // The kept objects get their first hooks over with before the journal is cleared, so any later
  // Music entry would come from the switch itself.
  RunFrames(1);
  // Half a second is 30 frames at 1/60, so the call is still pending at the switch and falls due
  // within the 31 frames that follow before pings is checked.
  probe->Invoke("Ping", 0.5f);
  SequenceHandle ticking = probe->StartSequence(probe->Tick());
  journal.clear();

  ASSERT_TRUE(scenes().LoadScene("Scenes/Next"));
  RunFrames(1);
  EXPECT_EQ(scene().FindPath("Keeper/Music"), child);
  EXPECT_EQ(child->scene(), &scene());
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(scene().FindComponentOfType("ScenesProbe"), probe)
      << "kept objects are the new scene's first roots, and the old scene's probe is gone";
  EXPECT_EQ(journal, (Lines{"Arrival.Awake", "Arrival.OnEnable", "Arrival.Start", "Arrival.Update"}))
      << "a kept object is neither disabled nor enabled again";

  // Counts are taken after the switch, so the sums below cover only frames of the new scene: 30
  // first, then 2 more around the second switch for updates + 32.
  int updates = probe->updates, ticks = probe->ticks;
  RunFrames(30);
  EXPECT_EQ(probe->updates, updates + 30) << "it keeps its per-frame work";
  EXPECT_EQ(probe->ticks, ticks + 30) << "and its sequences";
  EXPECT_TRUE(ticking.Running());
  EXPECT_EQ(probe->pings, 1) << "and its timed calls";

  ASSERT_TRUE(scenes().LoadScene("Scenes/Next"));
  RunFrames(2);
  EXPECT_EQ(scene().FindPath("Keeper/Music"), child) << "still kept after a second switch";
  EXPECT_EQ(probe->updates, updates + 32);

  // Switching the object off by hand still ends its sequence and calls its hook, so the kept
  // component remains tied to its object's state.
  probe->gameObject().SetActive(false);
  EXPECT_FALSE(ticking.Running());
  EXPECT_EQ(journal.back(), "Music.OnDisable");
}

TEST_F(SceneManagerTest, BrokenSceneFileLeavesTheRunningScene) {
  struct Case {
    const char* path;
    const char* why;
  };
  // Each case pairs a path with a fragment of the reason that must follow it in the log. The last
  // path climbs out of the assets folder and is answered like a missing scene.
  for (Case c : {Case{"Scenes/Broken", "\"Rubble\""}, Case{"Scenes/NotJson", "not a JSON document"},
                 Case{"Scenes/Typo", "unknown key \"objcts\""}, Case{"Scenes/List", "holds \"objects\""},
                 Case{"Scenes/Missing", "no scene"}, Case{"../Scenes/Next", "no scene"}}) {
    SCOPED_TRACE(c.path);
    EXPECT_FALSE(scenes().LoadScene(c.path));
    EXPECT_TRUE(Logged(std::string("Failed to load scene ") + c.path + ": ", c.why));
    RunFrames(1);
    EXPECT_EQ(scene().FindPath("Old"), old);
    EXPECT_EQ(scene().FindPath("Ruin"), nullptr);
  }
  EXPECT_TRUE(journal.empty()) << "nothing of the broken file ran";
  EXPECT_EQ(scenes().activeScenePath(), "");
}

// A scene of `roots` roots of SceneManager::kObjectsPerFrame objects each: one root built per frame.
std::string SceneOfFramesOfObjects(int roots) {
  nlohmann::json children = nlohmann::json::array();
  // Counts from 1 because the root is itself one of the kObjectsPerFrame objects, so it gets one
  // leaf fewer than that.
  for (int i = 1; i < SceneManager::kObjectsPerFrame; ++i) children.push_back({{"name", "Leaf"}});
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < roots; ++i)
    objects.push_back({{"name", "Part" + std::to_string(i)}, {"children", children}});
  // Its button hides the first root: a reference from the last root built to the first.
  objects.push_back(nlohmann::json::parse(R"({"name": "Arrival", "components": [{"type": "ScenesProbe"}],
    "children": [{"name": "Link", "components": [{"type": "Button", "onClick": [
      {"target": "Part0", "component": "GameObject", "operation": "SetActive", "argument": false}]}]}]})"));
  return nlohmann::json{{"objects", objects}}.dump();
}

// Traces progress frame by frame: one frame for reading, then one per root. Asking for 20 roots
// gives 21, because the helper adds Arrival at the end.
TEST_F(SceneManagerTest, BackgroundLoadBuildsAPartPerFrameAndStaysAtNinetyPercentWhileHeldBack) {
  Write("assets/Scenes/Large.json", SceneOfFramesOfObjects(20));
  auto operation = scenes().LoadSceneAsync("Scenes/Large");
  operation->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(operation->progress, 0) << "nothing is read before the next frame";
  std::vector<float> progress;
  for (int frame = 0; frame < 40; ++frame) {
    RunFrames(1);
    progress.push_back(operation->progress);
  }
  EXPECT_FLOAT_EQ(progress[0], 0.09f) << "the first frame reads and parses the file";
  // Equal neighbours are allowed, since progress stands still once the build waits for activation.
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
  EXPECT_LT(progress[10], 0.9f) << "21 roots of a frame's objects take 21 frames";
  // Index 0 is the read and indexes 1 to 21 are the roots, so by index 22 the build is over. The
  // remaining frames show that waiting longer changes nothing.
  EXPECT_FLOAT_EQ(progress[22], 0.9f);
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(operation->isDone);
  EXPECT_TRUE(journal.empty()) << "no hook of the new scene ran";
  EXPECT_EQ(scene().FindPath("Old"), old);

  operation->allowSceneActivation = true;
  RunFrames(1);
  EXPECT_TRUE(operation->isDone);
  EXPECT_EQ(scenes().activeScenePath(), "Scenes/Large");
  auto* link = scene().FindPath("Arrival/Link");
  ASSERT_NE(link, nullptr);
  // The click runs the SetActive call from the scene file. Part0 was built many frames before the
  // button that names it, so the reference has to work across the separate build steps.
  link->GetComponent<Button>()->Click();
  EXPECT_FALSE(scene().FindPath("Part0")->activeSelf()) << "references into earlier roots were resolved";
}

TEST_F(SceneManagerTest, ActivationAllowedBeforeTheLoadEndsSwitchesTheFrameAfterItIsBuilt) {
  Write("assets/Scenes/Large.json", SceneOfFramesOfObjects(10));
  auto operation = scenes().LoadSceneAsync("Scenes/Large");
  operation->allowSceneActivation = false;
  // One frame of reading and two of building leave most of the 11 roots undone, so permission is
  // given in the middle of the load.
  RunFrames(3);
  ASSERT_LT(operation->progress, 0.9f);
  operation->allowSceneActivation = true;
  int framesAtNinety = 0;
  // The limit of 30 frames ends the loop even if the load never finishes, and isDone below then
  // fails the test.
  for (int frame = 0; frame < 30 && !operation->isDone; ++frame) {
    RunFrames(1);
    if (operation->progress == 0.9f) {
      ++framesAtNinety;
      EXPECT_EQ(scene().FindPath("Old"), old) << "still the old scene in the frame the build ended";
    }
  }
  EXPECT_EQ(framesAtNinety, 1) << "a sequence waiting for 0.9 sees it for one frame";
  EXPECT_TRUE(operation->isDone);
  EXPECT_EQ(operation->error, "");
  EXPECT_EQ(scenes().activeScenePath(), "Scenes/Large");
  EXPECT_NE(scene().FindPath("Arrival"), nullptr);
}

// Files that exist fail only after frames have run, while paths without a file fail within the
// call. Either way the operation ends with an error and the running scene stays.
TEST_F(SceneManagerTest, BrokenOrMissingSceneLoadedInTheBackgroundIsReportedAndNeverActivated) {
  for (const char* path : {"Scenes/Broken", "Scenes/NotJson", "Scenes/Typo", "Scenes/List"}) {
    SCOPED_TRACE(path);
    auto broken = scenes().LoadSceneAsync(path);
    RunFrames(3);
    EXPECT_TRUE(broken->isDone);
    EXPECT_NE(broken->error, "");
    EXPECT_LT(broken->progress, 0.9f) << "a waiting sequence never takes it for loaded";
    EXPECT_TRUE(Logged(std::string("Failed to load scene ") + path + ": ", ""));
    EXPECT_FALSE(scenes().loading()) << "the next load may start";
  }
  for (const char* path : {"Scenes/Missing", "../Scenes/Next"}) {
    SCOPED_TRACE(path);
    auto missing = scenes().LoadSceneAsync(path);
    EXPECT_TRUE(missing->isDone) << "a missing file is known at once";
    EXPECT_NE(missing->error, "");
  }
  // Extra frames give a wrongly delayed activation time to show up.
  RunFrames(20);
  EXPECT_EQ(scene().FindPath("Old"), old);
  EXPECT_TRUE(journal.empty());

  // No frame runs between the two calls, so the first load is still pending. The second is refused
  // on the spot, and the first goes on undisturbed.
  auto first = scenes().LoadSceneAsync("Scenes/Next");
  auto second = scenes().LoadSceneAsync("Scenes/Next");
  EXPECT_TRUE(second->isDone);
  EXPECT_NE(second->error.find("still loading"), std::string::npos) << "one background load at a time";
  EXPECT_FALSE(first->isDone);
}

TEST_F(SceneManagerTest, ScenesLoadedByNameGoThroughTheSceneNameTableOnly) {
  struct Case {
    const char* table;  // null: no table in the assets
    const char* name;
    const char* error;  // empty: loads Scenes/Next
  };
  // The second case asks for a real scene by its path, yet is refused because only the table's
  // keys count as names. The next three have a known key or a climbing path, and show that neither
  // a bad name nor a bad target gets through.
  for (Case c :
       {Case{R"({"scenes": {"nextScene": "Scenes/Next"}})", "nextScene", ""},
        Case{R"({"scenes": {"nextScene": "Scenes/Next"}})", "Scenes/Next", "it knows: nextScene"},
        Case{R"({"scenes": {"nextScene": "Scenes/Next"}})", "../Scenes/Next", "no scene named"},
        Case{R"({"scenes": {"nextScene": "../Scenes/Next"}})", "nextScene", "not a path under Scenes/"},
        Case{R"({"scenes": {"nextScene": "Prefabs/Stage"}})", "nextScene", "not a path under Scenes/"},
        Case{R"({"scenes": {"nextScene": 3}})", "nextScene", "needs a resource path"},
        Case{R"({"scenes": [], "more": 1})", "nextScene", "holds only"},
        Case{R"({"scenes": )", "nextScene", "not a JSON document"},
        Case{nullptr, "nextScene", "no scene-name table"}}) {
    SCOPED_TRACE(std::string(c.table ? c.table : "no table") + " / " + c.name);
    // Takes away the previous case's table, so the case with a null table really finds none.
    // Removing a file that isn't there is no error.
    std::filesystem::remove(assets() / "SceneNames.json");
    if (c.table) Write("assets/SceneNames.json", c.table);
    // Each case has its own manager, because one that had already read a table would not notice
    // the new file.
    SceneManager names(engine());  // reads the table on first use
    auto operation = names.LoadSceneAsyncNamed(c.name);
    if (*c.error) {
      EXPECT_TRUE(operation->isDone);
      EXPECT_NE(operation->error.find(c.error), std::string::npos) << operation->error;
      EXPECT_TRUE(Logged(std::string("Failed to load scene ") + c.name + ": ", c.error));
    } else {
      // No frame has run, so a pending operation without an error is what success looks like here.
      EXPECT_FALSE(operation->isDone);
      EXPECT_EQ(operation->error, "");
      EXPECT_TRUE(names.loading());
    }
  }
}

}  // namespace
}  // namespace engine
