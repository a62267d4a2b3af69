// The flying gem: placed shown at its resting spot, it records that spot and hides itself when the scene
// starts. Each time it is shown again (the main menu's AnimateGem) it flies along a curve through
// `midPosition` to `whereToMove`, switches its picture off on arrival and hides 1 s later.
#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Registry.h"

namespace engine {
class RectTransform;
}

namespace menus {

class MovingGemScript : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<MovingGemScript>& t);
  MovingGemScript();

  engine::ObjectRef whereToMove;  // the target spot
  engine::ObjectRef midPosition;  // the curve's control point
  engine::CompRef<engine::RectTransform> thisR;
  engine::ObjectRef ptclSystem;   // the first child, a particle effect
  engine::Vec3 startPosition;     // anchored position at rest (z = 0)
  bool isInited = false;
  float time = 0;                 // seconds since the flight began
  bool gotToTarget = false;

  // The quadratic Bézier point through p0, p1 (control) and p2 at t, t clamped to 0..1.
  static engine::Vec2 GetPoint(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t);

  void DeactivateObj();

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace menus
