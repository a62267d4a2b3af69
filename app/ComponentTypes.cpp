/*
 * Calls the registration function of each module, then adds DemoCounter itself to the global
 * registry; the import and check commands call it before they construct their engine, ahead of any
 * scene or prefab load.
 */
#include "app/ComponentTypes.h"

#include "app/DemoCounter.h"
#include "engine/EngineComponents.h"
#include "host/HostComponents.h"
#include "localisation/LocalisationComponents.h"
#include "menus/MenuComponents.h"
#include "story/StoryComponents.h"
#include "wardrobe/WardrobeComponents.h"

namespace app {

void RegisterAllComponentTypes() {
  engine::RegisterEngineComponents();
  host::RegisterHostComponents();
  localisation::RegisterLocalisationComponents();
  story::RegisterGameComponents();
  wardrobe::RegisterWardrobeComponents();
  menus::RegisterMenuComponents();
  engine::Registry::Global().Ensure<DemoCounter>();
}

}  // namespace app
