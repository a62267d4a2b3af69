// A fingerprint of everything the scene renderer would draw now: the camera, every sprite shown, every canvas
// image and text with its place, the screen size. Two equal signatures draw the same picture, so a window can
// skip drawing a frame that would show nothing new.
#pragma once

#include <cstdint>

namespace engine {
class Engine;
}

namespace platform {

uint64_t DrawSignature(engine::Engine& engine);

}  // namespace platform
