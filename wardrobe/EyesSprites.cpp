/*
 * Registers the two pictures of an eye pair as named fields.
 */
#include "wardrobe/EyesSprites.h"

namespace wardrobe {

void EyesSprites::Describe(engine::RecordBuilder<EyesSprites>& r) {
  r.Field("eyeL", &EyesSprites::eyeL).Field("eyeR", &EyesSprites::eyeR);
}

}  // namespace wardrobe
