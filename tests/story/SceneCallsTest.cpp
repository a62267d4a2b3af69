/*
 * Checks calls that are sent by type name and operation name to a component somewhere in the
 * scene. A call searches the object tree, runs the operation on the first receiver and returns
 * whether it ran. A failed call is logged once per type and operation until the engine restarts.
 * The component defined here counts its calls, so a test can tell which receiver answered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Registry.h"
#include "story/SceneCalls.h"
#include "tests/engine/EngineFixture.h"

namespace story {
namespace {

using ::testing::ElementsAre;

class Wardrobe : public engine::Component {
 public:
  // The name given here is the one calls look up, and an operation can be called by name only if
  // it is listed with Op.
  static void Describe(engine::TypeBuilder<Wardrobe>& t) {
    t.Name("SceneCallsWardrobe").Op("HideChangeRoom", &Wardrobe::HideChangeRoom);
  }
  void HideChangeRoom() { ++calls; }
  int calls = 0;
};

constexpr const char* kMissingHide = "No SceneCallsWardrobe in the scene: HideChangeRoom not called";

class SceneCallsTest : public engine::EngineFixture {
 protected:
  // The fixture is built anew for each test while the global registry lives on, so this
  // registration has to bear repeating.
  SceneCallsTest() { engine::Registry::Global().Ensure<Wardrobe>(); }
  long LinesEqualTo(const std::string& line) {
    const auto& lines = engine().log.Lines();
    return std::count(lines.begin(), lines.end(), line);
  }
};

TEST_F(SceneCallsTest, MissingReceiverIsLoggedOncePerTypeAndOperationInEachEngineRun) {
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(CallInScene("SceneCallsWardrobe", "HideChangeRoom"));
  EXPECT_FALSE(CallInScene("SceneCallsWardrobe", "ContinueStory"));
  // The argument is not part of what is remembered: with or without it, this is the same type and
  // operation, so six failed calls leave three lines.
  EXPECT_FALSE(CallInScene("SceneCallsWardrobe", "ContinueStory", 2));
  EXPECT_FALSE(CallInScene("NoSuchType", "HideChangeRoom")) << "a type nothing registered";
  EXPECT_THAT(engine().log.Lines(),
              ElementsAre(kMissingHide, "No SceneCallsWardrobe in the scene: ContinueStory not called",
                          "No NoSuchType in the scene: HideChangeRoom not called"));

  engine().log.Clear();
  CallInScene("SceneCallsWardrobe", "HideChangeRoom");
  EXPECT_THAT(engine().log.Lines(), ElementsAre()) << "clearing the log does not start a new run";

  RestartEngine();
  CallInScene("SceneCallsWardrobe", "HideChangeRoom");
  CallInScene("SceneCallsWardrobe", "HideChangeRoom");
  EXPECT_THAT(engine().log.Lines(), ElementsAre(kMissingHide));
}

TEST_F(SceneCallsTest, ReceiverIsFoundOnceAddedUntilTheEndOfTheFrameItIsDestroyedIn) {
  EXPECT_FALSE(CallInScene("SceneCallsWardrobe", "HideChangeRoom"));
  engine::GameObject* room = scene().CreateObject("ChangeRoom");
  room->SetActive(false);
  auto* wardrobe = room->AddComponent<Wardrobe>();
  EXPECT_EQ(FindInScene("SceneCallsWardrobe"), wardrobe) << "inactive objects answer too";
  EXPECT_TRUE(CallInScene("SceneCallsWardrobe", "HideChangeRoom"));
  EXPECT_EQ(wardrobe->calls, 1);

  // Here the receiver exists but lacks the operation, which gives a different line, also logged
  // once.
  EXPECT_FALSE(CallInScene("SceneCallsWardrobe", "Dance"));
  EXPECT_FALSE(CallInScene("SceneCallsWardrobe", "Dance"));
  EXPECT_EQ(LinesEqualTo("SceneCallsWardrobe has no operation \"Dance\""), 1);

  // Until RunFrames(1) ends the frame, the object still exists and the wardrobe pointer may be
  // read; after that it must not be used.
  scene().Destroy(room);
  EXPECT_TRUE(CallInScene("SceneCallsWardrobe", "HideChangeRoom"))
      << "destruction waits for the end of the frame";
  EXPECT_EQ(wardrobe->calls, 2);
  RunFrames(1);
  EXPECT_EQ(FindInScene("SceneCallsWardrobe"), nullptr);
  EXPECT_FALSE(CallInScene("SceneCallsWardrobe", "HideChangeRoom"));
  EXPECT_EQ(LinesEqualTo(kMissingHide), 1) << "said once already in this run";
}

TEST_F(SceneCallsTest, FirstReceiverInTreeOrderAnswersNotTheFirstAdded) {
  engine::GameObject* menus = scene().CreateObject("Menus");
  engine::GameObject* story = scene().CreateObject("Story");
  auto* later = story->AddComponent<Wardrobe>();
  auto* nested = scene().CreateObject("Settings", menus)->AddComponent<Wardrobe>();
  EXPECT_EQ(FindInScene("SceneCallsWardrobe"), nested) << "the earlier root's subtree comes first";
  auto* own = menus->AddComponent<Wardrobe>();
  EXPECT_EQ(FindInScene("SceneCallsWardrobe"), own) << "an object's components come before its children's";
  // The tree order is now Story, Menus, Settings, so Story's own component comes before the two
  // that moved under it.
  menus->SetParent(story);
  EXPECT_EQ(FindInScene("SceneCallsWardrobe"), later);
  CallInScene("SceneCallsWardrobe", "HideChangeRoom");
  EXPECT_EQ(later->calls, 1);
  EXPECT_EQ(own->calls + nested->calls, 0);
}

}  // namespace
}  // namespace story
