/*
 * Finds the main camera in the scene and converts between screen pixels and world units for an
 * orthographic view. Both conversions take the scale from the screen height and map the middle of
 * the screen to the camera's position.
 */
#include "engine/Camera.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Name("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("isMain", &Camera::isMain)
      .Field("backgroundColor", &Camera::backgroundColor);
}

float Camera::aspect() const { return engine().aspect(); }

namespace {
// Depth-first search, parent before children, so the first match in hierarchy order wins if
// several cameras are marked main. An inactive object ends the search of its whole branch.
Camera* FindMain(const GameObject& object) {
  if (!object.activeInHierarchy()) return nullptr;
  if (auto* camera = object.GetComponent<Camera>(); camera && camera->isMain && camera->enabled()) return camera;
  for (auto& child : object.children())
    if (Camera* found = FindMain(*child)) return found;
  return nullptr;
}
}  // namespace

// Searches the scene anew on each call; null without an engine or without an active, enabled main
// camera.
Camera* Camera::main() {
  Engine* e = Engine::TryGet();
  if (!e) return nullptr;
  for (auto& root : e->scene().roots())
    if (Camera* found = FindMain(*root)) return found;
  return nullptr;
}

Vec3 Camera::ScreenToWorld(Vec2 pixels) const {
  const Screen& s = engine().screen;
  // orthographicSize is half the visible height. With size 5 and height 1000 a pixel is 0.01
  // units, so y = 750 lies 2.5 above the centre. A zero height gives scale 0 instead of a division
  // by zero.
  float unitsPerPixel = s.height ? 2 * orthographicSize / static_cast<float>(s.height) : 0;
  Vec3 center = gameObject().position();
  return {center.x + (pixels.x - static_cast<float>(s.width) / 2) * unitsPerPixel,
          center.y + (pixels.y - static_cast<float>(s.height) / 2) * unitsPerPixel, 0};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  const Screen& s = engine().screen;
  // The inverse of the scale in ScreenToWorld; with a size of zero or less every point lands in
  // the middle of the screen.
  float pixelsPerUnit = orthographicSize > 0 ? static_cast<float>(s.height) / (2 * orthographicSize) : 0;
  Vec3 center = gameObject().position();
  return {static_cast<float>(s.width) / 2 + (world.x - center.x) * pixelsPerUnit,
          static_cast<float>(s.height) / 2 + (world.y - center.y) * pixelsPerUnit};
}

}  // namespace engine
