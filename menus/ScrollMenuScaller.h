// A chapter card of the carousel: full size within 0.408 world units of the centre of the view (the world
// origin, where the menu's camera looks), three quarters from 0.544 outward, in between in proportion.
#pragma once

#include "engine/Registry.h"

namespace menus {

class ScrollMenuScaller : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ScrollMenuScaller>& t);
  ScrollMenuScaller();

  static constexpr float kFullSizeDistance = 0.4083511f;
  static constexpr float kSmallestScale = 0.75f;

  // The scale of a card at that distance from the centre.
  static float ScaleAt(float distance);

 protected:
  void Update() override;
};

}  // namespace menus
