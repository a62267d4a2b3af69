/*
 * Searches the scene's object trees depth first for a component by type name, and lets callers run
 * an operation on it by name, with false as the answer when nothing is found.
 */
#include "story/SceneCalls.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace story {

namespace {
engine::Component* FindIn(const engine::GameObject& object, std::string_view typeName) {
  // The object itself comes before its children, so a parent's component wins over a deeper one.
  if (engine::Component* c = object.GetComponentByTypeName(typeName)) return c;
  for (auto& child : object.children())
    if (engine::Component* c = FindIn(*child, typeName)) return c;
  return nullptr;
}
}  // namespace

bool IsShown(const engine::ObjectRef& object) { return object && object->activeInHierarchy(); }

engine::Component* FindInScene(std::string_view typeName) {
  engine::Engine* e = engine::Engine::TryGet();
  // Without an engine the search gives null, which CallInScene turns into false.
  if (!e) return nullptr;
  for (auto& root : e->scene().roots())
    if (engine::Component* c = FindIn(*root, typeName)) return c;
  return nullptr;
}

bool CallInScene(std::string_view typeName, std::string_view operation, const engine::Argument& argument) {
  engine::Component* c = FindInScene(typeName);
  return c && c->Call(operation, argument);
}

}  // namespace story
