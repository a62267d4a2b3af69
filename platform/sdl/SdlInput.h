// Turns SDL events into the engine's input: the left mouse button or the first finger is the primary pointer
// (pixels, y from the bottom of the window), Escape and Android's back key are the back key, and closing the
// window asks the application to quit.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/Math.h"

union SDL_Event;

namespace engine {
class Application;
class Input;
}  // namespace engine

namespace platform {

// Window size in SDL's window units and in drawable pixels (they differ on high-density screens), and the
// game's box inside the drawable pixels when the window is letterboxed (width 0: the whole window).
struct WindowGeometry {
  int windowWidth = 0, windowHeight = 0;
  int pixelWidth = 0, pixelHeight = 0;
  int gameLeft = 0, gameTop = 0, gameWidth = 0, gameHeight = 0;
};

enum class PointerPhase { Press, Move, Release };

// Sees the pointer (game pixels, y from the bottom) and the back key before the engine does; true keeps them
// from the engine. A press it takes brings its moves and its release along.
struct InputFilter {
  std::function<bool(PointerPhase phase, engine::Vec2 position)> pointer;
  std::function<bool()> backKey;
};

class SdlInput {
 public:
  // Returns whether the event meant something to the engine.
  bool Apply(const SDL_Event& event, engine::Input& input, engine::Application& application,
             WindowGeometry geometry);
  bool pressed() const { return holder_ != Holder::None; }
  void SetFilter(InputFilter filter) { filter_ = std::move(filter); }

 private:
  enum class Holder { None, Mouse, Finger };
  void Press(engine::Input& input, engine::Vec2 at);
  void Move(engine::Input& input, engine::Vec2 at);
  void Release(engine::Input& input, engine::Vec2 at);
  bool Filtered(PointerPhase phase, engine::Vec2 at) const { return filter_.pointer && filter_.pointer(phase, at); }

  Holder holder_ = Holder::None;
  int64_t finger_ = 0;
  engine::Vec2 last_;
  InputFilter filter_;
  bool filterHolds_ = false;  // the filter took the press that is down
};

}  // namespace platform
