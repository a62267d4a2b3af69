// One pair of eyes of the eye catalogue.
#pragma once

#include "engine/Assets.h"
#include "engine/Registry.h"

namespace wardrobe {

struct EyesSprites {
  static void Describe(engine::RecordBuilder<EyesSprites>& r);
  engine::Sprite eyeL;
  engine::Sprite eyeR;
};

}  // namespace wardrobe
