// The main menu controller: every screen of the game scene, the gem balance and chapter unlock times, the
// logo splash that covers background changes and advertisements, going home after a chapter and the story
// screen's reward-video control.
//
// Sections: screens and popups, state, gems and unlocking, story screen, splash, reward video, awards.
// Sources by job: MainMenuScript.cpp (start, back key, screens, story screen, splash), ChapterUnlocking.cpp
// (gems, unlock instants, the chapter cards, the timer panel) and RewardVideo.cpp (the video control and awards).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include "engine/SharedField.h"
#include "engine/Text.h"
#include "menus/MenuState.h"
#include "story/StoryMenu.h"

namespace menus {

// Its shared totalGems, showingAd and isDebug come with the story's view of it, story::StoryMenu.
class MainMenuScript : public engine::Component, public story::StoryMenu {
 public:
  static void Describe(engine::TypeBuilder<MainMenuScript>& t);

  static constexpr engine::SharedField<&MenuState::mainMenu> Instance{};

  // --- screens and popups (designed) ---
  engine::ObjectRef mainMenu, chapterMenu, gameMenu, settingsMenu, languagesMenu, infoMenu, dropdownMenu,
      optionsPanel, shopPanel, watchVideoButtonShop, rateMenu, exitMenu, chapterDoneMenu, askToWatchVideo,
      videoFinished, videoNotFinished, afterRateOrLikeReward, gemsBoughtPopup, timerPanel, dailyRewardPanel,
      debugMenu, changeroomButton, mainMenuEffect, flareEffect, animatedGem, splash;
  engine::CompRef<engine::Text> debugText;
  engine::CompRef<engine::Text> amountBoughtDisplay;
  engine::CompRef<engine::Animator> splashAnimator;  // states "LogoDemoStart" and "LogoDemoEnd"
  engine::CompRef<engine::Image> watchVideoButton;   // radial fill 0..1
  engine::ObjectRef videoButtonGO;
  engine::CompRef<engine::Image> chapIconDisplay;
  engine::CompRef<engine::Image> timerPanelChapterDisplay;
  engine::CompRef<engine::Text> chapterPriceDisplay;
  engine::CompRef<engine::Text> chapterUnlockTimeDisplay;
  // The game's community pages (http or https only; anything else is refused and logged).
  std::string facebookAddress, instagramAddress;

  // --- state ---
  bool _isDebug = false;
  static constexpr engine::SharedField<&MenuState::firstEntry> firstEntry{};
  bool wasButtonActive = false;
  engine::WaitForEndOfFrame oneFrame;
  engine::WaitForSeconds oneSecond{1.0f};

  // --- gems and unlocking ---
  std::vector<engine::CompRef<engine::Button>> chapterButtons;  // card k is chapter k + 1
  engine::CompRef<engine::Text> gemDisplay;
  static constexpr int64_t fiveHours = 5LL * 3600 * 10'000'000;  // ticks
  int tmpChapterPrice = 0;
  int64_t unlockTime = 0;                        // local ticks: the instant of the card the rebuild read last
  engine::CompRef<engine::Text> timerDisplayToUpdate;  // countdown text of the waiting card
  int chapterOnTimerId = 0;                      // index of the waiting card
  bool refresh = false;                          // the countdown runs

  // Rebuilds every card from the store (locked, open, bought or waiting) and focuses the carousel on the last
  // unlocked one.
  void CheckUnlockedChapters();
  // Pays for the waiting chapter, or opens the shop when the balance is short.
  void BuyChapter();
  // The waiting card's countdown, once a second while the chapter list is shown; and its copy on the open
  // timer panel.
  engine::Sequence RefreshTimer();
  engine::Sequence RefreshTimerPanel();

  // Takes the amount off the balance (0 only refreshes), writes "gems", saves, shows it, CheckForVideo.
  void RefreshGemDisplay(int amoutToDeduce) override;
  // Starts the wait of chapter card chapterID, once: "chapterUnlockTime" + id and the weekday and time keys.
  void SetChapterUnlockTime(int chapterID) override;
  void ShowTimerPanel(int price);
  // Card k shows its "Timer" child: chapter k + 1 still waits.
  bool IsChapterWaiting(int chapterID) const override;
  void ShowTimerPanelFor(const engine::Sprite& chapterIcon, int price) override;
  bool AskContinueOrStartOver(const engine::Sprite& chapterIcon) override;

  // The unlock instant's stored form: the decimal text of a signed 64-bit local date-time (UTC ticks in bits
  // 0..61, bit 63 set for local time).
  static std::string EncodeLocalInstant(int64_t localTicks, int64_t utcOffsetSeconds);
  // Local ticks again, with the UTC offset the device's zone has at that instant; false for malformed text.
  static bool DecodeLocalInstant(const std::string& text, int64_t& localTicks);
  // "HH:MM:SS" of the hours, minutes and seconds components of a span (days dropped; a negative span keeps
  // its sign on each component). Writes at most 12 characters and returns how many.
  static size_t FormatCountdown(int64_t remainingTicks, char (&out)[16]);

  // --- screens ---
  void ShowChaptersMenu();  // and rebuilds the cards
  void CloseChaptersMenu();
  void ShowSettingsMenu();
  void CloseSettingsMenu();
  void ToggleDropdownMenu();
  void PlayClickAudio();
  void Quit();
  // Music and sounds after the stored setting, once per program run (while firstEntry holds).
  void checkMusic();
  void DontRateEverEverEverAgain();

  // --- story screen ---
  void StartStory() override;
  void GoHome() override;
  void ShowChapterDoneMenu() override;
  void ShowChapterDoneDelay();
  void AnimateGem();
  void ShowShopPanel() override;
  void ActivateShopVideoButton();
  void CloseShopPanel();

  // --- splash ---
  void ShowSplash(bool fromStart);
  void ShowSplashForAd() override;
  void HideSplashForAd();
  void DeactivateSplash();
  void ShowInterstitialAd();  // the delayed interstitial request of ShowSplashForAd

  // --- reward video ---
  void CheckForVideo();
  void CheckForVideoAndActivateButton() override;
  void HideVideoButtonDelay();
  void EnableVideoButtonAgain();
  void DeactivateWatchVideoButtonAndStopAnims();
  void AskToWatchViedeo();
  void ShowVideo();
  void AwardPlayerAfterVideo();

  // --- awards ---
  void OpenFacebook();
  void OpenInstagram();
  void ShowAfterLikeOrRateReward();
  void ShowAfterInstaReward();
  void ShowGemsBoughtPopup(int amount);
  void AddGemsSpecialyForBrontix();  // shown, not saved

  // --- debug ---
  void ShowPassageName(const std::string& name) override;
  // Shows the open chapter's end passage ("chapterend"), so a tester can finish a chapter at once.
  void FinishChapter();

 protected:
  // Creation: the debug switch, Instance and the story's current menu.
  void Awake() override;
  // Scene start: the gem balance, the screens as the title shows them, the rate prompt, the overlays that
  // hold back story taps, the video control.
  void Start() override;
  // The device's back key closes the screen or popup on top, in a fixed order.
  void Update() override;

 public:
  MainMenuScript();

 private:
  engine::Sequence FillVideoButton();
  engine::Sequence EmptyVideoButton();
  bool VideoControlShown() const;
  void SaveGems();
  // A community page opened once pays its reward: the store flag is set and the award runs 0.75 s later.
  void OpenCommunityPage(const std::string& address, std::string_view clickedKey, const char* award);
  // The gem balance as stored, a negative one read as 0.
  int StoredGems();
  engine::Button* CardAt(int chapterID) const;  // null outside the cards

  static void Show(const engine::ObjectRef& object, bool shown);
};

}  // namespace menus
