/*
 * Forwards the registered "Vibrate" operation to the shared GameControl, keeping no state of its
 * own.
 */
#include "wardrobe/vibrateScr.h"

#include "engine/Engine.h"
#include "wardrobe/GameControl.h"

namespace wardrobe {

void vibrateScr::Describe(engine::TypeBuilder<vibrateScr>& t) {
  t.Name("vibrateScr").Op("Vibrate", &vibrateScr::Vibrate);
}

void vibrateScr::Vibrate() {
  // With no controller set, the request is dropped, not queued for later.
  if (GameControl* wardrobe = GameControl::Instance.get())
    wardrobe->Vibrate();
  else
    engine().log.WriteOnce("No GameControl set up: Vibrate not called");
}

}  // namespace wardrobe
