// An orthographic camera. The main camera is the active one marked isMain (the first in tree order).
#pragma once

#include "engine/Math.h"
#include "engine/Registry.h"

namespace engine {

class Camera : public Component {
 public:
  static void Describe(TypeBuilder<Camera>& t);

  float orthographicSize = 5;  // half the view's height in scene units
  bool isMain = false;
  Color backgroundColor{0, 0, 0, 1};

  // Screen width divided by height.
  float aspect() const;
  static Camera* main();
  // Scene position of a screen pixel (y from the bottom) and back.
  Vec3 ScreenToWorld(Vec2 pixels) const;
  Vec2 WorldToScreen(Vec3 world) const;
};

}  // namespace engine
