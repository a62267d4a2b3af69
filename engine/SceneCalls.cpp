/*
 * Looks up the running engine on each call, finds a component in its scene by type name and runs a
 * named operation on it, turning anything missing into null or false.
 */
#include "engine/SceneCalls.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Scene.h"

namespace engine {

bool IsShown(const ObjectRef& object) { return object && object->activeInHierarchy(); }

Component* FindInScene(std::string_view typeName) {
  Engine* e = Engine::TryGet();
  return e ? e->scene().FindComponentOfType(typeName) : nullptr;
}

bool CallInScene(std::string_view typeName, std::string_view operation, const Argument& argument) {
  Engine* e = Engine::TryGet();
  // Without an engine there is no log either, so this case alone goes unreported.
  if (!e) return false;
  Component* receiver = e->scene().FindComponentOfType(typeName);
  if (!receiver) {
    e->log.WriteOnce("No " + std::string(typeName) + " in the scene: " + std::string(operation) +
                     " not called");
    return false;
  }
  // Only the first component found is asked; another of the same type is not tried.
  if (!receiver->type().FindOperation(operation)) {
    e->log.WriteOnce(std::string(typeName) + " has no operation \"" + std::string(operation) + "\"");
    return false;
  }
  return receiver->Call(operation, argument);
}

}  // namespace engine
