// Calls on components that may not be in the scene: the game's parts are optional to each other (a test scene
// without a wardrobe, a tool without menus), so a missing receiver is skipped, not an error. It is logged
// once per type and operation, so a part missing from a scene shows in the log without flooding it. A lower
// layer reaches a part above it this way, by registered type and operation name.
#pragma once

#include <string_view>

#include "engine/Argument.h"
#include "engine/Ref.h"

namespace engine {

class Component;

// Whether a screen, popup or overlay is shown: there, and active in the hierarchy.
bool IsShown(const ObjectRef& object);

// The first component of the registered type in the scene (active or not, in tree order), or null.
Component* FindInScene(std::string_view typeName);
// Calls the operation on that component; false when there is no such component or it has no such operation.
bool CallInScene(std::string_view typeName, std::string_view operation, const Argument& argument = {});

}  // namespace engine
