/*
 * Checks the order and number of the hooks a component receives as objects are activated, enabled,
 * updated and destroyed. Awake and OnEnable run inside the call that activates an object, while
 * Start and Update wait for a frame, in which the pending Starts come before the Updates. The
 * small components here write to one journal, which the fixture owns and empties on each Take.
 * Most tests alternate a change with a Take, so each expected list covers just the hooks since the
 * last one.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

// Records every hook it receives into a shared journal, tagged with its object's name.
class Recorder : public Component {
 public:
  static void Describe(TypeBuilder<Recorder>& t) { t.Name("Recorder").Op("Ping", &Recorder::Ping); }
  // Puts the component in the scene's update list while it is active and enabled; a derived class
  // gets this through the base constructor.
  Recorder() { WantsUpdate(); }
  // Shared by several components below, which also write to it unchecked, so the fixture sets it
  // before a test makes any of them.
  static std::vector<std::string>* journal;

  void Ping() { Note("Ping"); }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal->push_back(gameObject().name() + "." + hook); }
};
std::vector<std::string>* Recorder::journal = nullptr;

// A story passage in miniature: on activation it hands over to the next one and switches itself off.
class Passage : public Component {
 public:
  static void Describe(TypeBuilder<Passage>& t) { t.Name("LifecyclePassage").Field("next", &Passage::next); }
  ObjectRef next;

 protected:
  void OnEnable() override {
    Recorder::journal->push_back(gameObject().name() + ".OnEnable");
    // A passage without a next one is the end of the chain and stays active.
    if (!next) return;
    // Runs the whole hand-over of the next passage before it returns, so calls nest: the last
    // passage is enabled before the first is switched off.
    next->SetActive(true);
    gameObject().SetActive(false);
  }
  void OnDisable() override { Recorder::journal->push_back(gameObject().name() + ".OnDisable"); }
};

// Creates an object with a Recorder during its first Update, in the middle of a frame.
class Spawner : public Component {
 public:
  static void Describe(TypeBuilder<Spawner>& t) { t.Name("LifecycleSpawner"); }
  Spawner() { WantsUpdate(); }

 protected:
  void Update() override {
    if (spawned_) return;
    // Makes this a one-time action; without it each frame would add another object and the journal
    // would grow with every Update.
    spawned_ = true;
    gameObject().scene()->CreateObject("Late")->AddComponent<Recorder>();
  }

 private:
  bool spawned_ = false;
};

// No per-frame work.
class Sleeper : public Component {
 public:
  static void Describe(TypeBuilder<Sleeper>& t) { t.Name("LifecycleSleeper"); }
};

// Per-frame work and a Start inherited from its base, nothing of its own.
class InheritedRecorder : public Recorder {
 public:
  static void Describe(TypeBuilder<InheritedRecorder>& t) { t.Name("LifecycleInheritedRecorder"); }
};

// A Start without per-frame work.
class Starter : public Component {
 public:
  static void Describe(TypeBuilder<Starter>& t) { t.Name("LifecycleStarter"); }

 protected:
  void Start() override { Recorder::journal->push_back(gameObject().name() + ".Start"); }
};

class LifecycleTest : public EngineFixture {
 protected:
  void SetUp() override { Recorder::journal = &journal; }
  std::vector<std::string> journal;
  // Returns what was logged and leaves the journal empty, so the next check starts afresh.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, ActivationRunsSetUpAndEnableBeforeSetActiveReturnsParentFirst) {
  GameObject* parent = scene().CreateObject("P");
  // Switched off before the components are added, so that both wait for the one activation below
  // and its order can be seen.
  parent->SetActive(false);
  GameObject* child = scene().CreateObject("C", parent);
  parent->AddComponent<Recorder>();
  child->AddComponent<Recorder>();
  EXPECT_TRUE(Take().empty()) << "inactive objects get no hooks";

  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));

  RunFrames(1);
  // Both Starts come before the first Update: the phases go one after the other over all
  // components, not component by component.
  EXPECT_EQ(Take(), (Lines{"P.Start", "C.Start", "P.Update", "C.Update"}));

  parent->SetActive(false);
  parent->SetActive(true);
  // Disabling goes parent first, just like enabling. Awake is missing from the second activation,
  // and the next frame has no Start.
  EXPECT_EQ(Take(), (Lines{"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}))
      << "Awake and Start run once";
  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"P.Update", "C.Update"}));
}

TEST_F(LifecycleTest, OwnActiveFlagIsKeptApartFromTheHierarchy) {
  GameObject* screen = scene().CreateObject("Screen");
  GameObject* popup = scene().CreateObject("Popup", screen);
  popup->SetActive(false);
  screen->SetActive(false);
  // Switching the screen changes only whether the popup is active in the hierarchy; the popup's
  // own flag stays false, so it does not come back with the screen.
  screen->SetActive(true);
  EXPECT_FALSE(popup->activeInHierarchy()) << "a popup hidden with its screen comes back as it was";
  popup->SetActive(true);
  screen->SetActive(false);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_FALSE(popup->activeInHierarchy());
}

TEST_F(LifecycleTest, PassageHandsOverToTheNextBeforeItsOwnDisable) {
  GameObject* first = scene().CreateObject("First");
  GameObject* second = scene().CreateObject("Second");
  GameObject* third = scene().CreateObject("Third");
  for (GameObject* o : {first, second, third}) o->SetActive(false);
  GameObject* firstBody = scene().CreateObject("FirstBody", first);
  firstBody->AddComponent<Recorder>();
  first->AddComponent<Passage>()->next = second;
  second->AddComponent<Passage>()->next = third;
  third->AddComponent<Passage>();

  first->SetActive(true);
  // Each OnEnable calls into the next passage before switching itself off, so the OnDisable lines
  // appear in reverse as the calls unwind: Second, then First. Third has no next and stays on.
  EXPECT_EQ(Take(), (Lines{"First.OnEnable", "Second.OnEnable", "Third.OnEnable", "Second.OnDisable",
                           "First.OnDisable"}))
      << "the child of a passage that switched itself off in its own OnEnable gets no hooks";
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(second->activeSelf());
  EXPECT_TRUE(third->activeInHierarchy());
  EXPECT_FALSE(firstBody->activeInHierarchy());
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsInTheNextFrameBeforeItsFirstUpdate) {
  scene().CreateObject("Spawner")->AddComponent<Spawner>();
  // The Recorder is added while the Updates of this frame are running. It gets neither Start nor
  // Update in that frame, even though it is already enabled.
  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"Late.Awake", "Late.OnEnable"}))
      << "set-up runs at once, Start waits for the next frame";
  RunFrames(2);
  EXPECT_EQ(Take(), (Lines{"Late.Start", "Late.Update", "Late.Update"}));
}

TEST_F(LifecycleTest, OnlyActiveEnabledComponentsWithPerFrameWorkAreInTheUpdateList) {
  for (int i = 0; i < 100; ++i) scene().CreateObject("Sleeper" + std::to_string(i))->AddComponent<Sleeper>();
  EXPECT_EQ(scene().UpdateListSize(), 0u);

  GameObject* worker = scene().CreateObject("Worker");
  Recorder* recorder = worker->AddComponent<Recorder>();
  EXPECT_EQ(scene().UpdateListSize(), 1u);
  // Leaving the list takes effect at once, without a frame, for a deactivated object as well as
  // for a disabled component. A destroyed one leaves only when the frame has run.
  worker->SetActive(false);
  EXPECT_EQ(scene().UpdateListSize(), 0u);
  worker->SetActive(true);
  worker->SetActive(false);
  worker->SetActive(true);
  EXPECT_EQ(scene().UpdateListSize(), 1u) << "switching back and forth never lists a component twice";
  recorder->SetEnabled(false);
  EXPECT_EQ(scene().UpdateListSize(), 0u);
  recorder->SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(scene().UpdateListSize(), 1u);
  scene().Destroy(worker);
  RunFrames(1);
  EXPECT_EQ(scene().UpdateListSize(), 0u);
}

TEST_F(LifecycleTest, ManySwitchesWithoutFramesKeepStartOnceAndUpdateOrder) {
  // A headless script steps a chapter with no frame between lines: the lists of pending Starts and per-frame
  // work are trimmed as it goes, and the first frame still sees each live component once, in enabling order.
  GameObject* first = scene().CreateObject("First");
  first->AddComponent<Recorder>();
  std::vector<GameObject*> lines;
  for (int i = 0; i < 300; ++i) {
    lines.push_back(scene().CreateObject("L" + std::to_string(i)));
    // The line is still active here, so its Recorder is enabled for the first time now, before the
    // rounds begin. That moment fixes its place among the pending Starts.
    lines.back()->AddComponent<Recorder>();
    lines.back()->SetActive(false);
  }
  GameObject* kept = nullptr;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 300; ++i) {
      lines[i]->SetActive(true);
      // The next line is switched on before the previous one goes off, so for a moment two are
      // live, as when a passage hands over.
      if (i > 0) lines[i - 1]->SetActive(false);
      if (round == 0 && i == 150) kept = scene().CreateObject("Kept");
      // Adds the Recorder once, in the step that made the object; later steps find it and leave it
      // alone.
      if (kept && kept->GetComponent<Recorder>() == nullptr) kept->AddComponent<Recorder>();
    }
    // The loop only switches off the line before the current one, so the last would otherwise stay
    // on into the next round.
    lines[299]->SetActive(false);
  }
  lines[7]->SetActive(true);
  // First, Kept and L7 are the live ones; hundreds of switches must leave no stale or double
  // entries in the count.
  EXPECT_EQ(scene().UpdateListSize(), 3u);
  Take();
  RunFrames(2);
  // Start follows the first enabling, Update the latest.
  EXPECT_EQ(Take(), (Lines{"First.Start", "L7.Start", "Kept.Start", "First.Update", "Kept.Update", "L7.Update",
                           "First.Update", "Kept.Update", "L7.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledAndStartsOnceEnabled) {
  GameObject* object = scene().CreateObject("O");
  object->SetActive(false);
  Recorder* recorder = object->AddComponent<Recorder>();
  // Done while the object is inactive, so the coming activation finds the component disabled:
  // Awake runs, but OnEnable and Start are held back.
  recorder->SetEnabled(false);
  object->SetActive(true);
  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"O.Awake"}));
  // OnEnable follows at once, while Start waits for the next frame and precedes the first Update
  // there.
  recorder->SetEnabled(true);
  EXPECT_EQ(Take(), (Lines{"O.OnEnable"}));
  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"O.Start", "O.Update"}));
}

TEST_F(LifecycleTest, OnlyTypesWithAStartOfTheirOwnOrInheritedWaitForTheStartPhase) {
  Registry& registry = Registry::Global();
  EXPECT_TRUE(registry.Ensure<Recorder>().hasStart);
  // InheritedRecorder declares no Start itself, so a test that looked only at the class's own
  // members would miss it.
  EXPECT_TRUE(registry.Ensure<InheritedRecorder>().hasStart);
  EXPECT_TRUE(registry.Ensure<Starter>().hasStart);
  EXPECT_FALSE(registry.Ensure<Sleeper>().hasStart);
  EXPECT_FALSE(registry.Ensure<Passage>().hasStart);

  GameObject* object = scene().CreateObject("O");
  object->AddComponent<Sleeper>();
  object->AddComponent<InheritedRecorder>();
  object->AddComponent<Starter>();
  // Off and on again before any frame, to see that a pending Start is not queued twice.
  object->SetActive(false);
  object->SetActive(true);
  Take();
  RunFrames(1);
  // The two Starts belong to InheritedRecorder and Starter. The single Update is
  // InheritedRecorder's, since Starter never asks for per-frame work, and Sleeper logs nothing.
  EXPECT_EQ(Take(), (Lines{"O.Start", "O.Start", "O.Update"}));
}

}  // namespace
}  // namespace engine
