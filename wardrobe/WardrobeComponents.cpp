/*
 * Feeds four component types to the engine-wide registry, one Ensure call each; a further type
 * would need its own line here.
 */
#include "wardrobe/WardrobeComponents.h"

#include "wardrobe/ChangeMenuItemSwap.h"
#include "wardrobe/ChangeroomSoundControl.h"
#include "wardrobe/GameControl.h"
#include "wardrobe/vibrateScr.h"

namespace wardrobe {

void RegisterWardrobeComponents() {
  engine::Registry& r = engine::Registry::Global();
  r.Ensure<GameControl>();
  r.Ensure<ChangeMenuItemSwap>();
  r.Ensure<ChangeroomSoundControl>();
  r.Ensure<vibrateScr>();
}

}  // namespace wardrobe
