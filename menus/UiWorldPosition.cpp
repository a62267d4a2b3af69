/*
 * Converts between canvas units and world units in both directions, using the centre and scale
 * from CurrentView. Reading maps an element's pivot into the world; writing maps the world point
 * back to the canvas and shifts the element by the difference. Objects without a RectTransform
 * skip the conversion.
 */
#include "menus/UiWorldPosition.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace menus {

namespace {

// A scene without a main camera is seen as by the default one at the origin.
struct View {
  engine::Vec3 centre;
  float unitsPerCanvasUnit;
};

View CurrentView() {
  constexpr float kDefaultHalfHeight = 5;
  const engine::Rect canvas = engine::Canvas::ReferenceRect();
  const engine::Camera* camera = engine::Camera::main();
  const float halfHeight = camera ? camera->orthographicSize : kDefaultHalfHeight;
  const engine::Vec3 centre = camera ? camera->gameObject().position() : engine::Vec3{};
  // orthographicSize is half the view's height, so a size of 5 and a canvas 1000 high give 0.01
  // world units per canvas unit. A canvas without height gives 0, which SetUiWorldPosition must
  // catch before dividing.
  return {centre, canvas.height > 0 ? 2 * halfHeight / canvas.height : 0};
}

engine::Vec2 PivotInCanvas(const engine::RectTransform& rect) {
  const engine::Rect r = rect.WorldRect();
  return {r.x + r.width * rect.pivot.x, r.y + r.height * rect.pivot.y};
}

}  // namespace

engine::Vec3 UiWorldPosition(const engine::GameObject& object) {
  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect) return object.position();
  const View view = CurrentView();
  const engine::Rect canvas = engine::Canvas::ReferenceRect();
  const engine::Vec2 pivot = PivotInCanvas(*rect);
  // With that scale and the camera at the origin, a pivot at y = 750 lies 250 above the middle and
  // comes out at 2.5.
  return {view.centre.x + (pivot.x - canvas.width / 2) * view.unitsPerCanvasUnit,
          view.centre.y + (pivot.y - canvas.height / 2) * view.unitsPerCanvasUnit, 0};
}

void SetUiWorldPosition(engine::GameObject& object, engine::Vec3 world) {
  auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect) {
    object.SetPosition(world);
    return;
  }
  const View view = CurrentView();
  if (view.unitsPerCanvasUnit <= 0) return;
  const engine::Rect canvas = engine::Canvas::ReferenceRect();
  const engine::Vec2 target{canvas.width / 2 + (world.x - view.centre.x) / view.unitsPerCanvasUnit,
                            canvas.height / 2 + (world.y - view.centre.y) / view.unitsPerCanvasUnit};
  const engine::Vec2 pivot = PivotInCanvas(*rect);
  // Target and pivot are canvas points while anchoredPosition is relative to the anchors, so only
  // their difference can be applied, and it has to be added rather than assigned.
  rect->anchoredPosition.x += target.x - pivot.x;
  rect->anchoredPosition.y += target.y - pivot.y;
}

}  // namespace menus
