/*
 * Grants a one-time reward for each of five community actions and hides the buttons of those
 * already used. A button press goes through RewardFirstUse, which marks the action in the store
 * and schedules ShowAfter, where the main menu is asked for the reward. CheckCommunity follows a
 * little later and sets the buttons from the store. One index identifies an action in kActionKeys,
 * CommButtons and ShopButtons, so all three must keep the order of the Action enum.
 */
#include "menus/CheckComunity.h"

#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "host/AdManager.h"
#include "menus/MainMenuScript.h"
#include "story/StoreKeys.h"

namespace menus {

namespace keys = story::store_keys;

namespace {
enum Action : size_t { kFacebook, kYoutube, kShare, kPinterest, kInstagram };
constexpr float kRewardDelay = 1;
// Longer than kRewardDelay, so on a first use the reward panel is due half a second before the
// buttons are refreshed.
constexpr float kRefreshDelay = 1.5f;

void Show(const engine::ObjectRef& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

const std::array<std::string_view, CheckComunity::kActions> CheckComunity::kActionKeys = {
    keys::kClickedFB, keys::kClickedYt, keys::kClickShare, keys::kClickedPint, keys::kClickedInsta};

void CheckComunity::Describe(engine::TypeBuilder<CheckComunity>& t) {
  t.Name("CheckComunity")
      .Field("CommButtons", &CheckComunity::CommButtons)
      .Field("ShopButtons", &CheckComunity::ShopButtons)
      .Field("PanelGet", &CheckComunity::PanelGet)
      .Field("facebookAddress", &CheckComunity::facebookAddress)
      .Field("youtubeAddress", &CheckComunity::youtubeAddress)
      .Field("pinterestAddress", &CheckComunity::pinterestAddress)
      .Field("instagramAddress", &CheckComunity::instagramAddress)
      .Op("OpenFacebook", &CheckComunity::OpenFacebook)
      .Op("OpenYoutube", &CheckComunity::OpenYoutube)
      .Op("Share", &CheckComunity::Share)
      .Op("OpenPinterest", &CheckComunity::OpenPinterest)
      .Op("OpenInstagram", &CheckComunity::OpenInstagram)
      .Op("CheckCommunity", &CheckComunity::CheckCommunity)
      .Op("DisableButtons", &CheckComunity::DisableButtons)
      .Op("ShowAfter", &CheckComunity::ShowAfter);
}

void CheckComunity::OpenFacebook() { OpenPage(facebookAddress, kFacebook); }
void CheckComunity::OpenYoutube() { OpenPage(youtubeAddress, kYoutube); }
void CheckComunity::OpenPinterest() { OpenPage(pinterestAddress, kPinterest); }
void CheckComunity::OpenInstagram() { OpenPage(instagramAddress, kInstagram); }

// A page that cannot be opened still counts as visited: the player asked for it.
void CheckComunity::OpenPage(const std::string& address, size_t action) {
  if (!engine().application().OpenURL(address))
    engine().log.Write("CheckComunity: not a web address for " + std::string(kActionKeys[action]) + ": \"" +
                       address + "\"");
  RewardFirstUse(action);
  Invoke("CheckCommunity", kRefreshDelay);
}

void CheckComunity::Share() {
  // The action is marked and both delayed calls are set before the host's share is requested.
  RewardFirstUse(kShare);
  Invoke("CheckCommunity", kRefreshDelay);
  host::AdManager::Share();
}

void CheckComunity::RewardFirstUse(size_t action) {
  engine::SettingsStore& store = engine().store();
  if (store.GetInt(kActionKeys[action]) != 0) return;
  // Marked at once and not when the reward arrives, so a second press during the delay schedules
  // no second reward.
  store.SetInt(kActionKeys[action], 1);
  // The string repeats the Op name given in Describe; the two have to be renamed together.
  Invoke("ShowAfter", kRewardDelay);
}

void CheckComunity::ShowAfter() {
  MainMenuScript* menu = MainMenuScript::Instance.get();
  // Without a main menu the panel stays hidden too, so it does not announce a reward that was not
  // given.
  if (!menu) {
    engine().log.WriteOnce("CheckComunity: no main menu to pay the reward");
    return;
  }
  menu->ShowAfterInstaReward();
  Show(PanelGet, true);
}

void CheckComunity::CheckCommunity() {
  // Everything is shown first and the used actions are hidden afterwards, so the result follows
  // the store alone. ShopButtons are not shown again here, only hidden through DisableButtons.
  for (const engine::ObjectRef& button : CommButtons) Show(button, true);
  engine::SettingsStore& store = engine().store();
  for (size_t i = 0; i < kActions; ++i)
    if (store.GetInt(kActionKeys[i]) != 0) DisableButtons(static_cast<int>(i));
}

void CheckComunity::DisableButtons(int i) {
  // The index is checked here because this is also an Op that takes any int. It is used on both
  // button lists, so a value such as 5 must stop before either is read.
  if (i < 0 || i >= static_cast<int>(kActions)) {
    engine().log.Write("DisableButtons: no action " + std::to_string(i));
    return;
  }
  Show(CommButtons[static_cast<size_t>(i)], false);
  Show(ShopButtons[static_cast<size_t>(i)], false);
}

}  // namespace menus
