/*
 * Brings a scroll view to rest on evenly spaced stops. The public calls first pass through
 * EnsureInited, which builds the stops in state shared by all carousels. Steps and drag releases
 * choose a stop with FindNearest and give it to SnapTo, which sets the target and the LerpV flag;
 * Update then moves the view frame by frame until it is exactly there. FocusOn writes the position
 * directly instead.
 */
#include "menus/ScrollRectSnap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace menus {

namespace {
constexpr float kStepSnapSpeed = 0.5f;
}  // namespace

void ScrollRectSnap::Describe(engine::TypeBuilder<ScrollRectSnap>& t) {
  t.Name("ScrollRectSnap")
      .Field("screens", &ScrollRectSnap::screens)
      .Field("snapSpeed", &ScrollRectSnap::snapSpeed)
      .Op("FocusOn", &ScrollRectSnap::FocusOn)
      .Op("MoveToNext", &ScrollRectSnap::MoveToNext)
      .Op("MoveToPrevious", &ScrollRectSnap::MoveToPrevious)
      .Op("SnapBackToSame", &ScrollRectSnap::SnapBackToSame);
}

ScrollRectSnap::ScrollRectSnap() { WantsUpdate(); }

void ScrollRectSnap::Awake() {
  // The listener is added once and not removed when the component is switched off, hence the test
  // at each release.
  if (auto* view = gameObject().GetComponent<engine::ScrollRect>())
    view->onEndDrag.AddListener([this] {
      if (isActiveAndEnabled()) SnapToNearestAfterDrag();
    });
}

int ScrollRectSnap::FindNearest(float f, std::span<const float> array) {
  int nearest = 0;
  // Starting from infinity lets the first finite distance win. A NaN position fails every
  // comparison and leaves index 0.
  float best = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < array.size(); ++i) {
    const float distance = std::fabs(array[i] - f);
    if (distance < best) {
      best = distance;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

void ScrollRectSnap::Init() {
  scroll = gameObject().GetComponent<engine::ScrollRect>();
  if (scroll) scroll->inertia = true;
  // Zero would give no stops at all, and a negative count would turn into a huge size in the cast
  // below.
  if (screens < 1) {
    engine().log.Write("ScrollRectSnap: screens " + std::to_string(screens) + " counts as 1");
    screens = 1;
  }
  std::vector<float>& stops = points.ref();
  stops.assign(static_cast<size_t>(screens), 0.0f);
  stepSize = screens > 1 ? 1.0f / static_cast<float>(screens - 1) : 0.0f;
  // Five screens give a step of 0.25 and the stops 1, 0.75, 0.5, 0.25 and 0. The loop leaves out
  // the last stop, which keeps the exact 0 from assign; a single screen has only that one.
  for (int i = 0; i + 1 < screens; ++i) stops[static_cast<size_t>(i)] = stepSize * static_cast<float>(screens - 1 - i);
  dragStartNearest = FindNearest(VerticalPosition(), stops);
}

// A step or snap asked for before any FocusOn sets the stops up first, rather than reading none. The stops
// last for the run, but a scene loaded again brings a new scroll view, which takes the place of the gone one.
bool ScrollRectSnap::EnsureInited() {
  // The flag is shared, so a later carousel skips Init: the stops keep the count of the first one,
  // whatever its own screens says.
  if (!isInited) {
    isInited = true;
    Init();
  } else if (!scroll) {
    scroll = gameObject().GetComponent<engine::ScrollRect>();
    if (scroll) scroll->inertia = true;
  }
  return !points.ref().empty();
}

float ScrollRectSnap::VerticalPosition() const {
  engine::ScrollRect* view = scroll.get();
  // Without a view the position reads as 0, which is the last card's stop.
  return view ? view->normalizedPosition().y : 0.0f;
}

void ScrollRectSnap::FocusOn(int target) {
  if (!EnsureInited()) return;
  const std::vector<float>& stops = points.ref();
  if (target < 0 || target >= static_cast<int>(stops.size())) {
    engine().log.Write("FocusOn: no card " + std::to_string(target));
    return;
  }
  if (engine::ScrollRect* view = scroll.get()) view->SetVerticalNormalizedPosition(stops[static_cast<size_t>(target)]);
}

void ScrollRectSnap::MoveToNext() {
  if (!EnsureInited()) return;
  dragStartNearest = FindNearest(VerticalPosition(), points.ref());
  snapSpeed = kStepSnapSpeed;
  // Counts from the card nearest to the current position, not from a snap's target. With five
  // stops and the list at 0.6, the nearest is card 2 at 0.5, so the target becomes card 3 at 0.25.
  SnapTo(std::min(dragStartNearest + 1, static_cast<int>(points.ref().size()) - 1));
}

void ScrollRectSnap::MoveToPrevious() {
  if (!EnsureInited()) return;
  dragStartNearest = FindNearest(VerticalPosition(), points.ref());
  snapSpeed = kStepSnapSpeed;
  SnapTo(std::max(dragStartNearest - 1, 0));
}

void ScrollRectSnap::SnapBackToSame() {
  if (!EnsureInited()) return;
  dragStartNearest = FindNearest(VerticalPosition(), points.ref());
  SnapTo(dragStartNearest);
}

void ScrollRectSnap::SnapToNearestAfterDrag() { SnapBackToSame(); }

// The index is not checked here: callers must pass one within the stops, as they do by clamping or
// by taking it from FindNearest.
void ScrollRectSnap::SnapTo(int card) {
  targetV = points.ref()[static_cast<size_t>(card)];
  LerpV = true;
  // The snap replaces the glide the release started: the list comes to rest on the card nearest at release.
  if (engine::ScrollRect* view = scroll.get()) view->StopMovement();
}

void ScrollRectSnap::Update() {
  if (!LerpV) return;
  engine::ScrollRect* view = scroll.get();
  if (!view) {
    LerpV = false;
    return;
  }
  if (view->dragging()) return;  // the finger leads; its release asks for a new snap
  const float now = view->normalizedPosition().y;
  const float step = snapSpeed * engine().time.deltaTime;
  // At speed 0.5 a frame of 0.02 s moves 0.01, so 0.30 heading for 0.25 becomes 0.29. Within one
  // step of the target the value is targetV itself, which prevents overshoot and lets the equality
  // test below end the snap.
  const float next = std::fabs(targetV - now) <= step ? targetV : now + std::copysign(step, targetV - now);
  view->SetVerticalNormalizedPosition(next);
  if (next == targetV) LerpV = false;
}

}  // namespace menus
