/*
 * Converts between screen pixels and canvas units with one scale, read from the current engine's
 * screen width on each call, so a changed screen size takes effect at once.
 */
#include "engine/Canvas.h"

#include "engine/Camera.h"
#include "engine/Engine.h"

namespace engine {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Name("Canvas").Field("worldCamera", &Canvas::worldCamera).Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::ScaleFactor() {
  Engine* e = Engine::TryGet();
  return e ? static_cast<float>(e->screen.width) / kReferenceWidth : 1.0f;
}

Rect Canvas::ReferenceRect() {
  Engine* e = Engine::TryGet();
  float scale = ScaleFactor();
  // A 540 by 1200 screen has scale 0.5 and so a height of 2400 units.
  float height = e && scale > 0 ? static_cast<float>(e->screen.height) / scale : kReferenceHeight;
  return {0, 0, kReferenceWidth, height};
}

Vec2 Canvas::ScreenToCanvas(Vec2 pixels) {
  float scale = ScaleFactor();
  return scale > 0 ? Vec2{pixels.x / scale, pixels.y / scale} : pixels;
}

Vec2 Canvas::CanvasToScreen(Vec2 units) {
  float scale = ScaleFactor();
  return {units.x * scale, units.y * scale};
}

}  // namespace engine
