// The device's back key closes what is on top, in a fixed order, and every press clicks.
#include <functional>

#include "tests/menus/MenuFixture.h"
#include "wardrobe/GameControl.h"

namespace menus::testing {
namespace {

using ::testing::Contains;

// Each test arranges screens on the menu, presses back and checks both what closed and how far the
// click count moved.
class BackKeyTest : public MenuFixture {
 protected:
  // The title screen with nothing over it, as a player sees it after closing the rate prompt.
  void TitleOnly() {
    // Only these four screens are closed here; a test that opens others has to close them itself.
    for (auto* screen : {&menu->rateMenu, &menu->chapterMenu, &menu->gameMenu, &menu->exitMenu})
      (*screen)->SetActive(false);
    menu->mainMenu->SetActive(true);
  }
};

TEST_F(BackKeyTest, OnAnEmptyTitleScreenTheExitPromptOpensAndASecondPressClosesIt) {
  TitleOnly();
  Back();
  EXPECT_TRUE(IsShown(menu->exitMenu));
  EXPECT_EQ(Clicks(), 1);
  Back();
  EXPECT_FALSE(IsShown(menu->exitMenu));
  EXPECT_EQ(Clicks(), 2);
  EXPECT_TRUE(IsShown(menu->mainMenu));
}

// Neighbouring pairs of the closing order are tested, so the order follows from the chain:
// settings close before the chapter list, and the chapter list before the rate prompt.
TEST_F(BackKeyTest, TheTopmostInTheListClosesFirstAndOnlyIt) {
  struct Case {
    std::string what;
    // The order within open is only the order of activation. The languages and info rows name
    // settings first and still expect the other panel to close, so the last or first one opened is
    // not what decides.
    std::vector<engine::ObjectRef*> open;
    engine::ObjectRef* closed;
  };
  const std::vector<Case> cases = {
      {"dropdown over the rate prompt", {&menu->dropdownMenu, &menu->rateMenu}, &menu->dropdownMenu},
      {"video question over a popup", {&menu->askToWatchVideo, &menu->gemsBoughtPopup}, &menu->askToWatchVideo},
      {"reward popup over the timer panel", {&menu->afterRateOrLikeReward, &menu->timerPanel},
       &menu->afterRateOrLikeReward},
      {"timer panel over the chapter list", {&menu->timerPanel, &menu->chapterMenu}, &menu->timerPanel},
      {"video result over the shop", {&menu->videoNotFinished, &menu->shopPanel}, &menu->videoNotFinished},
      {"chapter done over the chapter list", {&menu->chapterDoneMenu, &menu->chapterMenu},
       &menu->chapterDoneMenu},
      {"shop over settings", {&menu->shopPanel, &menu->settingsMenu}, &menu->shopPanel},
      {"options panel over the chapter list", {&menu->optionsPanel, &menu->chapterMenu}, &menu->optionsPanel},
      {"languages panel before settings", {&menu->settingsMenu, &menu->languagesMenu}, &menu->languagesMenu},
      {"info panel before settings", {&menu->settingsMenu, &menu->infoMenu}, &menu->infoMenu},
      {"settings over the chapter list", {&menu->settingsMenu, &menu->chapterMenu}, &menu->settingsMenu},
      {"chapter list over the rate prompt", {&menu->chapterMenu, &menu->rateMenu}, &menu->chapterMenu},
      {"rate prompt", {&menu->rateMenu}, &menu->rateMenu},
  };
  for (const Case& c : cases) {
    TitleOnly();
    // The lower screen of each case stays open after its press, so the next case must clear it.
    // Together with TitleOnly this loop covers every screen named in the table; the gems popup
    // left by the second case, for example, would otherwise still be open in the third.
    for (auto* screen : {&menu->settingsMenu, &menu->languagesMenu, &menu->infoMenu, &menu->dropdownMenu,
                         &menu->askToWatchVideo, &menu->afterRateOrLikeReward, &menu->gemsBoughtPopup,
                         &menu->timerPanel, &menu->videoNotFinished, &menu->shopPanel, &menu->chapterDoneMenu,
                         &menu->optionsPanel})
      (*screen)->SetActive(false);
    for (auto* screen : c.open) (*screen)->SetActive(true);
    // Clicks add up over the whole test, so each case compares with the count just before its own
    // press.
    const int clicks = Clicks();
    Back();
    EXPECT_FALSE(IsShown(*c.closed)) << c.what;
    for (auto* screen : c.open) {
      if (screen == c.closed) continue;
      EXPECT_TRUE((*screen)->activeSelf()) << c.what << ": only the top one closes";
    }
    // The exit prompt belongs to an empty title screen; seeing it here would mean the press had
    // found nothing to close.
    EXPECT_FALSE(IsShown(menu->exitMenu)) << c.what;
    EXPECT_EQ(Clicks(), clicks + 1) << c.what;
  }
}

TEST_F(BackKeyTest, ClosingTheChapterListOrRatePromptBringsTheTitleEffectsBack) {
  TitleOnly();
  // Opened through the menu's own method rather than by setting the object active, so the press
  // has to undo everything that opening the list does.
  menu->ShowChaptersMenu();
  Back();
  EXPECT_FALSE(IsShown(menu->chapterMenu));
  EXPECT_TRUE(IsShown(menu->flareEffect));
  EXPECT_TRUE(IsShown(menu->mainMenuEffect));
}

TEST_F(BackKeyTest, InTheStoryTheChangeRoomIsConfirmedAndWithoutItThePlayerGoesHome) {
  auto* wardrobe = scene().CreateObject("Wardrobe")->AddComponent<wardrobe::GameControl>();
  // The wardrobe control and the menu work on the same change room object, so closing it through
  // one is visible to the other.
  wardrobe->changeRoom = changeRoom;
  chapters->StartChapter(0);
  // The game menu is not expected at once after StartChapter; the test gives the start two seconds
  // and stops here if the story did not open.
  RunSeconds(2);
  ASSERT_TRUE(IsShown(menu->gameMenu));
  changeRoom->SetActive(true);
  Back();
  // Taken after the first press and checked only as a minimum, so clicks made during the set-up do
  // not matter. The second press is then measured exactly against this count.
  const int clicks = Clicks();
  EXPECT_GE(clicks, 1);
  EXPECT_FALSE(IsShown(changeRoom));
  EXPECT_TRUE(IsShown(menu->changeroomButton));
  EXPECT_TRUE(IsShown(menu->gameMenu)) << "still in the story";

  // With the change room closed, the same key now leaves the story: the current chapter is dropped
  // and the title returns with the chapter list open over it.
  Back();
  EXPECT_FALSE(IsShown(menu->gameMenu));
  EXPECT_TRUE(IsShown(menu->mainMenu));
  EXPECT_TRUE(IsShown(menu->chapterMenu));
  EXPECT_FALSE(chapters->currentChapter);
  EXPECT_EQ(Clicks(), clicks + 1);
}

TEST_F(BackKeyTest, WhileTheDailyPanelExistsItsRewardIsCollectedFirst) {
  TitleOnly();
  // A bare screen without the reward script is enough here: the logged message proves that the
  // press went to collecting the reward, and the timer panel stays open because that used up the
  // press.
  menu->dailyRewardPanel = Screen("DailyReward", &menu->gameObject());
  menu->timerPanel->SetActive(true);
  Back();
  EXPECT_TRUE(Logged("No DailyChallangeScript in the scene: CollectReward not called"));
  EXPECT_TRUE(IsShown(menu->timerPanel)) << "the panel's turn, not the timer panel's";
  EXPECT_EQ(Clicks(), 1);

  // The daily panel has its turn for as long as it exists. The frame run after Destroy lets the
  // removal finish, so the next press reaches the timer panel.
  scene().Destroy(menu->dailyRewardPanel.get());
  RunFrames(1);
  Back();
  EXPECT_FALSE(IsShown(menu->timerPanel));
}

}  // namespace
}  // namespace menus::testing
