/*
 * Returns a non-empty request unchecked, else probes the candidates in order, falling back to
 * Scenes/Demo even when no file was found.
 */
#include "app/DefaultScene.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

namespace app {

std::string FirstScene(engine::Engine& engine, const std::string& requested) {
  if (!requested.empty()) return requested;
  for (const char* candidate : {"Scenes/Loading", "Scenes/Main", "Scenes/Demo"})
    if (engine.resources().FileFor(candidate, {".json"})) return candidate;
  return "Scenes/Demo";
}

}  // namespace app
