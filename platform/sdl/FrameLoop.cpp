/*
 * Runs the game in a window one frame at a time: events are polled first, then the engine steps by
 * the time since the last frame, then the picture is presented and the thread sleeps.
 */
#include "platform/sdl/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/Engine.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {

namespace {
using Clock = std::chrono::steady_clock;
constexpr std::chrono::duration<double> kShortestFrame(1.0 / 60);
constexpr double kLongestFrameSeconds = 0.1;
}  // namespace

int RunWindowed(engine::Engine& engine, SdlWindow& window, double seconds) {
  const Clock::time_point start = Clock::now();
  Clock::time_point previous = start;
  int frames = 0;
  while (!engine.application().quitRequested()) {
    Clock::time_point frameStart = Clock::now();
    window.PollEvents();
    // Events just polled may have asked to quit, in which case no further frame is run or counted.
    if (engine.application().quitRequested()) break;
    // The first frame has no predecessor to measure from, so it takes a nominal sixtieth of a
    // second.
    double elapsed =
        frames == 0 ? kShortestFrame.count() : std::chrono::duration<double>(frameStart - previous).count();
    previous = frameStart;
    engine.RunFrame(static_cast<float>(std::min(elapsed, kLongestFrameSeconds)));
    window.Present();
    ++frames;
    // Tested after the frame, so even a tiny limit lets one frame run.
    if (seconds > 0 && std::chrono::duration<double>(Clock::now() - start).count() >= seconds) break;
    std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(kShortestFrame));
  }
  return frames;
}

}  // namespace platform
