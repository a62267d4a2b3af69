/*
 * Hands the menus' seven component types to the engine's global registry in one call; another menu
 * component needs its own Ensure line here to be registered along with them.
 */
#include "menus/MenuComponents.h"

#include "menus/CheckComunity.h"
#include "menus/DailyChallangeScript.h"
#include "menus/LoadScene.h"
#include "menus/MainMenuScript.h"
#include "menus/MovingGemScript.h"
#include "menus/ScrollMenuScaller.h"
#include "menus/ScrollRectSnap.h"

namespace menus {

void RegisterMenuComponents() {
  engine::Registry& r = engine::Registry::Global();
  r.Ensure<MainMenuScript>();
  r.Ensure<ScrollRectSnap>();
  r.Ensure<ScrollMenuScaller>();
  r.Ensure<DailyChallangeScript>();
  r.Ensure<MovingGemScript>();
  r.Ensure<CheckComunity>();
  r.Ensure<LoadScene>();
}

}  // namespace menus
