// A clickable UI element: runs its on-click calls when pressed and released on it while interactable.
#pragma once

#include "engine/Event.h"
#include "engine/Registry.h"

namespace engine {

class Button : public Component {
 public:
  static void Describe(TypeBuilder<Button>& t);

  bool interactable = true;
  Event onClick;

  // A click as the pointer makes it; does nothing when the button is inactive, disabled or not interactable.
  // Returns whether the click happened.
  bool Click();
  void SetInteractable(bool value) { interactable = value; }
};

}  // namespace engine
