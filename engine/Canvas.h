// The root of a UI: its reference resolution (portrait), the camera it draws with and an enabled flag.
// The canvas is fitted to the screen's width; its height follows the screen's shape.
#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Registry.h"

namespace engine {

class Camera;

class Canvas : public Component {
 public:
  static void Describe(TypeBuilder<Canvas>& t);
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  CompRef<Camera> worldCamera;
  int sortingOrder = 0;

  // Canvas units per screen pixel is 1 / ScaleFactor().
  static float ScaleFactor();
  static Rect ReferenceRect();
  Rect CanvasRect() const { return ReferenceRect(); }
  static Vec2 ScreenToCanvas(Vec2 pixels);
  static Vec2 CanvasToScreen(Vec2 units);
};

}  // namespace engine
