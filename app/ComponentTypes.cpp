#include "app/ComponentTypes.h"

#include "app/DemoCounter.h"
#include "engine/EngineComponents.h"
#include "host/HostComponents.h"

namespace app {

void RegisterAllComponentTypes() {
  engine::RegisterEngineComponents();
  host::RegisterHostComponents();
  engine::Registry::Global().Ensure<DemoCounter>();
}

}  // namespace app
