// The community panel and the shop's row of the same five actions: open the game's page on Facebook, its
// channel on YouTube, share the game, its pages on Pinterest and Instagram. The first use of each pays one gem
// through the main menu; the buttons of the actions already used are hidden by CheckCommunity.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/Registry.h"

namespace menus {

class CheckComunity : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CheckComunity>& t);

  static constexpr size_t kActions = 5;
  // The settings-store key of each action, in action order; 1 = used and paid.
  static const std::array<std::string_view, kActions> kActionKeys;

  std::array<engine::ObjectRef, kActions> CommButtons;  // the panel's, in action order
  std::array<engine::ObjectRef, kActions> ShopButtons;  // the shop's, in the same order
  engine::ObjectRef PanelGet;                           // shown when a reward is paid
  // The publisher's pages, set with the scene; only http and https addresses are opened.
  std::string facebookAddress, youtubeAddress, pinterestAddress, instagramAddress;

  void OpenFacebook();
  void OpenYoutube();
  void Share();
  void OpenPinterest();
  void OpenInstagram();
  // Shows the panel's buttons, then hides those of the actions already used in both rows.
  void CheckCommunity();
  void DisableButtons(int i);
  // Pays the reward through the main menu and shows PanelGet.
  void ShowAfter();

 private:
  void OpenPage(const std::string& address, size_t action);
  // The first use of an action: its key becomes 1 and the reward follows 1 s later.
  void RewardFirstUse(size_t action);
};

}  // namespace menus
