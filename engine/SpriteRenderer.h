// Draws a picture in the scene at its object's position, seen through the main camera.
#pragma once

#include "engine/Assets.h"
#include "engine/Math.h"
#include "engine/Registry.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  static void Describe(TypeBuilder<SpriteRenderer>& t);

  Sprite sprite;
  Color color;
  int sortingOrder = 0;
  bool flipX = false;
  // Size in scene units to draw at; zero draws the picture at its own size (pixels / pixels per unit).
  Vec2 drawSize;
};

}  // namespace engine
