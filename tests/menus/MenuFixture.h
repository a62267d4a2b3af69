// The story's player scene with the rest of the main menu's popups, and a way to start the menu again on the
// same store, as the next run of the game would.
#pragma once

#include <string>

#include "tests/story/PlayerFixture.h"

namespace menus::testing {

using story::testing::Lines;
using story::testing::PlayerFixture;

class MenuFixture : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    AddPopups();
  }

  void AddPopups() {
    engine::GameObject* root = &menu->gameObject();
    menu->languagesMenu = Screen("Languages", menu->settingsMenu.get());
    menu->infoMenu = Screen("Info", menu->settingsMenu.get());
    menu->afterRateOrLikeReward = Screen("AfterReward", root);
    menu->gemsBoughtPopup = Screen("GemsBought", root);
    menu->amountBoughtDisplay = Part<engine::Text>("Amount", menu->gemsBoughtPopup.get());
    menu->changeroomButton = Screen("ChangeRoomButton", menu->gameMenu.get());
    for (auto* popup : {&menu->languagesMenu, &menu->infoMenu, &menu->afterRateOrLikeReward,
                        &menu->gemsBoughtPopup, &menu->exitMenu, &menu->changeroomButton})
      (*popup)->SetActive(false);
  }

  // A new start of the menu on the store as it is: the old menu and its screens go, a new one is built.
  void Restart() {
    scene().Destroy(&menu->gameObject());
    RunFrames(1);
    BuildMenu();
    RunFrames(1);
    AddPopups();
  }

  int Clicks() const {
    int clicks = 0;
    for (const std::string& line : Effects()) clicks += line == "oneshot clickSound";
    return clicks;
  }
  void Back() {
    engine().input.PressBackKey();
    RunFrames(1);
  }
};

}  // namespace menus::testing
