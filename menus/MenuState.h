// What the menus keep for one run of the engine and the story does not read. The engine owns it
// (engine().shared<MenuState>()), so it starts clean with every engine and survives scene changes; the menu
// values the story reads too live in story/GameState.h. See docs/architecture.md, "Shared state".
#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/ScrollRect.h"

namespace menus {

class MainMenuScript;

struct MenuState {
  // --- MainMenuScript ---
  engine::CompRef<MainMenuScript> mainMenu;  // Instance
  bool firstEntry = true;                    // set again by the loading screen

  // --- ScrollRectSnap: the stops of the chapter carousel, computed by its first FocusOn ---
  std::vector<float> points;
  engine::CompRef<engine::ScrollRect> scroll;
  bool isInited = false;

  // --- DailyChallangeScript ---
  bool didCollect = false;  // a reward was collected in this run
};

}  // namespace menus
