/*
 * Resizes a card every frame from its current distance to the world origin, so its scale follows
 * the scrolling without any signal from the carousel.
 */
#include "menus/ScrollMenuScaller.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "menus/UiWorldPosition.h"

namespace menus {

void ScrollMenuScaller::Describe(engine::TypeBuilder<ScrollMenuScaller>& t) { t.Name("ScrollMenuScaller"); }

ScrollMenuScaller::ScrollMenuScaller() { WantsUpdate(); }

float ScrollMenuScaller::ScaleAt(float distance) {
  if (distance <= kFullSizeDistance) return 1;  // also at the centre itself, where the ratio has no value
  // At distance 0.5 the ratio is about 0.82; at 1 it is about 0.41 and is raised to 0.75.
  return std::clamp(kFullSizeDistance / distance, kSmallestScale, 1.0f);
}

void ScrollMenuScaller::Update() {
  const engine::Vec3 at = UiWorldPosition(gameObject());
  const float s = ScaleAt(std::hypot(at.x, at.y));
  gameObject().transform.localScale = {s, s, 0};
}

}  // namespace menus
