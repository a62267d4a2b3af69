#include "host/HostComponents.h"

#include "host/AdManager.h"
#include "host/AudioManager.h"

namespace host {

void RegisterHostComponents() {
  engine::Registry& r = engine::Registry::Global();
  r.Ensure<AdManager>();
  r.Ensure<AudioManager>();
}

}  // namespace host
