/*
 * Turns tick counts into calendar fields and back, and tells the current UTC instant and its zone
 * offset. LocalClock has two separate switches: time follows the system clock until SetUtc or
 * Shift ties it to game time, and offsets follow the system zone until SetFixedOffset or
 * AddOffsetChange puts stored values in its place. The calendar functions keep no state and know
 * no zones, so a local date needs the offset added to the ticks first.
 */
#include "engine/Clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace engine {

namespace {

// Days since 0001-01-01 for a proleptic Gregorian date (Howard Hinnant's algorithm, shifted to year 1).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years run from March here, so the leap day falls at the end and January and February count to
  // the year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468
  // gives 0.
  const int64_t daysSinceUnix = era * 146097 + static_cast<int64_t>(doe) - 719468;
  return daysSinceUnix + kUnixEpochTicks / kTicksPerDay;
}

}  // namespace

int64_t TicksFromCivil(int year, int month, int day, int hour, int minute, int second) {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * kTicksPerDay +
         (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond;
}

CivilTime CivilFromTicks(int64_t ticks) {
  int64_t days = ticks / kTicksPerDay;
  int64_t rest = ticks % kTicksPerDay;
  // Division truncates towards zero, so ticks before year 1 borrow a day: -1 becomes day -1 with a
  // remainder one tick short of a full day.
  if (rest < 0) {
    rest += kTicksPerDay;
    --days;
  }
  int64_t z = days - kUnixEpochTicks / kTicksPerDay + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days passed so far, so that dividing by 365 gives the year. Day 1460 is a
  // 29 February: (1460 - 1) / 365 keeps it in year 3 instead of opening year 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  CivilTime c;
  c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  c.year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (c.month <= 2));
  int64_t seconds = rest / kTicksPerSecond;
  c.hour = static_cast<int>(seconds / 3600);
  c.minute = static_cast<int>(seconds / 60 % 60);
  c.second = static_cast<int>(seconds % 60);
  c.weekday = static_cast<int>(((days % 7) + 7 + 1) % 7);  // 0001-01-01 was a Monday
  return c;
}

const char* WeekdayName(int weekday) {
  static const char* const kNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  return kNames[((weekday % 7) + 7) % 7];
}

bool ParseIsoTicks(const std::string& text, int64_t& ticks) {
  // The whole text must have the shape: "2026-12-23 10:00" or "2026-12-23junk" is no date.
  constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
  // Date alone, with minutes, or with seconds; this also keeps the index into kShape within its 19
  // characters.
  if (text.size() != 10 && text.size() != 16 && text.size() != kShape.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
  }
  auto number = [&](size_t at, size_t length) {
    int value = 0;
    for (size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  int y = number(0, 4), mo = number(5, 2), d = number(8, 2);
  int h = text.size() > 10 ? number(11, 2) : 0, mi = text.size() > 10 ? number(14, 2) : 0;
  int s = text.size() > 16 ? number(17, 2) : 0;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return false;
  // 2026-02-30 turns into 2 March, whose day 2 differs from 30. By then ticks is already written,
  // so callers must go by the return value.
  ticks = TicksFromCivil(y, mo, d, h, mi, s);
  return CivilFromTicks(ticks).day == d;  // rejects 2026-02-30
}

std::string FormatIsoTicks(int64_t ticks) {
  CivilTime c = CivilFromTicks(ticks);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                c.second);
  return buffer;
}

LocalClock::LocalClock() = default;

int64_t LocalClock::UtcNow() const {
  if (manual_) {
    double elapsed = gameTime_ - manualBaseGameTime_;
    return manualUtc_ + static_cast<int64_t>(elapsed * kTicksPerSecond);
  }
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::microseconds>(now).count() * 10;
}

int64_t LocalClock::OffsetSecondsAt(int64_t utcTicks) const {
  if (systemZone_) {
    std::time_t t = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
  }
  int64_t offset = fixedOffset_;
  // The list is sorted by instant, so the last change that has begun wins; before the first one
  // fixedOffset_ holds.
  for (const auto& change : changes_)
    if (utcTicks >= change.fromUtc) offset = change.seconds;
  return offset;
}

void LocalClock::SetUtc(int64_t utcTicks, double gameTimeNow) {
  manual_ = true;
  manualUtc_ = utcTicks;
  manualBaseGameTime_ = gameTimeNow;
  gameTime_ = gameTimeNow;
}

void LocalClock::Shift(int64_t ticks) {
  // The current time must be captured first, since manualUtc_ means nothing while the clock
  // follows the system.
  if (!manual_) SetUtc(UtcNow(), gameTime_);
  manualUtc_ += ticks;
}

void LocalClock::SetFixedOffset(int64_t seconds) {
  systemZone_ = false;
  fixedOffset_ = seconds;
  changes_.clear();
}

void LocalClock::AddOffsetChange(int64_t fromUtcTicks, int64_t seconds) {
  if (systemZone_) {
    // Must be read before systemZone_ is cleared, while the system still answers. This offset then
    // holds for all instants before the first change.
    int64_t current = OffsetSecondsAt(fromUtcTicks);
    systemZone_ = false;
    fixedOffset_ = current;
  }
  changes_.push_back({fromUtcTicks, seconds});
  std::sort(changes_.begin(), changes_.end(), [](auto& a, auto& b) { return a.fromUtc < b.fromUtc; });
}

}  // namespace engine
