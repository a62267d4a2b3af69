// Frame time and game time. Headless runs use a fixed frame time, so every run is the same.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  float deltaTime = 0;    // seconds of game time the current frame stands for
  float unscaledDeltaTime = 0;  // the same frame in real seconds, however game time is scaled or held
  double time = 0;        // seconds of game time since the engine started, at the start of this frame
  uint64_t frameCount = 0;
  float timeScale = 1;    // 0 holds game time (the host does this while it shows a video)
};

}  // namespace engine
