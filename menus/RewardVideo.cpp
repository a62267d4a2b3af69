// The story screen's reward-video control (fill in, stay, fill out, rest), the video and its award, and the
// other gem awards: community pages, bought gems and the debug addition.
#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "host/AdManager.h"
#include "menus/MainMenuScript.h"
#include "story/GemBalance.h"
#include "story/SceneCalls.h"
#include "story/StoreKeys.h"

namespace menus {

using host::AdManager;
using story::IsShown;
namespace keys = story::store_keys;

// --- reward video ---

bool MainMenuScript::VideoControlShown() const { return IsShown(videoButtonGO); }

void MainMenuScript::CheckForVideo() {
  if (!AdManager::isVideoAvailable) AdManager::CheckIfVideoAvailable();
}

// Without an available video this only asks for one, and a later call has to show the control.
// wasButtonActive keeps repeated calls from starting a second fill until EnableVideoButtonAgain
// clears it.
void MainMenuScript::CheckForVideoAndActivateButton() {
  if (!AdManager::isVideoAvailable) {
    AdManager::CheckIfVideoAvailable();
    return;
  }
  if (wasButtonActive || IsShown(videoFinished)) return;
  wasButtonActive = true;
  Show(videoButtonGO, true);
  StartSequence(FillVideoButton());
}

// Adds deltaTime once per frame, so an empty control is full after about one second. Hiding the
// control ends the loop early.
engine::Sequence MainMenuScript::FillVideoButton() {
  while (watchVideoButton && watchVideoButton->fillAmount < 1 && VideoControlShown()) {
    watchVideoButton->fillAmount = std::min(1.0f, watchVideoButton->fillAmount + engine().time.deltaTime);
    co_await oneFrame;
  }
  // A control hidden during the fill, for example by ShowVideo, gets no delayed emptying.
  if (VideoControlShown()) Invoke("HideVideoButtonDelay", 5.0f);
}

// The control may have been hidden during the five seconds of waiting, so its state is tested
// again.
void MainMenuScript::HideVideoButtonDelay() {
  if (VideoControlShown()) StartSequence(EmptyVideoButton());
}

engine::Sequence MainMenuScript::EmptyVideoButton() {
  while (watchVideoButton && watchVideoButton->fillAmount > 0 && VideoControlShown()) {
    watchVideoButton->fillAmount = std::max(0.0f, watchVideoButton->fillAmount - engine().time.deltaTime);
    co_await oneFrame;
  }
  // Has to come before the Show below, which makes VideoControlShown false. If the control was
  // already hidden, no rest period is scheduled from here.
  if (VideoControlShown()) Invoke("EnableVideoButtonAgain", 5.0f);
  Show(videoButtonGO, false);
}

void MainMenuScript::EnableVideoButtonAgain() { wasButtonActive = false; }

// Hiding the control also ends a running fill or empty sequence, since both loops test
// VideoControlShown. The zero fill lets the next run start from empty, and wasButtonActive holds
// that run back for five seconds.
void MainMenuScript::DeactivateWatchVideoButtonAndStopAnims() {
  Show(videoButtonGO, false);
  if (watchVideoButton) watchVideoButton->fillAmount = 0;
  wasButtonActive = true;
  Invoke("EnableVideoButtonAgain", 5.0f);
}

void MainMenuScript::AskToWatchViedeo() { Show(askToWatchVideo, true); }

void MainMenuScript::ShowVideo() {
  Show(askToWatchVideo, false);
  AdManager::ShowRewardVideo();
  Show(watchVideoButtonShop, false);
  Show(videoButtonGO, false);
  // AwardPlayerAfterVideo reads the outcome from AdManager::didFinishWatchingVideo after this
  // delay; nothing is awarded here.
  Invoke("AwardPlayerAfterVideo", 1.3f);
}

// Shows one of two exclusive popups and adds 2 gems only for a finished video. Both outcomes then
// put the control into its rest period, and while videoFinished is shown
// CheckForVideoAndActivateButton does not bring it back.
void MainMenuScript::AwardPlayerAfterVideo() {
  if (AdManager::didFinishWatchingVideo) {
    Show(videoFinished, true);
    Show(videoNotFinished, false);
    totalGems = story::ChangedGems(totalGems, 2);
    Invoke("AnimateGem", 0.75f);
    SaveGems();
  } else {
    Show(videoFinished, false);
    Show(videoNotFinished, true);
  }
  DeactivateWatchVideoButtonAndStopAnims();
  if (IsShown(shopPanel)) ActivateShopVideoButton();
}

// --- awards ---

void MainMenuScript::OpenCommunityPage(const std::string& address, std::string_view clickedKey,
                                       const char* award) {
  if (!engine().application().OpenURL(address))
    engine().log.Write("Community page \"" + address + "\" is no web address: not opened");
  engine::SettingsStore& store = engine().store();
  // Each key earns its award once: a nonzero value ends the call here. The key is set before the
  // delayed award runs, so a second click within those 0.75 s schedules nothing more.
  if (store.GetInt(clickedKey) != 0) return;
  store.SetInt(clickedKey, 1);
  Invoke(award, 0.75f);
}

void MainMenuScript::OpenFacebook() {
  OpenCommunityPage(facebookAddress, keys::kClickedFB, "ShowAfterLikeOrRateReward");
}

void MainMenuScript::OpenInstagram() {
  OpenCommunityPage(instagramAddress, keys::kClickedInsta, "ShowAfterInstaReward");
}

void MainMenuScript::ShowAfterLikeOrRateReward() {
  totalGems = story::ChangedGems(totalGems, 1);
  Invoke("AnimateGem", 0.75f);
  RefreshGemDisplay(0);
  Show(afterRateOrLikeReward, true);
}

// OpenInstagram passes this name to Invoke as a string, so renaming the method means changing that
// string too.
void MainMenuScript::ShowAfterInstaReward() { ShowAfterLikeOrRateReward(); }

// The popup shows the amount just bought, while totalGems holds the new balance, which is saved
// before the popup appears.
void MainMenuScript::ShowGemsBoughtPopup(int amount) {
  totalGems = story::ChangedGems(totalGems, amount);
  SaveGems();
  Show(gemsBoughtPopup, true);
  if (amountBoughtDisplay) amountBoughtDisplay->text = std::to_string(amount);
  Invoke("AnimateGem", 0.5f);
}

void MainMenuScript::AddGemsSpecialyForBrontix() {
  totalGems = story::ChangedGems(totalGems, 100);
  if (gemDisplay) gemDisplay->text = std::to_string(totalGems);
}

}  // namespace menus
