// Every component type of the game, registered so that scene and prefab files can name them.
#pragma once

namespace app {

void RegisterAllComponentTypes();

}  // namespace app
