// The chapter cards rebuilt from the store, the countdown of the waiting one, the timer panel and the purchase.
#include "tests/menus/MenuFixture.h"

namespace menus::testing {
namespace {

using ::testing::Contains;

// Each test writes unlock, purchase and time entries to the store, opens the list to rebuild the
// cards, and reads the result from the cards' child objects.
class ChapterUnlockingTest : public MenuFixture {
 protected:
  // Shifting the clock by this much keeps the remaining time away from whole seconds, where a
  // small timing difference would change the text shown.
  static constexpr int64_t kHalfSecond = engine::kTicksPerSecond / 2;
  engine::Button& Card(int k) { return *menu->chapterButtons[static_cast<size_t>(k)]; }
  // The overlays are the card's first children, found by position: 1 is on during a wait, and 0
  // when the card is open or locked. Reordering the children would break these checks.
  bool Overlay(int k, size_t index) { return Card(k).gameObject().Child(index)->activeSelf(); }
  std::string Countdown(int k) {
    // The countdown text sits inside the waiting overlay, as its first child.
    return Card(k).gameObject().Child(1)->Child(0)->GetComponent<engine::Text>()->text;
  }
  bool Lock(int k) { return Card(k).gameObject().FindChild("Lock")->activeSelf(); }
  // Chapter card k unlocked now, its wait starting now.
  void Unlock(int k) {
    // The unlocked flag and the instant are separate store entries, and a waiting card needs both:
    // without the flag it counts as locked.
    store().SetInt("chapterUnlocked" + std::to_string(k), 1);
    menu->SetChapterUnlockTime(k);
  }
  // The chapter list opened by its control: the cards are rebuilt.
  void OpenList() { menu->ShowChaptersMenu(); }
};

TEST_F(ChapterUnlockingTest, EachCardShowsItsStateFromTheStore) {
  Unlock(1);                                   // waiting
  store().SetInt("chapterUnlocked2", 1);       // open: its instant has passed
  store().SetString("chapterUnlockTime2", MainMenuScript::EncodeLocalInstant(0, 0));
  // Overlay 2 and the disabled button are wrong on purpose, so the rebuild has to correct them
  // rather than merely leave them alone.
  Card(2).gameObject().Child(2)->SetActive(true);
  Card(1).SetInteractable(false);
  OpenList();
  EXPECT_TRUE(Card(1).interactable);
  EXPECT_FALSE(Overlay(1, 0));
  EXPECT_TRUE(Overlay(1, 1)) << "waiting";
  EXPECT_FALSE(Overlay(1, 2));
  EXPECT_TRUE(Card(2).interactable);
  EXPECT_TRUE(Overlay(2, 0));
  EXPECT_FALSE(Overlay(2, 1));
  EXPECT_FALSE(Overlay(2, 2)) << "open";
  EXPECT_EQ(store().GetInt("hasActiveTimer"), 0) << "a wait seen to be over";

  // Bought before its instant: open. Locked: not clickable, overlay 0; in debug mode clickable, overlay 0 off.
  store().SetString("chapterUnlockTime2", store().GetString("chapterUnlockTime1"));
  store().SetInt("chapterBought2", 1);
  store().SetInt("chapterUnlocked1", 0);
  OpenList();
  EXPECT_TRUE(Overlay(2, 0));
  EXPECT_FALSE(Overlay(2, 1)) << "bought";
  EXPECT_FALSE(Card(1).interactable);
  EXPECT_TRUE(Overlay(1, 0));
  EXPECT_FALSE(Overlay(1, 1)) << "locked";
  MainMenuScript::isDebug = true;
  OpenList();
  EXPECT_TRUE(Card(1).interactable);
  EXPECT_FALSE(Overlay(1, 0)) << "locked, debug";
}

TEST_F(ChapterUnlockingTest, AnInstantExactlyAtNowStillWaitsAndOneTickLaterHasPassed) {
  store().SetInt("chapterUnlocked1", 1);
  // The equality holds only because the clock does not move between this reading and the rebuild
  // in OpenList.
  const int64_t now = engine().clock.LocalNow();
  store().SetString("chapterUnlockTime1",
                    MainMenuScript::EncodeLocalInstant(now, kTwoHoursAhead));
  OpenList();
  EXPECT_TRUE(Overlay(1, 1)) << "equal is not later";
  EXPECT_TRUE(Lock(1));
  EXPECT_EQ(Countdown(1), "00:00:00");
  EXPECT_TRUE(Logged("StartedRefres"));
  // Slightly more than one second, enough for one tick of the countdown. That tick removes the
  // lock and clears the active timer, but the overlays change only in a rebuild.
  RunSeconds(1.05);
  EXPECT_FALSE(Lock(1)) << "passed at the next tick";
  EXPECT_TRUE(Overlay(1, 1)) << "the overlay waits for the next rebuild";
  EXPECT_EQ(store().GetInt("hasActiveTimer"), 0);
  OpenList();
  EXPECT_FALSE(Overlay(1, 1));
  EXPECT_TRUE(Overlay(1, 0));
}

TEST_F(ChapterUnlockingTest, TheCountdownShowsHoursMinutesAndSecondsAndSurvivesAZoneChange) {
  Unlock(1);
  // The wait is five hours, so 4:59:59.5 is left and the fraction is dropped. After another 61.02
  // s, 4:58:58.48 is left, shown as 04:58:58.
  engine().clock.Shift(kHalfSecond);  // ticks then fall between the seconds shown
  OpenList();
  EXPECT_EQ(Countdown(1), "04:59:59");
  RunSeconds(61.02);
  EXPECT_EQ(Countdown(1), "04:58:58");

  // Flying three hours east: local times move together, the wait does not.
  engine().clock.SetFixedOffset(5 * 3600);
  OpenList();
  EXPECT_EQ(Countdown(1), "04:58:58");

  // The device clock set back by a day: 1 day 2 hours left, and the days component is not shown.
  engine().clock.Shift(-(21 * kHour + 62 * engine::kTicksPerSecond));
  OpenList();
  EXPECT_EQ(Countdown(1), "02:00:00");

  char text[16];
  const int64_t second = engine::kTicksPerSecond;
  // The buffer is filled while the arguments are evaluated, before the string copies from it, and
  // the returned value marks the end of the text. In the negative case every component keeps its
  // own sign: -3661 seconds is -1 hour, -1 minute and -1 second.
  EXPECT_EQ(std::string(text, MainMenuScript::FormatCountdown((26 * 3600 + 5) * second, text)), "02:00:05");
  EXPECT_EQ(std::string(text, MainMenuScript::FormatCountdown(-(3600 + 61) * second, text)), "-01:-01:-01");
}

TEST_F(ChapterUnlockingTest, TheCountdownStopsWhenTheListIsHiddenAndAStartInTheBackgroundShowsThePrice) {
  Unlock(1);
  // Rebuilding while the list is hidden must not start the countdown, so the text that was on the
  // card before stays.
  menu->CheckUnlockedChapters();  // the list hidden
  EXPECT_EQ(Countdown(1), "7") << "the chapter price stays on the card";
  OpenList();
  RunSeconds(1.05);
  const std::string shown = Countdown(1);
  menu->CloseChaptersMenu();
  RunSeconds(3);
  EXPECT_EQ(Countdown(1), shown);
}

TEST_F(ChapterUnlockingTest, AnUnreadableInstantCountsAsPassedAndIsLogged) {
  store().SetInt("chapterUnlocked1", 1);
  // Text that cannot be read as an instant opens the chapter instead of leaving the player waiting
  // without end.
  store().SetString("chapterUnlockTime1", "soon");
  OpenList();
  EXPECT_TRUE(Overlay(1, 0));
  EXPECT_FALSE(Overlay(1, 1));
  EXPECT_TRUE(Logged("Unlock time \"soon\" of chapter card 1 is unreadable: the wait counts as passed"));
}

TEST_F(ChapterUnlockingTest, TheTimerPanelFollowsTheCountdownAndBuyingWithTheExactPriceLeavesNothing) {
  Unlock(1);
  engine().clock.Shift(kHalfSecond);
  OpenList();
  chapters->StartChapter(1);
  ASSERT_TRUE(IsShown(menu->timerPanel));
  EXPECT_EQ(menu->chapterPriceDisplay->text, "7");
  EXPECT_EQ(menu->chapterUnlockTimeDisplay->text, "04:59:59");
  RunSeconds(2.05);
  EXPECT_EQ(menu->chapterUnlockTimeDisplay->text, "04:59:57");

  // One gem short of the price of 7. The failed purchase closes the timer panel and opens the
  // shop, so the chapter has to be started again before the second try.
  MainMenuScript::totalGems = 6;
  menu->BuyChapter();
  EXPECT_EQ(MainMenuScript::totalGems, 6) << "too few: nothing charged";
  EXPECT_FALSE(IsShown(menu->timerPanel));
  EXPECT_TRUE(IsShown(menu->shopPanel));
  EXPECT_EQ(store().GetInt("chapterBought1"), 0);
  menu->CloseShopPanel();

  chapters->StartChapter(1);
  MainMenuScript::totalGems = 7;
  menu->BuyChapter();
  EXPECT_EQ(MainMenuScript::totalGems, 0);
  EXPECT_FALSE(IsShown(menu->timerPanel));
  // Reads what was saved, not the live values. The default of -1 tells a stored 0 from an entry
  // that was never written.
  auto saved = SavedStore();
  EXPECT_EQ(saved->GetInt("gems", -1), 0);
  EXPECT_EQ(saved->GetInt("chapterBought1"), 1);
  EXPECT_EQ(saved->GetInt("hasActiveTimer", -1), 0);
  ASSERT_TRUE(chapters->currentChapter) << "the chapter starts";
  EXPECT_TRUE(Active("Start"));
  OpenList();
  EXPECT_TRUE(Overlay(1, 0)) << "bought";
}

}  // namespace
}  // namespace menus::testing
