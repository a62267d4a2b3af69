/*
 * Connects the desktop host bridge to the window through callbacks. The window asks for a fresh
 * overlay view, offers pointer and back key input to the bridge, and receives the bridge's shake
 * offset at each frame start. The constructor installs these hooks and the destructor takes them
 * out, so engine, window and bridge must all outlive this object.
 */
#include "app/DesktopHostWindow.h"

#include "engine/Engine.h"
#include "host/DesktopHostBridge.h"
#include "platform/sdl/SdlWindow.h"

namespace app {

namespace {

platform::HostOverlayView ViewOf(const host::DesktopHostBridge& bridge) {
  using Screen = host::DesktopHostBridge::Screen;
  platform::HostOverlayView view;
  view.banner = bridge.bannerShown();
  view.screen = bridge.screen() == Screen::Interstitial  ? platform::HostOverlayView::Screen::Interstitial
                : bridge.screen() == Screen::RewardVideo ? platform::HostOverlayView::Screen::RewardVideo
                                                         : platform::HostOverlayView::Screen::None;
  view.progress = static_cast<float>(bridge.screenProgress());
  view.secondsLeft = bridge.secondsLeft();
  view.bannerHeight = host::DesktopHostBridge::kBannerHeight;
  view.skipControl = host::DesktopHostBridge::SkipControl();
  return view;
}

}  // namespace

DesktopHostWindow::DesktopHostWindow(engine::Engine& engine, platform::SdlWindow& window,
                                     host::DesktopHostBridge& bridge)
    : engine_(engine), window_(window) {
  // The callbacks hold the bridge by reference, and each call reads its current state rather than
  // a copy taken here.
  window.SetOverlay([&bridge] { return ViewOf(bridge); });
  platform::InputFilter filter;
  filter.pointer = [&bridge](platform::PointerPhase phase, engine::Vec2 at) {
    switch (phase) {
      case platform::PointerPhase::Press:
        return bridge.PressPointer(at);
      case platform::PointerPhase::Move:
        return bridge.MovePointer(at);
      case platform::PointerPhase::Release:
        return bridge.ReleasePointer(at);
    }
    // Reached for a phase value outside the three cases.
    return false;
  };
  filter.backKey = [&bridge] { return bridge.PressBackKey(); };
  window.SetInputFilter(std::move(filter));
  handler_ = engine.AddFrameStartHandler([&window, &bridge] { window.SetShake(bridge.shakeOffset()); });
}

DesktopHostWindow::~DesktopHostWindow() {
  // Removed before the shake is cleared, so no later frame start can set an offset again.
  engine_.RemoveFrameStartHandler(handler_);
  window_.SetShake({0, 0});
  window_.SetOverlay(nullptr);
  window_.SetInputFilter({});
}

}  // namespace app
