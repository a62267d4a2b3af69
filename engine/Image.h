// A UI picture, with a colour and a fill amount (drawn as a radial or horizontal fill when filled).
#pragma once

#include "engine/Assets.h"
#include "engine/Math.h"
#include "engine/Registry.h"

namespace engine {

class Image : public Component {
 public:
  static void Describe(TypeBuilder<Image>& t);
  enum FillMethod { kSimple = 0, kRadial = 1, kHorizontal = 2, kVertical = 3 };

  Sprite sprite;
  Color color;
  float fillAmount = 1;
  int fillMethod = kSimple;
  bool raycastTarget = true;
  bool preserveAspect = false;
};

}  // namespace engine
