/*
 * Checks a vertical card list that comes to rest with one card at the centre, using real layout,
 * frames and pointer input. The snap script turns the card count into stops between 1 at the top
 * and 0 at the bottom, then moves the scroll position to one of them, either at once or over
 * several frames. A second script scales each card by its distance from the centre. The stops are
 * static, so tests read them through the class, and they exist only after a first focus has set
 * them up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ScrollRect.h"
#include "menus/ScrollMenuScaller.h"
#include "menus/ScrollRectSnap.h"
#include "tests/menus/MenuPartsFixture.h"

namespace menus::testing {
namespace {

// Five 640 x 400 cards, 520 apart, in a 648 x 1000 view at the middle of the screen; the content has half a view
// of room above the first card and below the last, so each stop puts one card at the centre.
class CarouselTest : public MenuPartsFixture {
 protected:
  static constexpr int kCards = 5;
  static constexpr float kPitch = 520, kViewHeight = 1000, kSnapSpeed = 2;

  // The content is 4 * 520 + 1000 = 3080 high, which leaves 3080 - 1000 = 2080 to scroll. One card
  // is therefore 520 / 2080 = 0.25 of the range, the step the tests expect.
  void BeforeMenuStarts() override {
    engine::GameObject* view = Element("Chapters", canvas, {0.5f, 0.5f}, {648, kViewHeight});
    view->AddComponent<engine::Image>();
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    // Starts off so that the first focus can be seen turning it on.
    scroll->inertia = false;
    engine::GameObject* content = Element("Content", view, {0.5f, 1}, {648, (kCards - 1) * kPitch + kViewHeight});
    content->GetComponent<engine::RectTransform>()->pivot = {0.5f, 1};
    scroll->content = content->GetComponent<engine::RectTransform>();
    for (int i = 0; i < kCards; ++i) {
      engine::GameObject* card = Element("Card" + std::to_string(i), content, {0.5f, 1}, {640, 400});
      // The first card's centre lies 500 below the top of the content and the last one's 2580,
      // which is 500 above the bottom, so positions 1 and 0 centre them exactly.
      card->GetComponent<engine::RectTransform>()->anchoredPosition = {0, -(kViewHeight / 2 + kPitch * i)};
      card->AddComponent<engine::Image>();
      card->AddComponent<ScrollMenuScaller>();
      cards.push_back(card);
    }
    snap = view->AddComponent<ScrollRectSnap>();
    snap->screens = kCards;
    snap->snapSpeed = kSnapSpeed;
  }

  float Position() const { return scroll->normalizedPosition().y; }
  float ScaleOf(int card) const { return cards[static_cast<size_t>(card)]->transform.localScale.x; }

  engine::ScrollRect* scroll = nullptr;
  ScrollRectSnap* snap = nullptr;
  std::vector<engine::GameObject*> cards;
};

TEST_F(CarouselTest, TheFirstFocusSetsOneStopPerCardFromTheTopAndJumpsWithoutASnap) {
  snap->FocusOn(3);
  EXPECT_EQ(ScrollRectSnap::points.ref(), (std::vector<float>{1, 0.75f, 0.5f, 0.25f, 0}));
  EXPECT_FLOAT_EQ(snap->stepSize, 0.25f);
  EXPECT_TRUE(scroll->inertia) << "the set-up turns the glide on";
  EXPECT_NEAR(Position(), 0.25f, 1e-5) << "at once";
  EXPECT_FALSE(snap->LerpV);

  snap->FocusOn(0);
  EXPECT_NEAR(Position(), 1, 1e-5);
  RunFrames(1);
  EXPECT_NEAR(Position(), 1, 1e-5) << "and stays: no snap follows";
  EXPECT_FLOAT_EQ(ScaleOf(0), 1) << "the card at the centre has full size";
  EXPECT_FLOAT_EQ(ScaleOf(1), 0.75f) << "its neighbour, 5.2 units away, the smallest";

  // Valid cards are 0 to 4, so kCards is the first index past the end.
  snap->FocusOn(kCards);
  EXPECT_NEAR(Position(), 1, 1e-5) << "a card outside the stops leaves the list where it was";
}

TEST_F(CarouselTest, StepsMoveOneCardAtHalfARangeASecondAndStayAtEitherEnd) {
  struct Case {
    int from;
    bool next;
    int expected;
  };
  for (const Case& c : {Case{0, true, 1}, Case{2, false, 1}, Case{kCards - 1, true, kCards - 1}, Case{0, false, 0}}) {
    SCOPED_TRACE(::testing::Message() << "from " << c.from << (c.next ? " next" : " previous"));
    snap->FocusOn(c.from);
    // A step overwrites the speed with 0.5. Putting 2 back before each case makes the next check
    // prove that this step set it.
    snap->snapSpeed = kSnapSpeed;
    c.next ? snap->MoveToNext() : snap->MoveToPrevious();
    EXPECT_FLOAT_EQ(snap->snapSpeed, 0.5f);
    EXPECT_EQ(snap->dragStartNearest, c.from);
    EXPECT_FLOAT_EQ(snap->targetV, ScrollRectSnap::points.ref()[static_cast<size_t>(c.expected)]);
    // One card is 0.25 of the range, which takes 0.5 s at speed 0.5. The move is thus still
    // running after 0.25 s and over after 0.55 s. At either end the target is the current
    // position, so nothing is claimed about the halfway moment.
    RunSeconds(0.25);
    if (c.from != c.expected) {
      EXPECT_TRUE(snap->LerpV) << "a quarter of the range takes half a second";
    }
    RunSeconds(0.3);
    EXPECT_FALSE(snap->LerpV);
    EXPECT_NEAR(Position(), ScrollRectSnap::points.ref()[static_cast<size_t>(c.expected)], 1e-5);
  }
  EXPECT_FLOAT_EQ(ScaleOf(0), 1);
}

TEST_F(CarouselTest, NearestStopPrefersTheLowerIndexOnATie) {
  const std::vector<float> stops{1, 0.75f, 0.5f, 0.25f, 0};
  // 0.625 lies exactly between 0.75 and 0.5, and all three are exact in binary, so this is a true
  // tie and index 1 wins over 2. A value outside the range goes to the nearest end, and an empty
  // list gives 0.
  EXPECT_EQ(ScrollRectSnap::FindNearest(0.625f, stops), 1);
  EXPECT_EQ(ScrollRectSnap::FindNearest(0.125f, stops), 3);
  EXPECT_EQ(ScrollRectSnap::FindNearest(0.7f, stops), 1);
  EXPECT_EQ(ScrollRectSnap::FindNearest(-3, stops), 4);
  EXPECT_EQ(ScrollRectSnap::FindNearest(0.5f, {}), 0);

  snap->FocusOn(0);
  scroll->SetVerticalNormalizedPosition(0.625f);
  snap->SnapBackToSame();
  EXPECT_FLOAT_EQ(snap->targetV, 0.75f) << "halfway between cards 1 and 2 goes to card 1";
  EXPECT_FLOAT_EQ(snap->snapSpeed, kSnapSpeed) << "snapping back keeps the designed speed";
  // The way back is 0.125 of the range, about 0.06 s at speed 2.
  RunSeconds(0.1);
  EXPECT_NEAR(Position(), 0.75f, 1e-5);
}

TEST_F(CarouselTest, LettingGoOfADragSnapsToTheCardNearestThere) {
  snap->FocusOn(0);
  RunFrames(1);
  // 1.4 cards down the list: 728 canvas units, 2 frames of 364 pixels.
  engine::Vec2 at{540, 900};
  // A frame runs after each pointer change so that the press, both moves and the release are seen
  // as separate steps of one drag.
  engine().input.PressPointer(at);
  RunFrames(1);
  for (int i = 0; i < 2; ++i) {
    at = at + engine::Vec2{0, 364};
    engine().input.MovePointer(at);
    RunFrames(1);
  }
  // 1.4 cards down is 1 - 0.35 = 0.65, which is 0.1 from card 1's stop and 0.15 from card 2's, so
  // the release must choose 0.75.
  EXPECT_NEAR(Position(), 1 - 1.4f * 0.25f, 1e-4);
  engine().input.ReleasePointer(at);
  RunFrames(1);
  EXPECT_TRUE(snap->LerpV);
  EXPECT_FLOAT_EQ(snap->targetV, 0.75f);
  RunSeconds(0.5);
  EXPECT_NEAR(Position(), 0.75f, 1e-5);
  EXPECT_EQ(scroll->velocity(), (engine::Vec2{0, 0})) << "the snap, not a glide, brings the list to rest";
  EXPECT_FLOAT_EQ(ScaleOf(1), 1);
}

TEST_F(CarouselTest, ACardKeepsFullSizeNearTheCentreAndShrinksToThreeQuartersFurtherOut) {
  struct Case {
    float distance, scale;
  };
  // Between the limits the scale is 0.4083511 divided by the distance. At 0.4 that would be about
  // 1.02, so it is held at 1; at 0.5444681 it reaches 0.75 and falls no further.
  for (const Case& c : {Case{0, 1}, Case{0.4f, 1}, Case{0.45f, 0.4083511f / 0.45f}, Case{0.5444681f, 0.75f},
                        Case{3, 0.75f}})
    EXPECT_NEAR(ScrollMenuScaller::ScaleAt(c.distance), c.scale, 1e-5) << c.distance;
}

// Uses the plain engine fixture, because the stops can be set up without a menu, a scroll view or
// cards.
class CarouselStops : public engine::EngineFixture {};

// A single card leaves no gap to divide the range by, so the list of stops must be just 0.
TEST_F(CarouselStops, OneCardHasTheOnlyStopAtTheBottom) {
  engine::GameObject* object = scene().CreateObject("Chapters");
  auto* snap = object->AddComponent<ScrollRectSnap>();
  snap->FocusOn(0);
  EXPECT_EQ(ScrollRectSnap::points.ref(), (std::vector<float>{0}));
}

}  // namespace
}  // namespace menus::testing
