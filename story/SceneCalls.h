// The story's name for the scene layer's calls on optional parts (engine/SceneCalls.h).
#pragma once

#include "engine/SceneCalls.h"

namespace story {

using engine::CallInScene;
using engine::FindInScene;
using engine::IsShown;

}  // namespace story
