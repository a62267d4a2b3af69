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

using StateProvider = std::function<void(engine::Engine&, std::vector<std::string>& lines)>;

void AddStateProvider(StateProvider provider);
std::vector<std::string> DescribeState(engine::Engine& engine);

}  // namespace app
