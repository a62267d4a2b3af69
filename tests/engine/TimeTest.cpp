/*
 * Checks that game time and the settable clock move by scaled frame time, and that both stand
 * still at scale 0 while frames are still counted.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

using TimeTest = EngineFixture;

TEST_F(TimeTest, GameTimeAdvancesByTheScaledFrameTime) {
  RunFrames(3);
  EXPECT_EQ(engine().time.frameCount, 3u);
  EXPECT_FLOAT_EQ(engine().time.deltaTime, kFrame);
  EXPECT_NEAR(engine().time.time, 3.0 * kFrame, 1e-9);

  engine().time.timeScale = 0.5f;
  RunFrames(2);
  EXPECT_FLOAT_EQ(engine().time.deltaTime, kFrame / 2);
  // Three full frames and two half frames make 3 + 2 * 0.5 = 4 frames of game time.
  EXPECT_NEAR(engine().time.time, 4.0 * kFrame, 1e-9);

  engine().time.timeScale = 0;
  RunFrames(10);
  EXPECT_EQ(engine().time.deltaTime, 0);
  EXPECT_NEAR(engine().time.time, 4.0 * kFrame, 1e-9) << "frames go on, game time stands";
  // 3 + 2 + 10 frames, whatever the scale was.
  EXPECT_EQ(engine().time.frameCount, 15u);
}

TEST_F(TimeTest, SetClockRunsWithGameTimeOnly) {
  LocalClock& clock = engine().clock;
  const int64_t start = TicksFromCivil(2026, 12, 23, 23, 59, 0);
  clock.SetUtc(start, engine().time.time);
  clock.SetFixedOffset(3600);
  EXPECT_TRUE(clock.manual());
  EXPECT_EQ(clock.UtcNow(), start);
  EXPECT_EQ(clock.LocalNow(), start + 3600 * kTicksPerSecond);

  RunSeconds(60);
  // The tolerance is a hundredth of a second, as the minute is summed from many frame steps.
  EXPECT_NEAR(static_cast<double>(clock.UtcNow() - start), 60.0 * kTicksPerSecond, kTicksPerSecond / 100.0);
  engine().time.timeScale = 0;
  int64_t held = clock.UtcNow();
  RunFrames(100);
  EXPECT_EQ(clock.UtcNow(), held);

  clock.Shift(kTicksPerDay);
  // The minute took 23:59 on the 23rd to midnight, which begins the 24th; the shift adds one day.
  EXPECT_EQ(CivilFromTicks(clock.UtcNow()).day, 25);
}

}  // namespace
}  // namespace engine
