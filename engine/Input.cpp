/*
 * Holds pointer state between platform calls; EndFrame clears the one-frame flags.
 */
#include "engine/Input.h"

namespace engine {

void Input::PressPointer(Vec2 position) {
  pointerDown_ = true;
  pointerHeld_ = true;
  // Starting both positions equal keeps a jump from the last pointer place from counting as
  // movement.
  previous_ = position;
  position_ = position;
  pressPosition_ = position;
}

void Input::MovePointer(Vec2 position) { position_ = position; }

void Input::ReleasePointer(Vec2 position) {
  position_ = position;
  pointerHeld_ = false;
  pointerUp_ = true;
}

void Input::EndFrame() {
  pointerDown_ = false;
  pointerUp_ = false;
  backDown_ = false;
  previous_ = position_;
}

}  // namespace engine
