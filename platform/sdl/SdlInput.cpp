/*
 * Turns SDL events into calls on the engine's input, with one pointer shared by mouse and touch.
 * `holder_` names the device whose press is down, and presses from elsewhere are ignored until it
 * releases. Apply converts positions to game pixels and passes them to Press, Move or Release,
 * which decide between the filter and the engine; the side that takes a press also gets its moves
 * and release.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/Application.h"
#include "engine/Input.h"

namespace platform {

namespace {

// Drawable pixels, y down, into the game's pixels, y up from the bottom of its box.
engine::Vec2 InGame(float x, float y, WindowGeometry g) {
  // With a game box at top 100 and 800 high, y = 100 becomes 800 and y = 900 becomes 0.
  const float height = static_cast<float>(g.gameWidth > 0 ? g.gameHeight : g.pixelHeight);
  return {x - static_cast<float>(g.gameLeft), height - (y - static_cast<float>(g.gameTop))};
}

engine::Vec2 FromWindowUnits(int x, int y, WindowGeometry g) {
  // A window 400 units wide with 800 pixels scales by 2, so x = 100 becomes 200; a zero window
  // size leaves the scale at 1.
  float scaleX = g.windowWidth > 0 ? static_cast<float>(g.pixelWidth) / static_cast<float>(g.windowWidth) : 1;
  float scaleY =
      g.windowHeight > 0 ? static_cast<float>(g.pixelHeight) / static_cast<float>(g.windowHeight) : 1;
  return InGame(static_cast<float>(x) * scaleX, static_cast<float>(y) * scaleY, g);
}

// Finger positions are fractions of the window.
engine::Vec2 FromTouch(float x, float y, WindowGeometry g) {
  return InGame(x * static_cast<float>(g.pixelWidth), y * static_cast<float>(g.pixelHeight), g);
}

}  // namespace

void SdlInput::Press(engine::Input& input, engine::Vec2 at) {
  last_ = at;
  filterHolds_ = Filtered(PointerPhase::Press, at);
  if (!filterHolds_) input.PressPointer(at);
}

void SdlInput::Move(engine::Input& input, engine::Vec2 at) {
  last_ = at;
  // While the engine owns a press the filter is not shown the moves; with nothing held it is asked
  // first about hovering.
  if (filterHolds_) {
    Filtered(PointerPhase::Move, at);
  } else if (holder_ != Holder::None || !Filtered(PointerPhase::Move, at)) {
    input.MovePointer(at);
  }
}

void SdlInput::Release(engine::Input& input, engine::Vec2 at) {
  if (filterHolds_)
    Filtered(PointerPhase::Release, at);
  else
    input.ReleasePointer(at);
  // Cleared after the routing above, which needs to know who took the press.
  filterHolds_ = false;
  holder_ = Holder::None;
  last_ = at;
}

bool SdlInput::Apply(const SDL_Event& event, engine::Input& input, engine::Application& application,
                     WindowGeometry geometry) {
  switch (event.type) {
    case SDL_QUIT:
      application.Quit();
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        application.Quit();
        return true;
      }
      // A press must not outlive the focus, or a drag would stay stuck.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && holder_ != Holder::None) {
        // Focus events carry no position, so the pointer is released where it was last seen.
        Release(input, last_);
        return true;
      }
      return false;
    case SDL_KEYDOWN:
      // Holding the key down must count as one press.
      if (event.key.repeat) return false;
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
        if (!filter_.backKey || !filter_.backKey()) input.PressBackKey();
        return true;
      }
      return false;
    // Mouse events that SDL makes up from touches would count every tap twice.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      if (holder_ != Holder::None) return false;
      holder_ = Holder::Mouse;
      Press(input, FromWindowUnits(event.button.x, event.button.y, geometry));
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || holder_ == Holder::Finger) return false;
      Move(input, FromWindowUnits(event.motion.x, event.motion.y, geometry));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      // Drops the release of a click that was ignored because a finger held the pointer.
      if (holder_ != Holder::Mouse) return false;
      Release(input, FromWindowUnits(event.button.x, event.button.y, geometry));
      return true;
    case SDL_FINGERDOWN:
      if (holder_ != Holder::None) return false;
      holder_ = Holder::Finger;
      finger_ = event.tfinger.fingerId;
      Press(input, FromTouch(event.tfinger.x, event.tfinger.y, geometry));
      return true;
    case SDL_FINGERMOTION:
      // Other fingers are ignored until the first is lifted.
      if (holder_ != Holder::Finger || event.tfinger.fingerId != finger_) return false;
      Move(input, FromTouch(event.tfinger.x, event.tfinger.y, geometry));
      return true;
    case SDL_FINGERUP:
      if (holder_ != Holder::Finger || event.tfinger.fingerId != finger_) return false;
      Release(input, FromTouch(event.tfinger.x, event.tfinger.y, geometry));
      return true;
    default:
      return false;
  }
}

}  // namespace platform
