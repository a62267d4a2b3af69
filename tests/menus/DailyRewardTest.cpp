/*
 * Covers two ways the menu shows gems: the daily reward panel and the gem that flies to the
 * counter. Both fixtures build their objects before the menu starts and hand them to it, because
 * the menu shows the panel during its own start and later launches the flight. The panel pays by
 * the day in its own field, then writes the next day and the weekday to the store. The flight
 * follows a curve over successive frames, hides the gem's image on arrival and the whole object a
 * second later, and can then be launched again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Animator.h"
#include "menus/DailyChallangeScript.h"
#include "menus/MovingGemScript.h"
#include "tests/menus/MenuPartsFixture.h"

namespace menus::testing {
namespace {

// A row of four days paying 5, 10, 15 and 20 gems, each with its animator, and the effect shown on collection.
class DailyRewardTest : public MenuPartsFixture {
 protected:
  void BeforeMenuStarts() override {
    panelObject = Element("DailyReward", canvas, {0.5f, 0.5f});
    // Made inactive before the script is added, so that showing it is left to the menu.
    panelObject->SetActive(false);
    panel = panelObject->AddComponent<DailyChallangeScript>();
    panel->rewards = {5, 10, 15, 20};
    for (int day = 0; day < 4; ++day) {
      auto* animator = scene().CreateObject("Day" + std::to_string(day), panelObject)->AddComponent<engine::Animator>();
      // Off at first, so the one that is on after a collection identifies the day that was paid.
      animator->SetEnabled(false);
      panel->dailyButtonAnimators.push_back(animator);
    }
    effect = Element("GemWon", canvas, {0.5f, 0.5f});
    effect->SetActive(false);
    panel->dailyGemWonEffect = effect;
    menu->dailyRewardPanel = panelObject;
  }

  bool AnimatorOn(int day) const { return panel->dailyButtonAnimators[static_cast<size_t>(day)]->enabled(); }

  engine::GameObject* panelObject = nullptr;
  DailyChallangeScript* panel = nullptr;
  engine::GameObject* effect = nullptr;
};

TEST_F(DailyRewardTest, ThePanelTheMenuShowsAtStartRemovesItselfAndPaysNothing) {
  // A reference turns false once its object is destroyed. The raw pointer panelObject would not
  // show that and must not be used after the removal.
  engine::ObjectRef shown = panelObject;
  ASSERT_TRUE(shown && shown->activeSelf()) << "the menu's start shows it";
  RunFrames(2);
  EXPECT_FALSE(shown) << "gone after its own start";
  EXPECT_EQ(MainMenuScript::totalGems, kStartingGems);
  EXPECT_FALSE(engine().store().HasKey("currentReward"));
  EXPECT_FALSE(engine().store().HasKey("lastCollect"));
}

// In the frame the menu shows it, before its own start removes it.
TEST_F(DailyRewardTest, ACollectionPaysTheDayOfTheFieldAndOnlyOnceARun) {
  // The store and the field disagree on purpose: day 1 pays 10 gems and day 3 pays 20, so the
  // total shows which one was used. The day stored afterwards is 2, the field's day plus one.
  engine().store().SetInt("currentReward", 3);
  panel->currentReward = 1;
  panel->CollectReward();
  EXPECT_EQ(MainMenuScript::totalGems, kStartingGems + 10) << "day 1 of the field, not day 3 of the store";
  EXPECT_EQ(StoredGems(), kStartingGems + 10) << "written and saved";
  EXPECT_EQ(menu->gemDisplay->text, std::to_string(kStartingGems + 10));
  EXPECT_EQ(engine().store().GetInt("currentReward"), 2);
  EXPECT_EQ(engine().store().GetString("lastCollect"), "Thursday");
  EXPECT_TRUE(AnimatorOn(1));
  EXPECT_FALSE(AnimatorOn(0) || AnimatorOn(2));
  EXPECT_TRUE(effect->activeSelf());

  // The second call comes in the same run, and neither the gems nor the stored day may move again.
  panel->CollectReward();
  EXPECT_EQ(MainMenuScript::totalGems, kStartingGems + 10) << "once a run";
  EXPECT_EQ(engine().store().GetInt("currentReward"), 2);
}

// The gem rests at the middle of the screen; the counter's icon is at the top right, the control point at
// the left edge.
class GemFlightTest : public MenuPartsFixture {
 protected:
  void BeforeMenuStarts() override {
    gem = Element("AnimatedGem", canvas, {0.5f, 0.5f});
    gem->AddComponent<engine::Image>();
    // Given to the script only as a child of the gem; the first test checks that the script finds
    // it there by itself.
    particles = scene().CreateObject("Sparkles", gem);
    flight = gem->AddComponent<MovingGemScript>();
    flight->whereToMove = Element("GemIcon", canvas, {0.9f, 0.96f});
    // The control point bends the path to the left before it reaches the icon on the right.
    flight->midPosition = Element("Bend", canvas, {0.1f, 0.7f});
    menu->animatedGem = gem;
  }

  // Compares height only. The result is in the units of WorldRect, where 100 make one world unit,
  // so the limit of 10 used below is a tenth of a unit.
  float DistanceInY() const {
    return std::fabs(gem->GetComponent<engine::RectTransform>()->WorldRect().y -
                     flight->whereToMove->GetComponent<engine::RectTransform>()->WorldRect().y);
  }

  engine::GameObject* gem = nullptr;
  engine::GameObject* particles = nullptr;
  MovingGemScript* flight = nullptr;
};

TEST_F(GemFlightTest, TheGemHidesAtStartFliesToTheCounterWithinASecondAndHidesASecondLater) {
  EXPECT_FALSE(gem->activeSelf()) << "placed shown, it hides when the scene starts";
  EXPECT_TRUE(flight->isInited);
  EXPECT_EQ(flight->ptclSystem.get(), particles);

  menu->AnimateGem();
  int frames = 0;
  // The cap of 120 frames ends the loop if the gem never arrives; the check after it then fails
  // instead of the test hanging.
  while (!flight->gotToTarget && frames < 120) {
    RunFrames(1);
    ++frames;
  }
  EXPECT_LE(frames, 61) << "at most 1 s of game time";
  EXPECT_LE(DistanceInY(), 10) << "a tenth of a world unit";
  EXPECT_FALSE(gem->GetComponent<engine::Image>()->enabled());
  EXPECT_TRUE(gem->activeSelf() && particles->activeSelf()) << "the sparkles play on at the counter";
  // The gem object is still active while its sparkles play, so this call must not restart the
  // flight. A restart would clear gotToTarget.
  menu->AnimateGem();
  EXPECT_TRUE(flight->gotToTarget) << "showing a shown gem starts nothing";

  RunSeconds(1.02);
  EXPECT_FALSE(gem->activeSelf());
  EXPECT_FALSE(particles->activeSelf());

  // Once hidden, the gem can fly again, and everything the first flight changed must be reset:
  // position, image, arrival flag and sparkles.
  menu->AnimateGem();
  EXPECT_EQ(gem->GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vec2{0, 0}))
      << "the next flight starts from the resting spot";
  EXPECT_TRUE(gem->GetComponent<engine::Image>()->enabled());
  EXPECT_FALSE(flight->gotToTarget);
  EXPECT_TRUE(particles->activeSelf());
}

TEST(GemCurve, RunsFromTheStartThroughTheControlPointsPullToTheEnd) {
  const engine::Vec3 p0{0, 0, 0}, p1{2, 4, 0}, p2{4, 0, 0};
  EXPECT_EQ(MovingGemScript::GetPoint(p0, p1, p2, 0), (engine::Vec2{0, 0}));
  // Halfway, the points weigh 1/4, 1/2 and 1/4: x is 0 + 1 + 1 = 2 and y is 0 + 2 + 0 = 2. The
  // curve is pulled towards p1 but does not reach its height of 4.
  EXPECT_EQ(MovingGemScript::GetPoint(p0, p1, p2, 0.5f), (engine::Vec2{2, 2}));
  EXPECT_EQ(MovingGemScript::GetPoint(p0, p1, p2, 1), (engine::Vec2{4, 0}));
  // Without the limit on t, 7 would give (28, -336), far outside the path. Holding t between 0 and
  // 1 means a long frame cannot carry the gem past its target.
  EXPECT_EQ(MovingGemScript::GetPoint(p0, p1, p2, 7), (engine::Vec2{4, 0})) << "t beyond 1 is the end";
  EXPECT_EQ(MovingGemScript::GetPoint(p0, p1, p2, -1), (engine::Vec2{0, 0}));
}

}  // namespace
}  // namespace menus::testing
