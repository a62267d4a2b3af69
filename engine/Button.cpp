/*
 * Runs the on-click calls only if the button is interactable, active and enabled; otherwise Click
 * returns false and nothing is invoked.
 */
#include "engine/Button.h"

#include "engine/GameObject.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& t) {
  t.Name("Button")
      .Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Op("SetInteractable", &Button::SetInteractable);
}

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace engine
