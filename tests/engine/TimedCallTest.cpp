/*
 * Drives delayed calls on a small component frame by frame and checks in which frame they fire, or
 * that they do not. A call is scheduled by operation name, runs as a method of the component, and
 * is noted with the current frame number in a journal the fixture owns. Tests compare those
 * numbers with the frame in which the call was scheduled. Time scale, deactivation, cancelling and
 * destruction are varied around that same path.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

// Rings are written to a journal outside the component, so they can be counted after it is gone.
struct Rings {
  std::vector<std::string> names;
  // Runs parallel to names: entry i is the frame in which names[i] rang, so the two must be
  // appended together.
  std::vector<uint64_t> frames;
};

class Timer : public Component {
 public:
  // Invoke takes these registered names, so a string passed to it has to match one of them; the
  // type name also appears in the log message for an unknown operation.
  static void Describe(TypeBuilder<Timer>& t) {
    t.Name("TimedCallTimer").Op("Ring", &Timer::Ring).Op("Chime", &Timer::Chime).Op("Again", &Timer::Again);
  }
  Timer() { WantsUpdate(); }

  // Must be set before an operation runs, because Note dereferences it unchecked; MakeTimer does
  // this.
  Rings* rings = nullptr;
  float delayFromUpdate = -1;  // >= 0: schedule Ring from the first Update with this delay
  // The frame in which Update made the call, from which framesLater is counted.
  uint64_t scheduledFrame = 0;

  void Ring() { Note("Ring"); }
  void Chime() { Note("Chime"); }
  // Schedules itself again at once: must wait for the next frame, not spin in this one.
  void Again() {
    Note("Again");
    // The cap ends the chain if calls were to run within one frame: the test would then fail on
    // its frame list instead of hanging.
    if (rings->names.size() < 100) Invoke("Again", 0);
  }

 protected:
  void Update() override {
    if (delayFromUpdate < 0) return;
    Invoke("Ring", delayFromUpdate);
    scheduledFrame = engine().time.frameCount;
    // Back to the idle value, so one setting schedules one call.
    delayFromUpdate = -1;
  }

 private:
  void Note(const char* name) {
    rings->names.push_back(name);
    rings->frames.push_back(engine().time.frameCount);
  }
};

class TimedCallTest : public EngineFixture {
 protected:
  Timer* MakeTimer(const std::string& name = "Timer") {
    Timer* timer = scene().CreateObject(name)->AddComponent<Timer>();
    timer->rings = &rings;
    return timer;
  }
  Rings rings;
};

struct DelayCase {
  float delay;
  bool fromUpdate;  // scheduled inside a frame rather than between frames
  // 0 means the same frame, which is expected just for a zero delay set from Update. Between
  // frames the earliest chance is the next frame, hence 1 for the same delay.
  uint64_t framesLater;
};

TEST_F(TimedCallTest, FiresInTheFirstFrameWhoseGameTimeReachesTheDelay) {
  // At 60 frames a second a delay of 0.5 needs 30 frames and 2.5 needs 150.
  const DelayCase cases[] = {
      {0, false, 1}, {1.0f / 60, false, 1}, {0.5f, false, 30}, {1, false, 60},    {1.5f, false, 90},
      {0, true, 0},  {1.0f / 60, true, 1},  {1, true, 60},     {2.5f, true, 150},
  };
  for (const DelayCase& c : cases) {
    SCOPED_TRACE("delay " + std::to_string(c.delay) + (c.fromUpdate ? " from Update" : " between frames"));
    rings = {};
    Timer* timer = MakeTimer();
    RunFrames(1);  // started, so that scheduling from Update happens in a later frame
    uint64_t scheduled = engine().time.frameCount;
    if (c.fromUpdate) {
      timer->delayFromUpdate = c.delay;
      RunFrames(1);
      // The component notes the frame itself, since Update runs inside RunFrames, after the count
      // read above.
      scheduled = timer->scheduledFrame;
    } else {
      timer->Invoke("Ring", c.delay);
    }
    // 200 frames leave room beyond the longest case of 150, and the bound ends the loop if the
    // call never comes.
    for (int i = 0; i < 200 && rings.frames.empty(); ++i) RunFrames(1);
    ASSERT_EQ(rings.frames.size(), 1u);
    EXPECT_EQ(rings.frames[0] - scheduled, c.framesLater);
    // Removes this timer before the next case makes its own under the same name.
    scene().Destroy(&timer->gameObject());
    RunFrames(1);
  }
}

TEST_F(TimedCallTest, CancelByNameOrAllAndIsInvokingFollowThePendingCalls) {
  Timer* timer = MakeTimer();
  timer->Invoke("Ring", 1);
  timer->Invoke("Chime", 1);
  EXPECT_TRUE(timer->IsInvoking("Ring"));
  EXPECT_TRUE(timer->IsInvoking("Chime"));
  timer->CancelInvoke("Ring");
  EXPECT_FALSE(timer->IsInvoking("Ring"));
  EXPECT_TRUE(timer->IsInvoking("Chime"));
  RunSeconds(1);
  EXPECT_EQ(rings.names, (std::vector<std::string>{"Chime"}));
  EXPECT_FALSE(timer->IsInvoking("Chime")) << "a call that fired is no longer pending";

  timer->Invoke("Ring", 0.5f);
  timer->Invoke("Chime", 0.5f);
  timer->CancelInvoke();
  EXPECT_FALSE(timer->IsInvoking("Ring"));
  EXPECT_FALSE(timer->IsInvoking("Chime"));
  RunSeconds(1);
  // Still the one Chime from before: both cancelled calls were due after half a second and a full
  // second has passed.
  EXPECT_EQ(rings.names.size(), 1u);

  timer->Invoke("Ring", 0.5f);
  timer->CancelInvoke("Ring");
  timer->Invoke("Ring", 0.5f);
  EXPECT_TRUE(timer->IsInvoking("Ring")) << "a cancel does not reach calls scheduled after it";
  RunSeconds(0.5);
  EXPECT_EQ(rings.names.back(), "Ring");
}

TEST_F(TimedCallTest, SurvivesDeactivationAndDiesWithDestruction) {
  Timer* sleeping = MakeTimer("Sleeping");
  sleeping->Invoke("Ring", 0.5f);
  sleeping->gameObject().SetActive(false);
  EXPECT_TRUE(sleeping->IsInvoking("Ring"));
  RunSeconds(0.5);
  EXPECT_EQ(rings.names, (std::vector<std::string>{"Ring"})) << "fires on the inactive object";

  Timer* doomed = MakeTimer("Doomed");
  doomed->Invoke("Chime", 0.5f);
  scene().Destroy(&doomed->gameObject());
  RunSeconds(1);
  EXPECT_EQ(rings.names, (std::vector<std::string>{"Ring"}));
}

TEST_F(TimedCallTest, UnknownOperationIsLoggedAndNothingIsScheduled) {
  Timer* timer = MakeTimer();
  timer->Invoke("Nope", 0);
  EXPECT_TRUE(engine().log.Contains("Invoke: TimedCallTimer has no operation \"Nope\""));
  EXPECT_EQ(scene().PendingTimedCalls(), 0u);
  EXPECT_FALSE(timer->IsInvoking("Nope"));
}

TEST_F(TimedCallTest, CallThatSchedulesItselfWithNoDelayFiresOncePerFrame) {
  Timer* timer = MakeTimer();
  timer->Invoke("Again", 0);
  RunFrames(3);
  // Scheduled before the first frame, it fires in frame 1, and each repeat waits for the next
  // frame.
  EXPECT_EQ(rings.frames, (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(TimedCallTest, StandingGameTimeHoldsTimedCalls) {
  Timer* timer = MakeTimer();
  timer->Invoke("Ring", 0.5f);
  engine().time.timeScale = 0;
  RunFrames(300);
  EXPECT_TRUE(rings.names.empty());
  EXPECT_TRUE(timer->IsInvoking("Ring"));
  engine().time.timeScale = 1;
  RunSeconds(0.5);
  // 300 frames at scale 0 add nothing to game time, then 0.5 seconds take 30 more: 300 + 30 = 330.
  EXPECT_EQ(rings.frames, (std::vector<uint64_t>{330}));
}

}  // namespace
}  // namespace engine
