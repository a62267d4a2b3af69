#include "app/ComponentTypes.h"

#include "app/DemoCounter.h"
#include "engine/EngineComponents.h"
#include "host/HostComponents.h"
#include "story/StoryComponents.h"

namespace app {

void RegisterAllComponentTypes() {
  engine::RegisterEngineComponents();
  host::RegisterHostComponents();
  story::RegisterGameComponents();
  engine::Registry::Global().Ensure<DemoCounter>();
}

}  // namespace app
