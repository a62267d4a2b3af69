// A scroll view: its content moves under the pointer while dragged and glides on with inertia after release.
// The normalized position runs from 0 (left/bottom end of the content in view) to 1 (right/top end).
#pragma once

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Registry.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component {
 public:
  static void Describe(TypeBuilder<ScrollRect>& t);
  ScrollRect();

  CompRef<RectTransform> content;
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  // Runs when the player lets go after a drag, after the inertia has been set: for the view's own
  // components (a snapping list), which the pointer handler on their object keeps from seeing the drag.
  Event onEndDrag;

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

 protected:
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void Update() override;

 private:
  void MoveContent(Vec2 canvasDelta);
  Vec2 velocity_;
  bool dragging_ = false;
};

}  // namespace engine
