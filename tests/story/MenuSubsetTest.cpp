// The parts of the main menu the story leans on: the story screen's reward-video control, the gem balance and
// the unlock instant of a chapter's wait.
#include <functional>

#include "tests/story/PlayerFixture.h"

namespace story::testing {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

// Adds shared readings of the video control, a step between passages and the expected stored form
// of an instant.
class MenuSubsetTest : public PlayerFixture {
 protected:
  bool ControlShown() const { return IsShown(menu->videoButtonGO); }
  float Fill() const { return menu->watchVideoButton->fillAmount; }
  // Shows a passage, as the story moves on to it.
  void Pass(const std::string& name) {
    // The old passage is switched off first, so that the two are not active together; there may be
    // no current passage yet, hence the null check.
    if (PassagScript* current = ChapterScript::currentPassage.get()) current->gameObject().SetActive(false);
    Show(name);
  }
  // Builds the expected text without the encoder: UTC ticks with bit 63 set, printed as a signed
  // decimal. That bit makes the number negative, so the text begins with a minus sign.
  static std::string LocalInstantText(int64_t utcTicks) {
    return std::to_string(static_cast<int64_t>(static_cast<uint64_t>(utcTicks) | (uint64_t{1} << 63)));
  }
};

// Counted from start, the control fills for about 1 s, stays full until about 6 s, empties until
// about 7 s and hides. After the 5 s rest it may return at about 12 s, so the checks sit just
// before and after these moments.
TEST_F(MenuSubsetTest, TheVideoControlFillsStaysEmptiesAndRestsBeforeItMayReturn) {
  menu->gameMenu->SetActive(true);  // the control sits on the story screen
  OpenChapterCopy();
  Pass("Tea");
  EXPECT_FALSE(ControlShown()) << "no video: the host is asked instead";
  EXPECT_THAT(HostCalls(), Contains("ImaLiVideoReward(\"\")"));

  host::AdManager::isVideoAvailable = true;
  RunUntil(5.1);  // past the rest that began with the menu's start
  // Drops the call made while no video was ready, so the empty list below shows that offering the
  // control asks the host for nothing.
  bridge.Clear();
  const double start = Now();
  Pass("Walk");
  EXPECT_TRUE(ControlShown());
  EXPECT_THAT(HostCalls(), IsEmpty());
  RunUntil(start + 0.5);
  EXPECT_GT(Fill(), 0.4f);
  EXPECT_LT(Fill(), 0.6f);
  RunUntil(start + 1.1);
  EXPECT_EQ(Fill(), 1);
  // A change of passage while the control is up must not restart its run: the next checks still
  // count from start.
  Pass("Tea");
  RunUntil(start + 5.9);
  EXPECT_TRUE(ControlShown());
  EXPECT_EQ(Fill(), 1);
  RunUntil(start + 6.5);
  EXPECT_TRUE(ControlShown());
  EXPECT_GT(Fill(), 0.3f);
  EXPECT_LT(Fill(), 0.7f);
  RunUntil(start + 7.1);
  EXPECT_FALSE(ControlShown());
  EXPECT_EQ(Fill(), 0);

  RunUntil(start + 11.9);
  Pass("Walk");
  EXPECT_FALSE(ControlShown()) << "resting for 5 s after it was hidden";
  RunUntil(start + 12.2);
  menu->videoFinished->SetActive(true);
  Pass("Tea");
  EXPECT_FALSE(ControlShown()) << "not while the video-finished popup is open";
  menu->videoFinished->SetActive(false);
  Pass("Walk");
  EXPECT_TRUE(ControlShown());
}

// The argument is the amount spent: 5 - 3 leaves 2, and the total, the shown text and the saved
// value must agree.
TEST_F(MenuSubsetTest, RefreshGemDisplayWritesAndSavesTheBalance) {
  EXPECT_EQ(MainMenuScript::totalGems, 5) << "a first start";
  EXPECT_EQ(SavedStore()->GetInt("gems"), 5);
  EXPECT_EQ(menu->gemDisplay->text, "5");

  menu->RefreshGemDisplay(3);
  EXPECT_EQ(MainMenuScript::totalGems, 2);
  EXPECT_EQ(menu->gemDisplay->text, "2");
  EXPECT_EQ(SavedStore()->GetInt("gems"), 2);
  EXPECT_THAT(HostCalls(), Contains("ImaLiVideoReward(\"\")"));

  MainMenuScript::totalGems += 4;  // an award adds first, then refreshes
  menu->RefreshGemDisplay(0);
  EXPECT_EQ(menu->gemDisplay->text, "6");
  EXPECT_EQ(SavedStore()->GetInt("gems"), 6);
}

TEST_F(MenuSubsetTest, AnUnlockInstantIsWrittenOnceInTheLocalFormat) {
  // 22:00 on the device (UTC+2) on Saturday: the chapter opens at 03:00 on Sunday.
  menu->SetChapterUnlockTime(1);
  const std::string instant = store().GetString("chapterUnlockTime1");
  // 22:00 at UTC+2 is 20:00 UTC, so the five-hour wait ends at 01:00 UTC. The stored ticks are
  // UTC, while the weekday and hour keys hold local time.
  EXPECT_EQ(instant, LocalInstantText(engine::TicksFromCivil(2026, 3, 15, 1, 0, 0)));
  EXPECT_EQ(instant[0], '-');
  auto saved = SavedStore();
  EXPECT_EQ(saved->GetString("chapterUnlockTime1"), instant);
  EXPECT_EQ(saved->GetString("dayUnlock"), "Sunday");
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(saved->GetInt("hourUnlock", -1), 3);
  EXPECT_EQ(saved->GetInt("minuteUnlock", -1), 0);
  EXPECT_EQ(saved->GetInt("secondUnlock", -1), 0);
  EXPECT_EQ(saved->GetInt("hasActiveTimer"), 1);

  // It is now 23:00:17, so a second write for chapter 1 would store 04:00:17 and raise the cleared
  // timer flag again.
  engine().clock.Shift(kHour + 17 * engine::kTicksPerSecond);
  store().SetInt("hasActiveTimer", 0);
  menu->SetChapterUnlockTime(1);
  EXPECT_EQ(store().GetString("chapterUnlockTime1"), instant) << "set once, never moved";
  EXPECT_EQ(store().GetInt("hourUnlock"), 3);
  EXPECT_EQ(store().GetInt("hasActiveTimer"), 0);

  // Chapter 2 gets its own instant but overwrites the weekday and time keys, which carry no
  // chapter number: 23:00:17 plus five hours is 04:00:17.
  menu->SetChapterUnlockTime(2);
  EXPECT_EQ(store().GetString("dayUnlock"), "Sunday");
  EXPECT_EQ(store().GetInt("hourUnlock"), 4);
  EXPECT_EQ(store().GetInt("secondUnlock"), 17);
}

// Decoding adds the offset that the clock's present rules give for the stored UTC instant: 01:00
// UTC reads 03:00 at UTC+2 and 20:00 the evening before at UTC-5.
TEST_F(MenuSubsetTest, TheInstantIsLocalTimeAgainUnderTheZoneRulesInForceWhenItIsRead) {
  menu->SetChapterUnlockTime(1);
  const std::string instant = store().GetString("chapterUnlockTime1");
  const int64_t unlockUtc = engine::TicksFromCivil(2026, 3, 15, 1, 0, 0);
  struct Case {
    std::string what;
    std::function<void(engine::LocalClock&)> zone;
    int64_t offsetHours;
  };
  const std::vector<Case> cases = {
      {"the same zone", [](engine::LocalClock& clock) { clock.SetFixedOffset(kTwoHoursAhead); }, 2},
      {"moved west", [](engine::LocalClock& clock) { clock.SetFixedOffset(-5 * 3600); }, -5},
      {"a switch before the instant",
       [&](engine::LocalClock& clock) {
         clock.SetFixedOffset(kTwoHoursAhead);
         // UTC+3 already holds at the unlock instant, so it reads 04:00; in the next case the
         // switch comes too late to count.
         clock.AddOffsetChange(unlockUtc - kHour, 3 * 3600);
       },
       3},
      {"a switch after the instant",
       [&](engine::LocalClock& clock) {
         clock.SetFixedOffset(kTwoHoursAhead);
         clock.AddOffsetChange(unlockUtc + kHour, 3 * 3600);
       },
       2},
  };
  for (const Case& c : cases) {
    c.zone(engine().clock);
    int64_t local = 0;
    ASSERT_TRUE(MainMenuScript::DecodeLocalInstant(instant, local)) << c.what;
    EXPECT_EQ(local, unlockUtc + c.offsetHours * kHour) << c.what;
  }

  // The oldest and latest instants a device can show survive too; damaged texts are refused.
  engine().clock.SetFixedOffset(kTwoHoursAhead);
  for (int64_t local : {int64_t{0}, engine::TicksFromCivil(9999, 12, 31, 23, 0, 0)}) {
    int64_t back = -1;
    ASSERT_TRUE(
        MainMenuScript::DecodeLocalInstant(MainMenuScript::EncodeLocalInstant(local, kTwoHoursAhead), back));
    EXPECT_EQ(back, local);
  }
  // Before 0001-01-01 00:00 UTC the ticks wrap into the top of the 62 bits.
  EXPECT_EQ(MainMenuScript::EncodeLocalInstant(0, kTwoHoursAhead),
            LocalInstantText((int64_t{1} << 62) - 2 * kHour));
  // The last text is too large for 64 bits. A refusal must leave the caller's variable alone,
  // hence the 42.
  for (const char* damaged : {"", "soon", "-12x", "99999999999999999999"}) {
    int64_t untouched = 42;
    EXPECT_FALSE(MainMenuScript::DecodeLocalInstant(damaged, untouched)) << damaged;
    EXPECT_EQ(untouched, 42);
  }
}

}  // namespace
}  // namespace story::testing
