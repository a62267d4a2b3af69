// What the story asks of the menu it is played in. The main menu (menus/) implements it and makes itself
// the current one when it is set up; the story never includes a menu header, so menus/ stands on story/ and
// not the other way round. Every caller copes with no menu at all: a scene without menus still plays.
#pragma once

#include <string>

#include "engine/Assets.h"
#include "engine/SharedField.h"
#include "story/GameState.h"

namespace engine {
class Component;
}

namespace story {

class StoryMenu {
 public:
  virtual ~StoryMenu() = default;

  // The menu's shared values, which the story reads and writes too.
  static constexpr engine::SharedField<&GameState::totalGems> totalGems{};
  static constexpr engine::SharedField<&GameState::showingAd> showingAd{};
  static constexpr engine::SharedField<&GameState::isDebug> isDebug{};

  // The menu set up last in this run, while its object is there; otherwise null.
  static StoryMenu* Current();

  // --- chapters ---
  // Whether chapter card `chapterID` shows its timer: the chapter is still waiting to open.
  virtual bool IsChapterWaiting(int chapterID) const = 0;
  // The timer panel of a waiting chapter, with the chapter's icon and its price.
  virtual void ShowTimerPanelFor(const engine::Sprite& chapterIcon, int price) = 0;
  // The continue-or-start-over panel with the chapter's icon; false when the menu has no such panel.
  virtual bool AskContinueOrStartOver(const engine::Sprite& chapterIcon) = 0;
  virtual void StartStory() = 0;
  virtual void ShowChapterDoneMenu() = 0;
  virtual void SetChapterUnlockTime(int chapterID) = 0;
  virtual void GoHome() = 0;

  // --- gems ---
  virtual void ShowShopPanel() = 0;
  virtual void RefreshGemDisplay(int amoutToDeduce) = 0;

  // --- story screen ---
  virtual void ShowSplashForAd() = 0;
  virtual void CheckForVideoAndActivateButton() = 0;
  // The debug display's text, in debug mode.
  virtual void ShowPassageName(const std::string& name) = 0;

 protected:
  // Called by the implementing component when it is set up.
  static void MakeCurrent(engine::Component& menu);
};

}  // namespace story
