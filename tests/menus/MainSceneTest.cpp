// The menu parts as the game scene lays them out: the carousel of the ten chapter cards, the step controls and
// Back beside it, the daily panel, the flying gem and the community panel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Button.h"
#include "engine/EngineComponents.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/SettingsStore.h"
#include "host/HostComponents.h"
#include "localisation/LocalisationComponents.h"
#include "menus/MainMenuScript.h"
#include "menus/MenuComponents.h"
#include "menus/MovingGemScript.h"
#include "menus/ScrollRectSnap.h"
#include "menus/UiWorldPosition.h"
#include "story/StoryComponents.h"
#include "tests/engine/EngineFixture.h"
#include "wardrobe/WardrobeComponents.h"

namespace menus::testing {
namespace {

constexpr int kCards = 10;

// Loads the real Scenes/Main file, which uses components of several modules, so SetUp registers
// them all before a test loads it.
class MainSceneTest : public engine::EngineFixture {
 protected:
  void SetUp() override {
    engine::RegisterEngineComponents();
    host::RegisterHostComponents();
    story::RegisterGameComponents();
    wardrobe::RegisterWardrobeComponents();
    localisation::RegisterLocalisationComponents();  // the labels' keys and the settings menu
    RegisterMenuComponents();
  }

  // The height is set before the scene is loaded, so the layout is made for that screen from the
  // start; the two frames let the scene start up before a test touches it.
  void Load(int screenHeight) {
    engine().screen.height = screenHeight;
    ASSERT_TRUE(engine().scenes().LoadScene("Scenes/Main"));
    RunFrames(2);
  }

  // Throws for a missing path, so the test fails with the path's name instead of going on with a
  // null pointer.
  engine::GameObject& At(const std::string& path) {
    engine::GameObject* object = scene().FindPath(path);
    if (!object) throw std::runtime_error("no " + path);
    return *object;
  }
  engine::Rect RectOf(const std::string& path) { return At(path).GetComponent<engine::RectTransform>()->WorldRect(); }
  // The comparisons are strict: rectangles that merely share an edge do not overlap.
  static bool Overlap(engine::Rect a, engine::Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
  static std::string Card(int i) { return "Canvas/ChapterMenu/Cards/Card" + std::to_string(i); }
  void Click(const std::string& path) { At(path).GetComponent<engine::Button>()->Click(); }
};

TEST_F(MainSceneTest, EachStopPutsItsCardFullSizeAtTheCentreWithTheControlsBesideTheCards) {
  // The taller screen loads the scene again in the same run: the stops stay, the new scroll view takes over.
  for (int height : {1920, 2400}) {
    SCOPED_TRACE(height);
    Load(height);
    MainMenuScript::Instance->ShowChaptersMenu();
    auto* snap = At("Canvas/ChapterMenu").GetComponent<ScrollRectSnap>();
    ASSERT_TRUE(snap);
    // The first card, one in the middle and the last, so both ends of the carousel are covered.
    for (int focus : {0, 4, kCards - 1}) {
      snap->FocusOn(focus);
      RunFrames(1);
      // The centre of the screen is the world's origin, so the distance from the origin is how far
      // the card is off centre.
      const engine::Vec3 centre = UiWorldPosition(At(Card(focus)));
      EXPECT_NEAR(std::hypot(centre.x, centre.y), 0, 1e-3) << "card " << focus;
      for (int i = 0; i < kCards; ++i) {
        // The focused card has its full size and the other nine are at 0.75.
        EXPECT_FLOAT_EQ(At(Card(i)).transform.localScale.x, i == focus ? 1 : 0.75f) << "card " << i;
        for (const char* control : {"Back", "Up", "Down"})
          EXPECT_FALSE(Overlap(RectOf(Card(i)), RectOf(std::string("Canvas/ChapterMenu/") + control)))
              << control << " covers card " << i;
      }
    }
    // The loop left the focus on the last card, index 9, so one step up must bring the view to the
    // stop of index 8. Half a second gives the movement time to settle.
    Click("Canvas/ChapterMenu/Up");
    RunSeconds(0.5);
    EXPECT_NEAR(At("Canvas/ChapterMenu").GetComponent<engine::ScrollRect>()->normalizedPosition().y,
                ScrollRectSnap::points.ref()[kCards - 2], 1e-5);
  }
}

TEST_F(MainSceneTest, TheDailyPanelIsGoneAndTheGemRestsHiddenUntilTheMenuAwardsAGem) {
  // The panel's object and its stored key are both looked for, since either one could be left
  // without the other.
  Load(1920);
  EXPECT_EQ(scene().FindPath("Canvas/DailyReward"), nullptr);
  EXPECT_FALSE(engine().store().HasKey("currentReward"));
  engine::GameObject& gem = At("Canvas/AnimatedGem");
  EXPECT_FALSE(gem.activeSelf());
  MainMenuScript::Instance->AnimateGem();
  RunSeconds(1);
  EXPECT_TRUE(gem.GetComponent<MovingGemScript>()->gotToTarget);
  // Only the height is compared, with a tolerance of 0.1 world units.
  EXPECT_NEAR(UiWorldPosition(gem).y, UiWorldPosition(At("Canvas/GemBar/GemIcon")).y, 0.1);
}

TEST_F(MainSceneTest, TheTitlesCommunityButtonOpensThePanelAndAVisitPaysAGem) {
  Load(1920);
  // Taken as the starting point, so the check holds for whatever balance the menu read at its
  // start.
  const int gems = MainMenuScript::totalGems;
  Click("Canvas/MainMenu/CommunityButton");
  EXPECT_TRUE(At("Canvas/CommunityPanel").activeInHierarchy());
  Click("Canvas/CommunityPanel/Panel/Facebook");
  RunSeconds(1.6);
  EXPECT_EQ(MainMenuScript::totalGems, gems + 1);
  EXPECT_TRUE(At("Canvas/CommunityReward").activeSelf());
  // One visit hides the page's button in both places that offer it, the community panel and the
  // shop. Share stays, as it was not the one used.
  EXPECT_FALSE(At("Canvas/CommunityPanel/Panel/Facebook").activeSelf());
  EXPECT_FALSE(At("Canvas/ShopPanel/Panel/Community/Facebook").activeSelf());
  EXPECT_TRUE(At("Canvas/ShopPanel/Panel/Community/Share").activeSelf());
}

}  // namespace
}  // namespace menus::testing
