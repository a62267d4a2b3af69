// Opening web addresses on the desktop: the opener program is started directly with the address as its one
// argument (never through a shell, so nothing in the address is interpreted).
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace platform {

// Starts `program address` and returns the child's process id, or -1 with the reason in `error`. Only http
// and https addresses without spaces or control characters are passed on. The child is not waited for.
int SpawnUrlOpener(const std::string& program, const std::string& address, std::string* error = nullptr);

// Makes Application::OpenURL hand the addresses it accepted to `program` (xdg-open by default). Failures go
// to the engine log; finished openers are reaped at the next call.
void InstallUrlOpener(engine::Engine& engine, std::string program = "xdg-open");

}  // namespace platform
