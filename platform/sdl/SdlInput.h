// Turns SDL events into the engine's input: the left mouse button or the first finger is the primary pointer
// (pixels, y from the bottom of the window), Escape and Android's back key are the back key, and closing the
// window asks the application to quit.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/Math.h"

union SDL_Event;

namespace engine {
class Application;
class Input;
}  // namespace engine

namespace platform {

// Window size in SDL's window units and in drawable pixels (they differ on high-density screens).
struct WindowGeometry {
  int windowWidth = 0, windowHeight = 0;
  int pixelWidth = 0, pixelHeight = 0;
};

class SdlInput {
 public:
  // Returns whether the event meant something to the engine.
  bool Apply(const SDL_Event& event, engine::Input& input, engine::Application& application,
             WindowGeometry geometry);
  bool pressed() const { return holder_ != Holder::None; }

 private:
  enum class Holder { None, Mouse, Finger };
  void Release(engine::Input& input, engine::Vec2 at);

  Holder holder_ = Holder::None;
  int64_t finger_ = 0;
  engine::Vec2 last_;
};

}  // namespace platform
