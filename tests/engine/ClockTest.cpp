/*
 * Checks calendar arithmetic on ticks, strict ISO text and the offset a local clock applies at a
 * given instant. A table of known days ties ticks to a count of days from the first day of year 1,
 * in both directions. The other tests build on that: accepted text must format back to its full
 * form, and offset changes are placed with TicksFromCivil and read back as formatted local time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Clock.h"

namespace engine {
namespace {

struct Day {
  int year, month, day, hour, minute, second;
  const char* weekday;
  // Whole days since 0001-01-01, itself day 0 and a Monday. Weekday numbers start at Sunday as 0,
  // so they match (days + 1) % 7: for 1970-01-01, 719163 % 7 is 4, a Thursday.
  int64_t daysSinceYearOne;
};

TEST(ClockTest, TicksAndCivilTimeConvertBothWays) {
  const Day days[] = {
      {1, 1, 1, 0, 0, 0, "Monday", 0},
      {1970, 1, 1, 0, 0, 0, "Thursday", 719162},
      {1600, 2, 29, 12, 0, 0, "Tuesday", 584081},  // every 400 years a leap day
      {1900, 2, 28, 23, 59, 59, "Wednesday", 693653},
      {1900, 3, 1, 0, 0, 0, "Thursday", 693654},  // 1900 has no leap day
      {2000, 2, 29, 6, 30, 0, "Tuesday", 730178},
      {2024, 2, 29, 0, 0, 1, "Thursday", 738944},
      {2026, 12, 23, 10, 0, 0, "Wednesday", 739972},
      {9999, 12, 31, 23, 59, 59, "Friday", 3652058},
  };
  for (const Day& d : days) {
    SCOPED_TRACE(std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day));
    int64_t ticks = TicksFromCivil(d.year, d.month, d.day, d.hour, d.minute, d.second);
    // Integer division drops the time of day: 1900-02-28 at 23:59:59 still gives 693653, and the
    // next midnight gives 693654.
    EXPECT_EQ(ticks / kTicksPerDay, d.daysSinceYearOne);
    CivilTime c = CivilFromTicks(ticks);
    EXPECT_EQ(c.year, d.year);
    EXPECT_EQ(c.month, d.month);
    EXPECT_EQ(c.day, d.day);
    EXPECT_EQ(c.hour, d.hour);
    EXPECT_EQ(c.minute, d.minute);
    EXPECT_EQ(c.second, d.second);
    EXPECT_STREQ(WeekdayName(c.weekday), d.weekday);
  }
  EXPECT_EQ(TicksFromCivil(1970, 1, 1), kUnixEpochTicks);
  EXPECT_EQ(CivilFromTicks(kTicksPerDay - 1).second, 59) << "the last tick of a day is still that day";
  EXPECT_EQ(CivilFromTicks(kTicksPerDay - 1).day, 1);
  EXPECT_STREQ(WeekdayName(0), "Sunday");
  EXPECT_STREQ(WeekdayName(6), "Saturday");
  // Numbers outside 0 to 6 wrap in both directions; a bare C++ remainder would leave -1 negative.
  EXPECT_STREQ(WeekdayName(7), "Sunday");
  EXPECT_STREQ(WeekdayName(-1), "Saturday");
}

TEST(ClockTest, IsoTextParsesOnlyRealDates) {
  const char* const good[] = {"2026-12-23T10:00:00", "2026-12-23T10:00",    "2026-12-23",
                              "2024-02-29T23:59:59", "0001-01-01T00:00:00", "9999-12-31T23:59:59"};
  for (const char* text : good) {
    int64_t ticks = 0;
    EXPECT_TRUE(ParseIsoTicks(text, ticks)) << text;
    std::string full = text;
    // The order of these two steps matters: a bare date of 10 characters grows to 16 here and then
    // gets its seconds from the next line too.
    if (full.size() == 10) full += "T00:00";
    if (full.size() == 16) full += ":00";
    EXPECT_EQ(FormatIsoTicks(ticks), full);
  }
  const char* const bad[] = {
      "",
      "tomorrow",
      "2026-02-30",
      "2025-02-29",
      "1900-02-29",
      "2026-13-01",
      "2026-00-10",
      "2026-12-00",
      "0000-12-31",
      "2026-12-23T24:00",
      "2026-12-23T10:60",
      "2026-12-23T10:00:60",
      "2026-12-23T10",
      "2026-12-23T10:00:00Z",
      "2026-12-23 10:00",
      "2026-12-23junk",
      "2026-12-23T10:00junk",
      "2026-12-23T-1:00",
      " 2026-12-23",
      "2026-1-5",
  };
  for (const char* text : bad) {
    int64_t ticks = 0;
    EXPECT_FALSE(ParseIsoTicks(text, ticks)) << '"' << text << '"';
  }
}

TEST(ClockTest, OffsetChangesAtTheInstantItIsSetFor) {
  LocalClock clock;
  const int64_t spring = TicksFromCivil(2026, 3, 29, 1, 0, 0);
  const int64_t autumn = TicksFromCivil(2026, 10, 25, 1, 0, 0);
  const int64_t move = TicksFromCivil(2027, 1, 10, 8, 0, 0);
  // This has to come before the changes are added, since setting a fixed offset discards them.
  clock.SetFixedOffset(3600);
  clock.AddOffsetChange(autumn, 3600);  // added out of order on purpose
  clock.AddOffsetChange(spring, 7200);
  clock.AddOffsetChange(move, -5 * 3600);
  struct Case {
    int64_t utc;
    int64_t offset;
  };
  // Each change is tried one tick before and exactly at its instant, so an off-by-one in the
  // comparison shows up. The last one holds with no end.
  const Case cases[] = {
      {spring - 1, 3600},
      {spring, 7200},
      {autumn - 1, 7200},
      {autumn, 3600},
      {move - 1, 3600},
      {move, -18000},
      {move + 100 * kTicksPerDay, -18000},
  };
  for (const Case& c : cases) EXPECT_EQ(clock.OffsetSecondsAt(c.utc), c.offset) << FormatIsoTicks(c.utc);

  // 00:59:59 UTC plus 3600 seconds reads 01:59:59. One second later it is 01:00:00 UTC, where 7200
  // applies, so local time jumps to 03:00:00.
  clock.SetUtc(spring - kTicksPerSecond, 0);
  EXPECT_EQ(FormatIsoTicks(clock.LocalNow()), "2026-03-29T01:59:59");
  clock.AdvanceGameTime(1);
  EXPECT_EQ(FormatIsoTicks(clock.LocalNow()), "2026-03-29T03:00:00") << "the hour skipped in spring";

  clock.SetFixedOffset(0);
  EXPECT_EQ(clock.OffsetSecondsAt(move), 0) << "a fixed offset drops the changes";
}

}  // namespace
}  // namespace engine
