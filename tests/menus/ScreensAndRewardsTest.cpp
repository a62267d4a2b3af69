// The menu's screens and the gem awards: the shop, the reward video, community pages, bought gems, debug.
#include "tests/menus/MenuFixture.h"

namespace menus::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class ScreensAndRewardsTest : public MenuFixture {
 protected:
  // Counts from the last bridge.Clear(), which the tests call just before the step they measure.
  int Banners() const { return CountHostCalls("ShowBanner(\"\")"); }
};

TEST_F(ScreensAndRewardsTest, ClosingTheShopInTheStoryShowsNeitherBannerNorTitleEffects) {
  chapters->StartChapter(0);
  // Long enough to get past the delay before the story screen, which the next line relies on.
  RunSeconds(2);
  ASSERT_TRUE(IsShown(menu->gameMenu));
  menu->ShowShopPanel();
  RunSeconds(0.3);
  // Cleared once the shop is open, so that a banner counted below can only come from closing it.
  bridge.Clear();
  menu->CloseShopPanel();
  EXPECT_FALSE(IsShown(menu->shopPanel));
  EXPECT_FALSE(IsShown(menu->watchVideoButtonShop));
  EXPECT_EQ(Banners(), 0);
  EXPECT_FALSE(menu->flareEffect->activeSelf());
  EXPECT_FALSE(menu->mainMenuEffect->activeSelf());

  // On the bare title screen the title comes back with its banner.
  menu->GoHome();
  menu->chapterMenu->SetActive(false);
  menu->ShowShopPanel();
  bridge.Clear();
  menu->CloseShopPanel();
  EXPECT_EQ(Banners(), 1);
  EXPECT_TRUE(IsShown(menu->flareEffect));
  EXPECT_TRUE(IsShown(menu->mainMenuEffect));
}

TEST_F(ScreensAndRewardsTest, AFinishedVideoPaysTwoGemsAndAnInterruptedOneNothing) {
  menu->gameMenu->SetActive(true);
  for (bool finished : {true, false}) {
    // Read anew in each pass, because the first one pays: 5 becomes 7, and the interrupted video
    // must leave it at 7.
    const int before = MainMenuScript::totalGems;
    host::AdManager::isVideoAvailable = true;
    menu->videoButtonGO->SetActive(true);
    menu->AskToWatchViedeo();
    menu->ShowVideo();
    EXPECT_FALSE(IsShown(menu->askToWatchVideo));
    EXPECT_FALSE(IsShown(menu->videoButtonGO));
    // Set after ShowVideo has returned and before any frame runs, so the menu finds the answer
    // during the wait that follows.
    host::AdManager::didFinishWatchingVideo = finished;  // the host's answer
    RunSeconds(1.35);
    EXPECT_EQ(MainMenuScript::totalGems, before + (finished ? 2 : 0)) << finished;
    EXPECT_EQ(SavedStore()->GetInt("gems"), before + (finished ? 2 : 0)) << finished;
    EXPECT_EQ(IsShown(menu->videoFinished), finished);
    EXPECT_EQ(IsShown(menu->videoNotFinished), !finished);
    EXPECT_TRUE(menu->wasButtonActive) << "the story's control rests after a video";
    EXPECT_EQ(menu->watchVideoButton->fillAmount, 0);
    RunSeconds(0.8);
    EXPECT_EQ(IsShown(menu->animatedGem), finished);
    // Puts the popups away, so that what the second pass finds shown is its own.
    menu->animatedGem->SetActive(false);
    menu->videoFinished->SetActive(false);
    menu->videoNotFinished->SetActive(false);
  }
}

TEST_F(ScreensAndRewardsTest, EachCommunityPagePaysOnceAndOnlyWebAddressesAreOpened) {
  // One web address and one local file: the first must be opened, the second refused with a log
  // line.
  menu->facebookAddress = "https://community.example/heartline";
  menu->instagramAddress = "file:///etc/passwd";
  menu->OpenFacebook();
  RunSeconds(0.8);
  EXPECT_EQ(MainMenuScript::totalGems, 6);
  EXPECT_EQ(SavedStore()->GetInt("gems"), 6);
  EXPECT_TRUE(IsShown(menu->afterRateOrLikeReward));
  EXPECT_THAT(engine().application().openedAddresses(), ElementsAre("https://community.example/heartline"));
  // The second visit opens the page again, which makes two addresses, but the balance stays at 5 +
  // 1 = 6.
  menu->OpenFacebook();
  RunSeconds(0.8);
  EXPECT_EQ(MainMenuScript::totalGems, 6) << "once over the life of the store";
  EXPECT_EQ(engine().application().openedAddresses().size(), 2u);

  // With the flag already set the visit pays nothing, so the balance stays at 6. The count of
  // opened addresses stays at 2 for another reason: the address is refused.
  store().SetInt("clickedInsta", 1);  // paid by the community panel
  menu->OpenInstagram();
  RunSeconds(0.8);
  EXPECT_EQ(MainMenuScript::totalGems, 6);
  EXPECT_EQ(engine().application().openedAddresses().size(), 2u) << "no web address: not opened";
  EXPECT_TRUE(Logged("Community page \"file:///etc/passwd\" is no web address: not opened"));
}

TEST_F(ScreensAndRewardsTest, BoughtGemsAreSavedAndTheDebugAdditionIsNot) {
  // The starting 5 and the bought 40 make 45, on the display and in the store alike.
  menu->ShowGemsBoughtPopup(40);
  EXPECT_TRUE(IsShown(menu->gemsBoughtPopup));
  EXPECT_EQ(menu->amountBoughtDisplay->text, "40");
  EXPECT_EQ(menu->gemDisplay->text, "45");
  EXPECT_EQ(SavedStore()->GetInt("gems"), 45);
  RunSeconds(0.55);
  EXPECT_TRUE(IsShown(menu->animatedGem));

  // Adds 100 to the balance in memory alone: the display goes from 45 to 145 while the store keeps
  // 45.
  menu->AddGemsSpecialyForBrontix();
  EXPECT_EQ(menu->gemDisplay->text, "145");
  EXPECT_EQ(SavedStore()->GetInt("gems"), 45);
  // The argument is taken off the balance, and the result is saved whole: 145 - 5 = 140, not 45 -
  // 5.
  menu->RefreshGemDisplay(5);
  EXPECT_EQ(SavedStore()->GetInt("gems"), 140) << "the next saved change carries the 100";
}

TEST_F(ScreensAndRewardsTest, TheDropdownTogglesAndFinishChapterShowsTheEndPassageOrLogs) {
  menu->ToggleDropdownMenu();
  EXPECT_TRUE(IsShown(menu->dropdownMenu));
  menu->ToggleDropdownMenu();
  EXPECT_FALSE(IsShown(menu->dropdownMenu));

  menu->FinishChapter();
  EXPECT_TRUE(Logged("FinishChapter: no chapter is open"));
  engine::GameObject* copy = OpenChapterCopy();
  // The copy already has a child named CHAPTEREND. This one differs from it only in case, and both
  // start hidden, so the checks below tell which of the two was matched.
  engine::GameObject* end = scene().CreateObject("chapterend", copy);
  end->SetActive(false);
  menu->FinishChapter();
  EXPECT_TRUE(end->activeSelf());
  EXPECT_FALSE(copy->FindChild("CHAPTEREND")->activeSelf()) << "the name must match exactly";
}

}  // namespace
}  // namespace menus::testing
