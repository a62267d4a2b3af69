// The windowed frame loop: real time, at most 60 frames a second.
#pragma once

namespace engine {
class Engine;
}

namespace platform {

class SdlWindow;

// Polls the window's events, runs a frame of the real time that passed and shows it, until the application
// asks to quit or, when `seconds` > 0, that much real time has passed. Returns the number of frames run.
// A frame stands for at most a tenth of a second, so a stall (a dragged window, a debugger) does not make
// timed calls jump ahead.
int RunWindowed(engine::Engine& engine, SdlWindow& window, double seconds = 0);

}  // namespace platform
