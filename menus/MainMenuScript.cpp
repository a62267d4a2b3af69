/*
 * Switches the game scene between its screens by showing and hiding designed objects, and keeps
 * music and advertisements in step with them. Start loads the gem balance and lays out the title;
 * from then on the registered operations and the back key in Update change the screens. StartStory
 * and GoHome move between menu and story. Timed steps such as the splash are chained with Invoke
 * by operation name, so code that interrupts a chain has to cancel its pending step.
 */
#include "menus/MainMenuScript.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "host/AdManager.h"
#include "host/AudioManager.h"
#include "story/ChapterControl.h"
#include "story/ChapterScript.h"
#include "story/GemBalance.h"
#include "story/PassagScript.h"
#include "story/RefScript.h"
#include "story/SceneCalls.h"
#include "story/StoreKeys.h"

namespace menus {

using host::AdManager;
using story::IsShown;
namespace keys = story::store_keys;

// The operation names are the strings that Invoke uses in this class, for instance
// DeactivateSplash or AnimateGem. Renaming one here without its callers breaks the delayed step.
void MainMenuScript::Describe(engine::TypeBuilder<MainMenuScript>& t) {
  t.Name("MainMenuScript")
      .Field("mainMenu", &MainMenuScript::mainMenu)
      .Field("chapterMenu", &MainMenuScript::chapterMenu)
      .Field("gameMenu", &MainMenuScript::gameMenu)
      .Field("settingsMenu", &MainMenuScript::settingsMenu)
      .Field("languagesMenu", &MainMenuScript::languagesMenu)
      .Field("infoMenu", &MainMenuScript::infoMenu)
      .Field("dropdownMenu", &MainMenuScript::dropdownMenu)
      .Field("optionsPanel", &MainMenuScript::optionsPanel)
      .Field("shopPanel", &MainMenuScript::shopPanel)
      .Field("watchVideoButtonShop", &MainMenuScript::watchVideoButtonShop)
      .Field("rateMenu", &MainMenuScript::rateMenu)
      .Field("exitMenu", &MainMenuScript::exitMenu)
      .Field("chapterDoneMenu", &MainMenuScript::chapterDoneMenu)
      .Field("askToWatchVideo", &MainMenuScript::askToWatchVideo)
      .Field("videoFinished", &MainMenuScript::videoFinished)
      .Field("videoNotFinished", &MainMenuScript::videoNotFinished)
      .Field("afterRateOrLikeReward", &MainMenuScript::afterRateOrLikeReward)
      .Field("gemsBoughtPopup", &MainMenuScript::gemsBoughtPopup)
      .Field("timerPanel", &MainMenuScript::timerPanel)
      .Field("dailyRewardPanel", &MainMenuScript::dailyRewardPanel)
      .Field("debugMenu", &MainMenuScript::debugMenu)
      .Field("changeroomButton", &MainMenuScript::changeroomButton)
      .Field("mainMenuEffect", &MainMenuScript::mainMenuEffect)
      .Field("flareEffect", &MainMenuScript::flareEffect)
      .Field("animatedGem", &MainMenuScript::animatedGem)
      .Field("splash", &MainMenuScript::splash)
      .Field("debugText", &MainMenuScript::debugText)
      .Field("amountBoughtDisplay", &MainMenuScript::amountBoughtDisplay)
      .Field("splashAnimator", &MainMenuScript::splashAnimator)
      .Field("watchVideoButton", &MainMenuScript::watchVideoButton)
      .Field("chapIconDisplay", &MainMenuScript::chapIconDisplay)
      .Field("timerPanelChapterDisplay", &MainMenuScript::timerPanelChapterDisplay)
      .Field("chapterPriceDisplay", &MainMenuScript::chapterPriceDisplay)
      .Field("chapterUnlockTimeDisplay", &MainMenuScript::chapterUnlockTimeDisplay)
      .Field("_isDebug", &MainMenuScript::_isDebug)
      .Field("gemDisplay", &MainMenuScript::gemDisplay)
      .Field("chapterButtons", &MainMenuScript::chapterButtons)
      .Field("facebookAddress", &MainMenuScript::facebookAddress)
      .Field("instagramAddress", &MainMenuScript::instagramAddress)
      .Op("RefreshGemDisplay", &MainMenuScript::RefreshGemDisplay)
      .Op("SetChapterUnlockTime", &MainMenuScript::SetChapterUnlockTime)
      .Op("ShowTimerPanel", &MainMenuScript::ShowTimerPanel)
      .Op("CheckUnlockedChapters", &MainMenuScript::CheckUnlockedChapters)
      .Op("BuyChapter", &MainMenuScript::BuyChapter)
      .Op("ShowChaptersMenu", &MainMenuScript::ShowChaptersMenu)
      .Op("CloseChaptersMenu", &MainMenuScript::CloseChaptersMenu)
      .Op("ShowSettingsMenu", &MainMenuScript::ShowSettingsMenu)
      .Op("CloseSettingsMenu", &MainMenuScript::CloseSettingsMenu)
      .Op("ToggleDropdownMenu", &MainMenuScript::ToggleDropdownMenu)
      .Op("PlayClickAudio", &MainMenuScript::PlayClickAudio)
      .Op("Quit", &MainMenuScript::Quit)
      .Op("checkMusic", &MainMenuScript::checkMusic)
      .Op("DontRateEverEverEverAgain", &MainMenuScript::DontRateEverEverEverAgain)
      .Op("StartStory", &MainMenuScript::StartStory)
      .Op("GoHome", &MainMenuScript::GoHome)
      .Op("ShowChapterDoneMenu", &MainMenuScript::ShowChapterDoneMenu)
      .Op("ShowChapterDoneDelay", &MainMenuScript::ShowChapterDoneDelay)
      .Op("AnimateGem", &MainMenuScript::AnimateGem)
      .Op("ShowShopPanel", &MainMenuScript::ShowShopPanel)
      .Op("ActivateShopVideoButton", &MainMenuScript::ActivateShopVideoButton)
      .Op("CloseShopPanel", &MainMenuScript::CloseShopPanel)
      .Op("ShowSplash", &MainMenuScript::ShowSplash)
      .Op("ShowSplashForAd", &MainMenuScript::ShowSplashForAd)
      .Op("HideSplashForAd", &MainMenuScript::HideSplashForAd)
      .Op("DeactivateSplash", &MainMenuScript::DeactivateSplash)
      .Op("ShowInterstitialAd", &MainMenuScript::ShowInterstitialAd)
      .Op("CheckForVideo", &MainMenuScript::CheckForVideo)
      .Op("CheckForVideoAndActivateButton", &MainMenuScript::CheckForVideoAndActivateButton)
      .Op("HideVideoButtonDelay", &MainMenuScript::HideVideoButtonDelay)
      .Op("EnableVideoButtonAgain", &MainMenuScript::EnableVideoButtonAgain)
      .Op("DeactivateWatchVideoButtonAndStopAnims", &MainMenuScript::DeactivateWatchVideoButtonAndStopAnims)
      .Op("AskToWatchViedeo", &MainMenuScript::AskToWatchViedeo)
      .Op("ShowVideo", &MainMenuScript::ShowVideo)
      .Op("AwardPlayerAfterVideo", &MainMenuScript::AwardPlayerAfterVideo)
      .Op("OpenFacebook", &MainMenuScript::OpenFacebook)
      .Op("OpenInstagram", &MainMenuScript::OpenInstagram)
      .Op("ShowAfterLikeOrRateReward", &MainMenuScript::ShowAfterLikeOrRateReward)
      .Op("ShowAfterInstaReward", &MainMenuScript::ShowAfterInstaReward)
      .Op("ShowGemsBoughtPopup", &MainMenuScript::ShowGemsBoughtPopup)
      .Op("AddGemsSpecialyForBrontix", &MainMenuScript::AddGemsSpecialyForBrontix)
      .Op("FinishChapter", &MainMenuScript::FinishChapter);
}

namespace {

host::AudioManager* Audio() { return host::AudioManager::Instance.get(); }

}  // namespace

// An unset reference is skipped, so callers can list panels without testing each one.
void MainMenuScript::Show(const engine::ObjectRef& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// --- creation and scene start ---

MainMenuScript::MainMenuScript() { WantsUpdate(); }

// Publishing happens here rather than in Start, so Instance is already in place when this object's
// Start runs.
void MainMenuScript::Awake() {
  isDebug = _isDebug;
  Show(debugMenu, isDebug);
  Instance = this;
  MakeCurrent(*this);
}

void MainMenuScript::Start() {
  AdManager::ShowInterstitial();
  engine::SettingsStore& store = engine().store();
  // Testing for the key separates a first run, which gets 5 gems, from a player who has spent
  // everything and has a stored 0.
  if (store.HasKey(keys::kGems)) {
    totalGems = StoredGems();
  } else {
    store.SetInt(keys::kGems, 5);
    store.Save();
    totalGems = 5;
  }
  story::CallInScene("TextManager", "Init");
  if (gemDisplay) gemDisplay->text = std::to_string(totalGems);
  Show(rateMenu, false);
  Show(settingsMenu, false);
  Show(mainMenu, true);
  Show(chapterMenu, false);
  Show(gameMenu, false);
  Show(flareEffect, true);
  for (auto* hidden : {&optionsPanel, &shopPanel, &chapterDoneMenu, &videoFinished, &videoNotFinished,
                       &timerPanel, &askToWatchVideo, &splash, &dropdownMenu})
    Show(*hidden, false);
  story::CallInScene("SettingsMenuScript", "InitDropdownSoundIcons");
  // Nothing else starts the music on a fresh start.
  checkMusic();
  // Until kRated is set, the prompt comes on every third start. From a stored 0, two starts write
  // 1 and 2; on the third, 2 + 1 is not below 3, so the counter returns to 0 and the prompt opens.
  if (store.GetInt(keys::kRated) == 0) {
    int starts = store.GetInt(keys::kNumberOfStarts);
    if (starts + 1 < 3) {
      store.SetInt(keys::kNumberOfStarts, starts + 1);
    } else {
      store.SetInt(keys::kNumberOfStarts, 0);
      Show(rateMenu, true);
      Show(flareEffect, false);
    }
  }
  store.Save();
  videoButtonGO = watchVideoButton ? &watchVideoButton->gameObject() : nullptr;
  DeactivateWatchVideoButtonAndStopAnims();
  CheckForVideo();
  using story::PassagScript;
  // These are static members of PassagScript, not tied to one scene's objects, so each start
  // points them at the popups of the scene now running.
  PassagScript::shopPanel = shopPanel;
  PassagScript::videoFinished = videoFinished;
  PassagScript::videoNotFinished = videoNotFinished;
  PassagScript::askTowatchVideo = askToWatchVideo;
  PassagScript::dropDownMenu = dropdownMenu;
  story::CallInScene("NativeADControl", "ShowMainMenuNativeAD");
  Show(dailyRewardPanel, true);
}

// --- options panel ---

bool MainMenuScript::AskContinueOrStartOver(const engine::Sprite& chapterIcon) {
  if (chapIconDisplay) chapIconDisplay->sprite = chapterIcon;
  engine::GameObject* panel = optionsPanel.get();
  if (!panel) return false;
  panel->SetActive(true);
  return true;
}

// --- screens ---

void MainMenuScript::ShowChaptersMenu() {
  Show(chapterMenu, true);
  Show(flareEffect, false);
  Show(mainMenuEffect, false);
  // Otherwise the cards show what the scene placed until the first return home; shown first so a countdown
  // keeps running.
  CheckUnlockedChapters();
}

// mainMenu needs no call here, since ShowChaptersMenu leaves it shown underneath and GoHome shows
// it together with the list.
void MainMenuScript::CloseChaptersMenu() {
  Show(chapterMenu, false);
  Show(flareEffect, true);
  Show(mainMenuEffect, true);
  story::CallInScene("NativeADControl", "ShowMainMenuNativeAD");
}

void MainMenuScript::ShowSettingsMenu() {
  Show(settingsMenu, true);
  Show(flareEffect, false);
  Show(mainMenuEffect, false);
  story::CallInScene("NativeADControl", "ShowSettingsMenuNativeAD");
  AdManager::HideBanner();
}

void MainMenuScript::CloseSettingsMenu() {
  Show(settingsMenu, false);
  Show(flareEffect, true);
  Show(mainMenuEffect, true);
  story::CallInScene("NativeADControl", "ShowMainMenuNativeAD");
  AdManager::ShowBanner();
}

void MainMenuScript::ToggleDropdownMenu() { Show(dropdownMenu, !IsShown(dropdownMenu)); }

void MainMenuScript::checkMusic() {
  // LoadScene::showAd sets this flag before the game scene takes over. It is cleared even when
  // there is no audio manager, so a later call does not retry.
  if (!firstEntry) return;
  firstEntry = false;
  host::AudioManager* audio = Audio();
  if (!audio) return;
  // A nonzero kMusicOn mutes; zero turns the sound on.
  if (engine().store().GetInt(keys::kMusicOn) != 0) {
    audio->MuteAudio();
  } else {
    audio->EnableAudio();
    audio->PlayMainMenuMusic();
  }
}

void MainMenuScript::DontRateEverEverEverAgain() {
  engine::SettingsStore& store = engine().store();
  // With kRated set, Start skips both the start counter and the prompt.
  store.SetInt(keys::kRated, 1);
  store.Save();
  Show(rateMenu, false);
  Show(flareEffect, true);
}

void MainMenuScript::PlayClickAudio() {
  if (auto* audio = Audio()) audio->PlayClickSound();
}

void MainMenuScript::Quit() { engine().application().Quit(); }

// One press does one step. The first branch that applies ends the chain, so moving a test changes
// which of two open layers closes first.
void MainMenuScript::Update() {
  if (!engine().input.GetBackKeyDown()) return;
  // Reports whether it closed something. Some branches below have empty bodies because the call in
  // their condition has already done the work, and || stops at the first popup closed.
  auto hideIfShown = [](const engine::ObjectRef& popup) {
    if (!IsShown(popup)) return false;
    Show(popup, false);
    return true;
  };
  if (hideIfShown(dropdownMenu) || hideIfShown(askToWatchVideo)) {
  } else if (dailyRewardPanel && !dailyRewardPanel->IsDestroyed()) {
    // Back collects the reward instead of merely closing the panel. Until the panel is destroyed,
    // further presses end here too, and didCollect keeps them from paying again.
    story::CallInScene("DailyChallangeScript", "CollectReward");
  } else if (hideIfShown(afterRateOrLikeReward) || hideIfShown(gemsBoughtPopup) || hideIfShown(timerPanel) ||
             hideIfShown(videoFinished) || hideIfShown(videoNotFinished) || hideIfShown(chapterDoneMenu)) {
  } else if (IsShown(shopPanel)) {
    CloseShopPanel();
  } else if (IsShown(gameMenu)) {
    engine::Component* wardrobe = story::FindInScene("GameControl");
    if (wardrobe && IsShown(story::PassagScript::changeroom)) {
      // With the wardrobe open, back continues the story instead of leaving it for home.
      wardrobe->Call("ContinueStory");
      Show(changeroomButton, true);
    } else {
      GoHome();
    }
  } else if (hideIfShown(optionsPanel)) {
  } else if (IsShown(settingsMenu)) {
    // Languages and info close one per press before settings itself does.
    if (!hideIfShown(languagesMenu) && !hideIfShown(infoMenu)) CloseSettingsMenu();
  } else if (IsShown(chapterMenu)) {
    Show(chapterMenu, false);
    Show(mainMenuEffect, true);
    Show(flareEffect, true);
    CloseChaptersMenu();
  } else if (IsShown(rateMenu)) {
    Show(rateMenu, false);
    Show(flareEffect, true);
  } else {
    // None of the layers tested above is open, so back toggles the exit question: a second press
    // takes it away again.
    Show(exitMenu, !IsShown(exitMenu));
  }
  PlayClickAudio();
}

// --- story screen ---

void MainMenuScript::StartStory() {
  AdManager::HideBanner();
  Show(gameMenu, true);
  for (auto* hidden : {&chapterMenu, &mainMenu, &settingsMenu, &shopPanel, &optionsPanel, &chapterDoneMenu})
    Show(*hidden, false);
  DeactivateWatchVideoButtonAndStopAnims();
  CheckForVideo();
}

// Lands on the chapter list, not on the bare title, with mainMenu shown beneath it. The pending
// background change is dropped before the chapter closes, so that it is not applied once the stage
// has been cleared.
void MainMenuScript::GoHome() {
  DeactivateWatchVideoButtonAndStopAnims();
  Show(chapterMenu, true);
  CheckUnlockedChapters();
  // A background change still behind the splash belongs to the chapter being left: it must not reach home.
  CancelInvoke("HideSplashForAd");
  story::RefScript::OnChangeDelegate = nullptr;
  Show(gameMenu, false);
  Show(mainMenu, true);
  // The two effects stay off while the chapter list is up; CloseChaptersMenu turns them on.
  for (auto* hidden : {&settingsMenu, &mainMenuEffect, &flareEffect, &shopPanel, &chapterDoneMenu})
    Show(*hidden, false);
  story::CallInScene("GameControl", "HideChangeRoom");
  if (auto* chapters = story::ChapterControl::Instance.get()) chapters->CloseChapter();
  if (auto* audio = Audio()) audio->PlayMainMenuMusic();
  story::RefScript::currentActiveBg = std::string();
  engine().store().Save();
  Show(optionsPanel, false);
  // This also schedules DeactivateSplash, which clears showingAd after 1.5 s. That matters when
  // the HideSplashForAd cancelled above would otherwise have scheduled it.
  ShowSplash(false);
  CheckForVideo();
  if (engine::Camera* camera = engine::Camera::main()) camera->gameObject().SetPosition({0, 0, -10});
  if (auto* stage = story::RefScript::Instance.get()) stage->DeactivateAll();
  AdManager::ShowBanner();
}

// The gem for finishing is added and handed to SaveGems at once, not when the panel appears. The
// panel follows after 1.3 s and the gem animation 0.5 s after that, 1.8 s in all.
void MainMenuScript::ShowChapterDoneMenu() {
  totalGems = story::ChangedGems(totalGems, 1);
  SaveGems();
  Invoke("ShowChapterDoneDelay", 1.3f);
  CheckForVideo();
  int number = engine().store().GetInt(keys::kChapNo, 1);
  engine().log.Write("ChapterFinished je " + std::to_string(number));
  AdManager::FlurryStackedEvent("ChapterFinished", std::to_string(number));
}

void MainMenuScript::ShowChapterDoneDelay() {
  Show(chapterDoneMenu, true);
  Invoke("AnimateGem", 0.5f);
}

void MainMenuScript::AnimateGem() { Show(animatedGem, true); }

// The choice between video button and native advertisement is made 0.2 s after CheckForVideo, not
// here, and by then the panel is already open.
void MainMenuScript::ShowShopPanel() {
  CheckForVideo();
  AdManager::HideBanner();
  Invoke("ActivateShopVideoButton", 0.2f);
  Show(flareEffect, false);
  Show(mainMenuEffect, false);
  Show(shopPanel, true);
}

// The video button and the shop's native advertisement exclude each other: each branch shows one
// and hides the other, so the two branches must be changed together.
void MainMenuScript::ActivateShopVideoButton() {
  if (AdManager::isVideoAvailable) {
    Show(watchVideoButtonShop, true);
    story::CallInScene("NativeADControl", "HideShopMenuNativeAd");
  } else {
    Show(watchVideoButtonShop, false);
    story::CallInScene("NativeADControl", "ShowShopMenuNativeAD");
  }
}

// Title effects, banner and advertisement return when the shop was opened over the bare title.
// Opened from the story, for example, gameMenu is still shown and they stay off.
void MainMenuScript::CloseShopPanel() {
  if (!IsShown(gameMenu) && !IsShown(settingsMenu) && !IsShown(chapterMenu) && !IsShown(chapterDoneMenu)) {
    Show(flareEffect, true);
    Show(mainMenuEffect, true);
    AdManager::ShowBanner();
    story::CallInScene("NativeADControl", "ShowMainMenuNativeAD");
  }
  Show(watchVideoButtonShop, false);
  Show(shopPanel, false);
}

// --- splash ---

void MainMenuScript::ShowSplash(bool fromStart) {
  // Both animations get the same 1.5 s before DeactivateSplash. That step may also bring up the
  // next passage, so the splash is more than a visual effect.
  Show(splash, true);
  if (splashAnimator) splashAnimator->Play(fromStart ? "LogoDemoStart" : "LogoDemoEnd");
  Invoke("DeactivateSplash", 1.5f);
}

// The passage hides and the splash opens at 0 s, the interstitial is requested at 1.4 s,
// HideSplashForAd changes the background at 1.5 s, and DeactivateSplash ends it 1.5 s later, at 3
// s. A longer wait for HideSplashForAd moves the end as well.
void MainMenuScript::ShowSplashForAd() {
  // The end of an earlier splash (the closing one of going home) must not end this one early.
  CancelInvoke("DeactivateSplash");
  showingAd = true;
  // Hiding the passage is also the mark by which DeactivateSplash knows it has to go on to the
  // next one.
  if (story::PassagScript* passage = story::ChapterScript::currentPassage.get())
    passage->gameObject().SetActive(false);
  Show(splash, true);
  if (splashAnimator) splashAnimator->Play("LogoDemoStart");
  Invoke("ShowInterstitialAd", 1.4f);
  Invoke("HideSplashForAd", 1.5f);
}

void MainMenuScript::ShowInterstitialAd() { AdManager::ShowInterstitial(); }

// DoChange runs while the splash is still up, before the closing animation starts, so the swap is
// covered. GoHome cancels this step, and with it the change.
void MainMenuScript::HideSplashForAd() {
  story::RefScript::DoChange();
  if (splashAnimator) splashAnimator->Play("LogoDemoEnd");
  Invoke("DeactivateSplash", 1.5f);
}

void MainMenuScript::DeactivateSplash() {
  showingAd = false;
  // Any failure here (no passage, no link, a closed chapter) is no reason to keep the splash up. A passage still
  // shown was not hidden by a splash (a chapter started while the closing splash was up): going on from it would
  // put two passages in play.
  if (story::PassagScript* passage = story::ChapterScript::currentPassage.get();
      passage && !passage->gameObject().activeInHierarchy()) {
    // The story goes on with the first link; further links are ignored here. A passage without
    // links leaves nothing to show, and the splash is still taken down.
    if (!passage->linkRefs.empty())
      if (engine::GameObject* next = passage->linkRefs[0].get()) next->SetActive(true);
  }
  Show(splash, false);
}

// --- debug ---

void MainMenuScript::ShowPassageName(const std::string& name) {
  if (debugText) debugText->text = name;
}

// A missing ChapterControl and a closed chapter both end in a null chapter, so one log line covers
// both.
void MainMenuScript::FinishChapter() {
  story::ChapterControl* chapters = story::ChapterControl::Instance.get();
  engine::GameObject* chapter = chapters ? chapters->currentChapter.get() : nullptr;
  if (!chapter) {
    engine().log.Write("FinishChapter: no chapter is open");
    return;
  }
  // Looks at direct children alone and stops at the first match. A chapter without such a child is
  // left unchanged.
  for (size_t i = 0; i < chapter->ChildCount(); ++i) {
    engine::GameObject* child = chapter->Child(i);
    if (child->name() == "chapterend") {
      child->SetActive(true);
      return;
    }
  }
}

}  // namespace menus
