#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

// Records every hook it receives into a shared journal, tagged with its object's name.
class Recorder : public Component {
 public:
  static void Describe(TypeBuilder<Recorder>& t) { t.Name("Recorder").Op("Ping", &Recorder::Ping); }
  Recorder() { WantsUpdate(); }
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

class LifecycleTest : public EngineFixture {
 protected:
  void SetUp() override { Recorder::journal = &journal; }
  std::vector<std::string> journal;
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, ActivationRunsSetUpAndEnableBeforeSetActiveReturnsParentFirst) {
  GameObject* parent = scene().CreateObject("P");
  parent->SetActive(false);
  GameObject* child = scene().CreateObject("C", parent);
  parent->AddComponent<Recorder>();
  child->AddComponent<Recorder>();
  EXPECT_TRUE(Take().empty()) << "inactive objects get no hooks";

  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));

  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"P.Start", "C.Start", "P.Update", "C.Update"}));

  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"})) << "Awake and Start run once";
  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"P.Update", "C.Update"}));
}

TEST_F(LifecycleTest, OwnActiveFlagIsKeptApartFromTheHierarchy) {
  GameObject* screen = scene().CreateObject("Screen");
  GameObject* popup = scene().CreateObject("Popup", screen);
  popup->SetActive(false);
  screen->SetActive(false);
  screen->SetActive(true);
  EXPECT_FALSE(popup->activeInHierarchy()) << "a popup hidden with its screen comes back as it was";
  popup->SetActive(true);
  screen->SetActive(false);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_FALSE(popup->activeInHierarchy());
}

}  // namespace
}  // namespace engine
