// What the wardrobe keeps for one run of the engine: the controller and the stage it records when the change
// room opens. The engine owns it (engine().shared<WardrobeState>()), so it starts clean with every engine;
// GameControl keeps its names for these fields (engine/SharedField.h). See docs/architecture.md, "Shared
// state".
#pragma once

#include "engine/Ref.h"

namespace wardrobe {

class GameControl;

struct WardrobeState {
  // --- GameControl ---
  engine::CompRef<GameControl> gameControl;  // Instance
  bool isRodizavoActive = false;
};

}  // namespace wardrobe
