// Pointer and back-key input as the platform saw it this frame. Pixel positions have y measured from the
// bottom of the screen.
#pragma once

#include "engine/Math.h"

namespace engine {

struct PointerEvent {
  Vec2 position;       // pixels, y from the bottom
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // movement since the previous frame
};

class Input {
 public:
  // Primary pointer (mouse button 0 / first touch).
  bool GetPointerDown() const { return pointerDown_; }
  bool GetPointer() const { return pointerHeld_; }
  bool GetPointerUp() const { return pointerUp_; }
  Vec2 pointerPosition() const { return position_; }
  // The device's back key (Escape on the desktop).
  bool GetBackKeyDown() const { return backDown_; }

  // --- platform side ---
  void PressPointer(Vec2 position);
  void MovePointer(Vec2 position);
  void ReleasePointer(Vec2 position);
  void PressBackKey() { backDown_ = true; }
  // Called after each frame: presses and releases last one frame.
  void EndFrame();
  Vec2 pressPosition() const { return pressPosition_; }
  Vec2 previousPosition() const { return previous_; }

 private:
  bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false, backDown_ = false;
  Vec2 position_, pressPosition_, previous_;
};

}  // namespace engine
