/*
 * Checks an address, starts the opener for it and remembers the process id, so that a later open
 * can reap it. The engine's log must outlive the installed callback.
 */
#include "platform/sdl/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"

extern char** environ;

namespace platform {

int SpawnUrlOpener(const std::string& program, const std::string& address, std::string* error) {
  if (!engine::IsWebAddress(address)) {
    if (error) *error = "not an http or https address";
    return -1;
  }
  std::string programCopy = program, addressCopy = address;
  char* argv[] = {programCopy.data(), addressCopy.data(), nullptr};
  pid_t child = -1;
  int status = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (status != 0) {
    if (error) *error = "cannot start " + program + ": " + std::strerror(status);
    return -1;
  }
  return child;
}

void InstallUrlOpener(engine::Engine& engine, std::string program) {
  // Shared, so that copies of the callback work on one list.
  auto children = std::make_shared<std::vector<pid_t>>();
  engine::Log* log = &engine.log;
  engine.application().urlOpener = [log, children, program = std::move(program)](const std::string& address) {
    // waitpid gives 0 while the opener still runs; its id (now reaped) or -1 (nothing to wait for)
    // drops the entry.
    std::erase_if(*children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
    std::string error;
    int child = SpawnUrlOpener(program, address, &error);
    if (child < 0)
      log->Write("Cannot open " + address + ": " + error);
    else
      children->push_back(child);
  };
}

}  // namespace platform
