#include "app/android/AndroidBridge.h"

#include <SDL.h>

namespace app {

std::unique_ptr<host::HostBridge> MakeAndroidBridge() {
  SDL_Log("heartline: no JNI bridge in this build: host calls are skipped");
  return std::make_unique<host::NoHostBridge>();
}

}  // namespace app
