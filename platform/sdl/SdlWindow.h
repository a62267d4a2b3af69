// The desktop window: an SDL2 window and renderer bound to one engine. It feeds the engine's input from SDL's
// events, draws the scene in the engine's render step and keeps the engine's screen at the window's pixel
// size. The engine must outlive the window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class Engine;
}

namespace platform {

class SceneRenderer;
class SdlInput;

struct SdlWindowOptions {
  // Portrait, half the 1080 x 1920 reference.
  int width = 540;
  int height = 960;
  std::string title = "Heartline";
  std::filesystem::path fontFolder = "/usr/share/fonts/truetype/dejavu";
};

// Pixels read back from the window, rows from the top, four bytes (R, G, B, A) per pixel.
struct CapturedFrame {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // The pixel at column x, row y counted from the top; black outside the frame.
  engine::Color At(int x, int y) const;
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
  // Shows what the last render step drew.
  void Present();
  // Draws the scene as it is now and reads the pixels back, without showing them.
  CapturedFrame Capture();
  // Capture() written as a PNG; false (with the reason in `error`) when it cannot be written.
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr);

  int pixelWidth() const;
  int pixelHeight() const;
  std::string rendererName() const;
  SceneRenderer& sceneRenderer() { return *scene_; }

 private:
  void SyncScreenSize();
  void Close();

  engine::Engine& engine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<SdlInput> input_;
  bool subsystemsOpen_ = false;
};

}  // namespace platform
