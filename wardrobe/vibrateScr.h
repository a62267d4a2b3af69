// Vibration for animation events: asks the wardrobe controller, which asks the host activity.
#pragma once

#include "engine/Registry.h"

namespace wardrobe {

class vibrateScr : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<vibrateScr>& t);
  void Vibrate();
};

}  // namespace wardrobe
