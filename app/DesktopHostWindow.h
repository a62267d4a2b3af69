// The desktop host in the window: its screens drawn over the game, the pointer and back key offered to it
// first, the window shaken while it vibrates.
#pragma once

namespace engine {
class Engine;
}
namespace host {
class DesktopHostBridge;
}
namespace platform {
class SdlWindow;
}

namespace app {

class DesktopHostWindow {
 public:
  DesktopHostWindow(engine::Engine& engine, platform::SdlWindow& window, host::DesktopHostBridge& bridge);
  ~DesktopHostWindow();
  DesktopHostWindow(const DesktopHostWindow&) = delete;

 private:
  engine::Engine& engine_;
  platform::SdlWindow& window_;
  int handler_ = 0;
};

}  // namespace app
