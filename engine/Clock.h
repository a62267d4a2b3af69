// Date and time: the local clock of the device, with the UTC offset its time zone has at any instant.
// Instants are ticks: units of 100 ns since 0001-01-01 00:00:00, the form the unlock times are stored in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// Ticks at 1970-01-01 00:00:00.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

struct CivilTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int weekday = 1;  // 0 Sunday .. 6 Saturday
};

CivilTime CivilFromTicks(int64_t ticks);
int64_t TicksFromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
const char* WeekdayName(int weekday);  // "Sunday" .. "Saturday"
// "2026-12-23T10:00:00" (seconds optional); false when the text is no such date.
bool ParseIsoTicks(const std::string& text, int64_t& ticks);
std::string FormatIsoTicks(int64_t ticks);

class LocalClock {
 public:
  // The system clock and time zone.
  LocalClock();

  int64_t UtcNow() const;
  int64_t LocalNow() const { return UtcNow() + OffsetSecondsAt(UtcNow()) * kTicksPerSecond; }
  // The UTC offset the device's time zone has at a UTC instant, in seconds.
  int64_t OffsetSecondsAt(int64_t utcTicks) const;

  // --- settable clock, for headless runs and tests ---
  // From now on UTC time starts at `utcTicks` and advances with game time only.
  void SetUtc(int64_t utcTicks, double gameTimeNow);
  // Moves the clock; a clock still on the system time is set first, from now on following game time.
  void Shift(int64_t ticks);
  // A fixed offset for every instant, dropping any zone rules.
  void SetFixedOffset(int64_t seconds);
  // An offset change at a UTC instant (a daylight-saving switch or a move to another zone).
  void AddOffsetChange(int64_t fromUtcTicks, int64_t seconds);
  void AdvanceGameTime(double gameTime) { gameTime_ = gameTime; }
  bool manual() const { return manual_; }

 private:
  struct OffsetChange {
    int64_t fromUtc;
    int64_t seconds;
  };
  bool manual_ = false;
  bool systemZone_ = true;
  int64_t manualUtc_ = 0;
  double manualBaseGameTime_ = 0;
  double gameTime_ = 0;
  int64_t fixedOffset_ = 0;
  std::vector<OffsetChange> changes_;
};

}  // namespace engine
