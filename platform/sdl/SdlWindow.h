// The desktop window: an SDL2 window and renderer bound to one engine. It feeds the engine's input from SDL's
// events, draws the scene in the engine's render step and keeps the engine's screen at the window's pixel
// size. The engine must outlive the window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "platform/sdl/HostOverlay.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlInput.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class Engine;
}

namespace platform {

class SceneRenderer;

struct SdlWindowOptions {
  // Portrait, half the 1080 x 1920 reference. The game keeps this shape however the window is sized, with
  // bars beside or above it.
  int width = 540;
  int height = 960;
  std::string title = "Heartline";
  std::filesystem::path fontFolder = "/usr/share/fonts/truetype/dejavu";
  std::filesystem::path icon = {};  // a picture SDL_image reads (PNG, SVG); none: the system's icon
  RendererChoice renderer = RendererChoice::Automatic;  // SDL_RENDER_DRIVER, SDL's own setting, wins over it
};

// Pixels read back from the window, rows from the top, four bytes (R, G, B, A) per pixel.
struct CapturedFrame {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // The pixel at column x, row y counted from the top; black outside the frame.
  engine::Color At(int x, int y) const;
  // The share (0 to 1) of the pixels of a box (rows from the top, clipped to the frame) whose channels are
  // each within `tolerance` of `color`; 0 for a box outside the frame.
  double ShareNear(int left, int top, int width, int height, engine::Color color, float tolerance = 0.06f) const;
};

class SdlWindow {
 public:
  // Throws SdlError when no window or renderer can be made (no display, no video driver).
  explicit SdlWindow(engine::Engine& engine, SdlWindowOptions options = {});
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Hands every waiting SDL event to the engine's input; call once before each frame.
  void PollEvents();
  // Shows what the last render step drew. The render step draws only when the picture would change (the
  // scene, the overlay, the window's size) or the window was exposed; otherwise the window keeps showing
  // the last frame and this does nothing.
  void Present();
  // Draws the scene as it is now and reads the pixels back, without showing them.
  CapturedFrame Capture();
  // Whether the last render step drew (and the next Present shows it).
  bool drewLastFrame() const { return drawn_; }

  // The host's screens, drawn over the scene; asked once a frame.
  void SetOverlay(std::function<HostOverlayView()> view) { overlay_ = std::move(view); }
  void SetInputFilter(InputFilter filter);
  // Moves the window this far off its place (a shake), and back to it with {0, 0}.
  void SetShake(engine::Vec2 offset);
  // The game's box in drawable pixels, rows from the top.
  WindowGeometry geometry() const;
  // Queues what the left mouse button would send at drawable pixel (x, y), rows from the top; the next
  // PollEvents hands it on like a real one.
  void PushMouse(PointerPhase phase, int x, int y);
  // Capture() written as a PNG; false (with the reason in `error`) when it cannot be written.
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr);

  SDL_Window* handle() const { return window_; }
  int pixelWidth() const;
  int pixelHeight() const;
  std::string rendererName() const;
  SceneRenderer& sceneRenderer() { return *scene_; }

 private:
  void SyncScreenSize();
  void Close();
  void DrawAll();
  void RenderStep();

  engine::Engine& engine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<SdlInput> input_;
  std::unique_ptr<HostOverlay> hostOverlay_;
  std::function<HostOverlayView()> overlay_;
  bool subsystemsOpen_ = false;
  float aspect_ = 9.0f / 16;  // width over height of the game's box
  int gameLeft_ = 0, gameTop_ = 0, bannerPixels_ = 0;
  bool drawn_ = false, exposed_ = true;
  uint64_t lastSignature_ = 0;
  engine::Vec2 shake_;
  int homeX_ = 0, homeY_ = 0;
};

}  // namespace platform
