/*
 * Names the host layer's component types to the engine's global registry, with one Ensure call for
 * each type.
 */
#include "host/HostComponents.h"

#include "host/AdManager.h"
#include "host/AudioManager.h"
#include "host/NativeADControl.h"
#include "host/NativeADUnit.h"

namespace host {

void RegisterHostComponents() {
  engine::Registry& r = engine::Registry::Global();
  r.Ensure<AdManager>();
  r.Ensure<AudioManager>();
  r.Ensure<NativeADControl>();
  r.Ensure<NativeADUnit>();
}

}  // namespace host
