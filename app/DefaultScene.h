// The first scene when none is asked for: the first of the known start scenes that the assets hold.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace app {

// `requested` when given; else Scenes/Loading, Scenes/Main or Scenes/Demo, whichever exists first.
std::string FirstScene(engine::Engine& engine, const std::string& requested = "");

}  // namespace app
