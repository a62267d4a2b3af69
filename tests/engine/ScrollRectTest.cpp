/*
 * Drives a scroll view through simulated pointer input and checks where its content ends up. Each
 * press lands on a button inside the content, so the same gesture can turn out to be a tap, which
 * the button counts, or a drag, which moves the content and may glide on. Input is given between
 * frames, and a frame is run after each event so that it takes effect.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

// Its registered type name and operation are the strings the button's call uses to find Tap, so
// the two places must agree.
class TapCounter : public Component {
 public:
  static void Describe(TypeBuilder<TapCounter>& t) { t.Name("ScrollTapCounter").Op("Tap", &TapCounter::Tap); }
  int taps = 0;
  void Tap() { ++taps; }
};

// A vertical list: a 1080 x 1000 view in the middle of the screen over content 3000 units tall.
class ScrollRectTest : public EngineFixture {
 protected:
  // Content and view are equally wide, and the content is 2000 units taller, so there is only
  // vertical room to scroll. The item lies under the middle of the screen, where the tests press.
  void SetUp() override {
    GameObject* canvas = scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = scene().CreateObject("View", canvas);
    viewRect = view->AddComponent<RectTransform>();
    viewRect->sizeDelta = {1080, 1000};
    view->AddComponent<Image>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* contentObject = scene().CreateObject("Content", view);
    content = contentObject->AddComponent<RectTransform>();
    content->sizeDelta = {1080, 3000};
    scroll->content = content;

    GameObject* item = scene().CreateObject("Item", contentObject);
    item->AddComponent<RectTransform>()->sizeDelta = {400, 200};
    item->AddComponent<Image>();
    counter = item->AddComponent<TapCounter>();
    item->AddComponent<Button>()->onClick.calls.push_back({item, "ScrollTapCounter", "Tap", {}});
  }

  // Presses at the middle of the screen, moves up in steps of `step` pixels, then lets go.
  void Drag(int steps, float step) {
    Vec2 at{540, 960};
    engine().input.PressPointer(at);
    RunFrames(1);
    for (int i = 0; i < steps; ++i) {
      // The 7 pixels sideways in each step would shift the content if the horizontal lock failed.
      at = at + Vec2{7, step};
      engine().input.MovePointer(at);
      RunFrames(1);
    }
    engine().input.ReleasePointer(at);
    RunFrames(1);
  }

  RectTransform* viewRect = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  TapCounter* counter = nullptr;
};

TEST_F(ScrollRectTest, DragMovesTheContentAndInertiaGlidesOnAfterRelease) {
  RunFrames(1);
  engine().input.PressPointer({540, 960});
  RunFrames(1);
  engine().input.MovePointer({547, 1060});
  RunFrames(1);
  engine().input.MovePointer({554, 1160});
  RunFrames(1);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0) << "a vertical list keeps its horizontal place";
  EXPECT_TRUE(scroll->dragging());

  engine().input.ReleasePointer({554, 1160});
  RunFrames(1);
  float released = content->anchoredPosition.y;
  EXPECT_GT(released, 200);
  RunFrames(10);
  EXPECT_GT(content->anchoredPosition.y, released) << "still gliding";
  RunFrames(600);
  // The comparison is exact, so the glide has to reach zero and not merely slow down towards it.
  EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
  float rest = content->anchoredPosition.y;
  RunFrames(5);
  EXPECT_EQ(content->anchoredPosition.y, rest) << "the glide comes to rest";
  // The content followed the pointer, so the item was still beneath it at release. It is the drag
  // that cancels the click, not leaving the button.
  EXPECT_EQ(counter->taps, 0) << "a drag that began on a button is no click";
}

TEST_F(ScrollRectTest, WithoutInertiaTheContentStopsAtRelease) {
  scroll->inertia = false;
  RunFrames(1);
  Drag(2, 100);
  RunFrames(10);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200);
}

TEST_F(ScrollRectTest, ASmallWobbleIsStillATap) {
  RunFrames(1);
  // The pointer moves 7 across and 3 up, about 7.6 pixels in all, which is still short enough to
  // count as a tap.
  Drag(1, 3);
  EXPECT_EQ(counter->taps, 1);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTrip) {
  Rect view = viewRect->WorldRect();
  for (float y : {0.0f, 0.25f, 0.6f, 1.0f}) {
    scroll->SetVerticalNormalizedPosition(y);
    EXPECT_NEAR(scroll->normalizedPosition().y, y, 1e-5) << y;
    // The horizontal slack is 1080 - 1080 = 0, so dividing by it would give no usable number; the
    // position has to be reported as 0.
    EXPECT_EQ(scroll->normalizedPosition().x, 0)
        << "content no wider than the view has no horizontal position";
  }
  scroll->SetVerticalNormalizedPosition(0);
  // World coordinates run into the hundreds and thousands, where float rounding is coarser, hence
  // a wider tolerance than for the 0 to 1 positions.
  EXPECT_NEAR(content->WorldRect().y, view.y, 1e-3) << "0 shows the bottom end";
  scroll->SetVerticalNormalizedPosition(1);
  Rect inner = content->WorldRect();
  EXPECT_NEAR(inner.y + inner.height, view.y + view.height, 1e-3) << "1 shows the top end";
}

TEST_F(ScrollRectTest, LettingGoAfterADragTellsTheEndDragListenersOnceAndATapDoesNot) {
  int ends = 0;
  float contentAtEnd = 0;
  scroll->onEndDrag.AddListener([&] {
    // The position is copied inside the listener because inertia moves the content on afterwards.
    // Getting exactly 200 means the event comes before the first glide step.
    ++ends;
    contentAtEnd = content->anchoredPosition.y;
  });
  RunFrames(1);
  Drag(1, 3);
  EXPECT_EQ(ends, 0) << "a tap is no drag";
  Drag(2, 100);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(contentAtEnd, 200) << "the listener sees where the drag left the content";
}

}  // namespace
}  // namespace engine
