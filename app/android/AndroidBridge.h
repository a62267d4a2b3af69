// The host bridge the Android build plays with.
#pragma once

#include <memory>

#include "host/HostBridge.h"

namespace app {

// The bridge to the running activity. Until the JNI bridge (host/JniBridge) is in the tree this is the
// bridge of no host: every call is skipped, as the game does with no host present.
std::unique_ptr<host::HostBridge> MakeAndroidBridge();

}  // namespace app
