// The swipe carousel: stepping with wrap-around, taps and swipes through the pointer, the preview following.
#include <gtest/gtest.h>

#include "tests/wardrobe/WardrobeFixture.h"

namespace wardrobe::testing {
namespace {

using ::testing::ElementsAre;

// Drives the hair carousel with direct steps and pointer gestures, then reads the result on three
// sides: the carousel's own items, the controller's IDs and the hair shown on the preview. SetUp
// starts the wardrobe before it opens the change room, because the carousel is built inside that
// room and reads its stored item once the room becomes active. Each test therefore begins with the
// room open.
class CarouselTest : public WardrobeFixture {
 protected:
  void SetUp() override {
    WardrobeFixture::SetUp();
    StartWardrobe();
    changeRoom->SetActive(true);
  }
};

TEST_F(CarouselTest, StepsWrapAroundAtBothEndsAndThePreviewFollows) {
  struct Case {
    int from;
    bool forward;
    int to;
  };
  const Case cases[] = {{3, true, 0}, {2, true, 3}, {0, false, 3}, {1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.forward ? " forward" : " back"));
    // Writing the field moves the index but not the displayed item, so the checks below look at
    // the two items of the step and not at the whole set.
    carousel->currentItem = c.from;
    c.forward ? carousel->NextItem() : carousel->PreviousItem();
    EXPECT_EQ(carousel->currentItem, c.to);
    EXPECT_FALSE(carousel->items[static_cast<size_t>(c.from)]->activeSelf());
    EXPECT_TRUE(carousel->items[static_cast<size_t>(c.to)]->activeSelf());
    EXPECT_EQ(control->hairID, c.to);
    EXPECT_THAT(ShownOf(previewParts.hairs), ElementsAre(c.to));
  }
  EXPECT_THAT(ShownOf(heroineParts.hairs), ElementsAre(0)) << "the heroine waits for the confirmation";
}

TEST_F(CarouselTest, ATapStepsOnceARightSwipeTwiceAndALeftSwipeEndsWhereItBegan) {
  struct Case {
    const char* name;
    float fromX, toX;
    int moved;
  };
  const Case cases[] = {{"tap", 540, 540, 1}, {"right swipe", 300, 800, 2}, {"left swipe", 800, 300, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The carousel carries over from case to case: from item 0 the tap leads to 1, the right swipe
    // to 3, and the left swipe stays on 3.
    const int before = carousel->currentItem;
    Swipe(c.fromX, c.toX);
    const int expected = (before + c.moved) % static_cast<int>(kCarouselItems);
    EXPECT_EQ(carousel->currentItem, expected);
    EXPECT_THAT(ShownOf(carousel->items), ElementsAre(expected));
    EXPECT_EQ(carousel->startX, c.fromX);
    EXPECT_THAT(ShownOf(previewParts.hairs), ElementsAre(expected));
  }
}

TEST_F(CarouselTest, EachCategoryStartsOnItsStoredItemAndTellsItsOwnChange) {
  StoreLook(0, 1, 3, 2, 0);
  struct Case {
    const char* name;
    bool isHair, isOutfit, isLips;
    int stored;
  };
  for (const Case& c : {Case{"hair", true, false, false, 1}, Case{"outfit", false, true, false, 2},
                        Case{"lips", false, false, true, 3}, Case{"none", false, false, false, 0}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* object = scene().CreateObject(c.name, changeRoom);
    // Kept inactive until the flags and items are in place, since activation reads the stored
    // index for the flagged category.
    object->SetActive(false);
    auto* swap = object->AddComponent<ChangeMenuItemSwap>();
    swap->isHair = c.isHair;
    swap->isOutfit = c.isOutfit;
    swap->isLips = c.isLips;
    for (int i = 0; i < 4; ++i)
      swap->items.push_back(scene().CreateObject("Item" + std::to_string(i), object));
    object->SetActive(true);
    EXPECT_EQ(swap->currentItem, c.stored);
    EXPECT_THAT(ShownOf(swap->items), ElementsAre(c.stored));

    const int before[] = {control->hairID, control->outfitID, control->lipsID};
    swap->PreviousItem();
    const int after[] = {control->hairID, control->outfitID, control->lipsID};
    // Stepping back from entry 0 wraps to 3; otherwise it is one less, so the outfit carousel goes
    // from 2 to 1 and only outfitID follows.
    const int told = c.stored == 0 ? 3 : c.stored - 1;
    EXPECT_EQ(after[0], c.isHair ? told : before[0]);
    EXPECT_EQ(after[1], c.isOutfit ? told : before[1]);
    EXPECT_EQ(after[2], c.isLips ? told : before[2]);
  }
}

TEST_F(CarouselTest, AnEmptyCarouselIgnoresSteps) {
  // An empty list leaves nothing to wrap around, for direct steps and for a tap alike.
  carousel->items.clear();
  carousel->NextItem();
  carousel->PreviousItem();
  Swipe(540, 540);
  EXPECT_EQ(control->hairID, 0);
}

}  // namespace
}  // namespace wardrobe::testing
