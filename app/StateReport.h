// What "state" prints in a headless run: which screens are shown and what the player reads on them. The
// game adds its own lines (the active passage and its displays) through a provider.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// Adds its lines and returns true when it describes the running scene; when none does, the texts shown are listed.
using StateProvider = std::function<bool(engine::Engine&, std::vector<std::string>& lines)>;

void AddStateProvider(StateProvider provider);
std::vector<std::string> DescribeState(engine::Engine& engine);

}  // namespace app
