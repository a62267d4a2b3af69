#include "host/HostComponents.h"

#include "host/AdManager.h"

namespace host {

void RegisterHostComponents() { engine::Registry::Global().Ensure<AdManager>(); }

}  // namespace host
