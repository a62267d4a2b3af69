// What the menus keep for one run of the engine and the story does not read. The engine owns it
// (engine().shared<MenuState>()), so it starts clean with every engine and survives scene changes; the menu
// values the story reads too live in story/GameState.h. See docs/architecture.md, "Shared state".
#pragma once

#include "engine/Ref.h"

namespace menus {

class MainMenuScript;

struct MenuState {
  // --- MainMenuScript ---
  engine::CompRef<MainMenuScript> mainMenu;  // Instance
  bool firstEntry = true;                    // set again by the loading screen
};

}  // namespace menus
