/*
 * Scrolls by shifting the content's anchoredPosition against the view's rectangle. Dragging moves
 * the content directly and records a velocity; after release, Update carries on with that velocity
 * until it has decayed. Setting a normalized position moves the content too but leaves the
 * velocity alone.
 */
#include "engine/ScrollRect.h"

#include <cmath>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"

namespace engine {

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
  t.Name("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Op("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
      .Op("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
      .Op("StopMovement", &ScrollRect::StopMovement);
}

ScrollRect::ScrollRect() { WantsUpdate(); }

namespace {
Rect ViewRect(const ScrollRect& scroll) {
  auto* own = scroll.gameObject().GetComponent<RectTransform>();
  return own ? own->WorldRect() : Canvas::ReferenceRect();
}
}  // namespace

// Measures how far the content's lower edge lies before the view's, as a share of the hidden
// length. A view at 100, 400 wide, over content at -100, 1000 wide, gives 200 / 600 = 0.33.
// Content that fits the view gives 0, which also avoids dividing by zero.
Vec2 ScrollRect::normalizedPosition() const {
  RectTransform* c = content.get();
  if (!c) return {};
  Rect view = ViewRect(*this), inner = c->WorldRect();
  auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
    float hidden = contentSize - viewSize;
    return hidden <= 0 ? 0.0f : (viewMin - contentMin) / hidden;
  };
  return {axis(view.x, view.width, inner.x, inner.width), axis(view.y, view.height, inner.y, inner.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  Rect view = ViewRect(*this), inner = c->WorldRect();
  float hiddenX = inner.width - view.width, hiddenY = inner.height - view.height;
  // Solves the same formula for the content's edge and adds the difference: in that example
  // position 0.5 puts the edge at 100 - 300 = -200, a shift of -100. The position is not clamped.
  if (hiddenX > 0) c->anchoredPosition.x += (view.x - position.x * hiddenX) - inner.x;
  if (hiddenY > 0) c->anchoredPosition.y += (view.y - position.y * hiddenY) - inner.y;
}

void ScrollRect::MoveContent(Vec2 canvasDelta) {
  RectTransform* c = content.get();
  if (!c) return;
  if (horizontal) c->anchoredPosition.x += canvasDelta.x;
  if (vertical) c->anchoredPosition.y += canvasDelta.y;
}

void ScrollRect::OnPointerDown(const PointerEvent&) { velocity_ = {}; }

void ScrollRect::OnDrag(const PointerEvent& e) {
  dragging_ = true;
  float scale = Canvas::ScaleFactor();
  Vec2 delta = scale > 0 ? Vec2{e.delta.x / scale, e.delta.y / scale} : e.delta;
  MoveContent(delta);
  float dt = engine().time.deltaTime;
  // Only the latest drag step counts: 5 units in 0.02 s give 250 per second. A frame without
  // elapsed time keeps the earlier value.
  if (dt > 0) velocity_ = {horizontal ? delta.x / dt : 0, vertical ? delta.y / dt : 0};
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
  onEndDrag.Invoke();
}

void ScrollRect::Update() {
  if (dragging_ || (velocity_.x == 0 && velocity_.y == 0)) return;
  float dt = engine().time.deltaTime;
  MoveContent(velocity_ * dt);
  // The power makes the decay independent of frame rate: at 0.135, two frames of 0.5 s keep 0.367
  // each, together 0.135.
  float keep = std::pow(decelerationRate, dt);
  velocity_ = velocity_ * keep;
  // The decay alone would never reach zero, so the glide ends once both axes are below one unit
  // per second.
  if (std::fabs(velocity_.x) < 1 && std::fabs(velocity_.y) < 1) velocity_ = {};
}

}  // namespace engine
