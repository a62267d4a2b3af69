// Delivers the primary pointer to the UI: a press goes to the topmost element under it that takes pointer
// input and to its parents' pointer handlers; a release on the same button clicks it; moving while pressed
// drags the handler that took the press.
#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Engine;
class Button;
class Component;
class GameObject;

class EventSystem {
 public:
  explicit EventSystem(Engine& engine) : engine_(engine) {}
  void Dispatch();
  // The topmost UI element under a screen pixel (y from the bottom) that takes pointer input, or null.
  GameObject* RaycastUI(Vec2 pixels) const;
  // The same answer by the plain walk over every object, inactive ones included: the oracle of RaycastUI.
  GameObject* RaycastUIVisitingEveryObject(Vec2 pixels) const;
  static constexpr float kDragThreshold = 10;  // pixels

 private:
  Engine& engine_;
  ObjectRef pressedButton_;
  ObjectRef dragTarget_;
  bool dragging_ = false;
};

}  // namespace engine
