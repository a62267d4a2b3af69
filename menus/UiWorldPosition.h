// Where a UI element stands in the world the main camera shows: the canvas is laid over the camera's view, so
// its centre is the camera's centre and its height the view's height. Objects without a rectangle use their
// transform.
#pragma once

#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace menus {

// The world position of the element's pivot (z = 0 for UI elements).
engine::Vec3 UiWorldPosition(const engine::GameObject& object);
// Moves the element so that its pivot is at the world point (x and y; UI elements have no depth).
void SetUiWorldPosition(engine::GameObject& object, engine::Vec3 world);

}  // namespace menus
