/*
 * Checks when sequences, the engine's coroutines, start, resume and end. A Typist component offers
 * one small sequence per behaviour, and each leaves a trace in its fields: text, a step number or
 * the frame it resumed in. Tests start them through StartSequence, run a known number of frames
 * and compare the trace. The expected frame numbers rely on the first step running inside
 * StartSequence and on the frame count going up by one per frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

// Kept and shared by every sequence below: the awaitables hold no state of their own.
const WaitForEndOfFrame kOneFrame;
const WaitForSeconds kOneSecond{1};

class Typist : public Component {
 public:
  static void Describe(TypeBuilder<Typist>& t) { t.Name("SequenceTypist"); }

  std::string text;
  int steps = 0;
  bool disabled = false;
  std::vector<uint64_t> frames;   // frames in which a step resumed
  std::vector<bool> afterRender;  // whether the platform had drawn that frame already
  // Points at a variable that the test's render callback updates. While it is null, afterRender
  // records false.
  const uint64_t* renderedFrame = nullptr;

  // One letter every two frames: the typing effect of a passage.
  Sequence Type(std::string letters) {
    // The letters are taken by value, so the coroutine keeps its own copy; a reference to the
    // caller's temporary would dangle after the first wait.
    for (char letter : letters) {
      text += letter;
      co_await kOneFrame;
      co_await kOneFrame;
    }
  }
  Sequence RecordEndsOfFrames() {
    for (int i = 0; i < 2; ++i) {
      co_await kOneFrame;
      frames.push_back(engine().time.frameCount);
      afterRender.push_back(renderedFrame && *renderedFrame == engine().time.frameCount);
    }
  }
  Sequence WaitOneSecond() {
    co_await kOneSecond;
    frames.push_back(engine().time.frameCount);
  }
  // The flag is read again on later frames, so it must stay alive for as long as the sequence
  // waits.
  Sequence WaitFor(const bool* ready) {
    co_await WaitUntil{[ready] { return *ready; }};
    frames.push_back(engine().time.frameCount);
  }
  Sequence Tick() {
    for (;;) {
      ++steps;
      co_await kOneFrame;
    }
  }
  // The step number shows how far it got: 2 is set after the object is already inactive, and 3
  // would mean that it survived the next wait.
  Sequence SwitchOwnObjectOff() {
    steps = 1;
    co_await kOneFrame;
    gameObject().SetActive(false);
    steps = 2;
    co_await kOneFrame;
    steps = 3;
  }
  // Throws only after a wait, so the exception comes out while the engine resumes the sequence and
  // not inside StartSequence.
  Sequence Fail() {
    steps = 1;
    co_await kOneFrame;
    throw std::runtime_error("the ink ran out");
  }

 protected:
  void OnDisable() override { disabled = true; }
};

class SequenceTest : public EngineFixture {
 protected:
  Typist* MakeTypist(const std::string& name = "Typist") {
    return scene().CreateObject(name)->AddComponent<Typist>();
  }
};

TEST_F(SequenceTest, FirstStepRunsAtOnceThenOneLetterEveryTwoFrames) {
  std::vector<Typist*> typists;
  for (int i = 0; i < 4; ++i) typists.push_back(MakeTypist("Typist" + std::to_string(i)));
  for (Typist* t : typists) t->StartSequence(t->Type("abc"));
  for (Typist* t : typists) EXPECT_EQ(t->text, "a");

  std::vector<size_t> lengths;
  for (int frame = 1; frame <= 6; ++frame) {
    RunFrames(1);
    lengths.push_back(typists[0]->text.size());
  }
  // The first letter is there before frame 1. Frame 1 only ends the first of two waits, frame 2
  // ends the second and adds "b", and frame 4 adds "c".
  EXPECT_EQ(lengths, (std::vector<size_t>{1, 2, 2, 3, 3, 3}));
  for (Typist* t : typists) EXPECT_EQ(t->text, "abc") << "one shared awaitable serves every sequence";
}

TEST_F(SequenceTest, EndOfFrameResumesAfterDrawingTheSameFrameThenTheNextOne) {
  uint64_t renderedFrame = 0;
  engine().render = [&] { renderedFrame = engine().time.frameCount; };
  Typist* typist = MakeTypist();
  typist->renderedFrame = &renderedFrame;
  RunFrames(4);
  // Four frames have passed, so the first of the next three is frame 5. Starting the sequence at
  // the beginning of that frame lets its first wait end in the same frame, after drawing, and the
  // second in frame 6.
  int handler = engine().AddFrameStartHandler([&] {
    if (engine().time.frameCount == 5) typist->StartSequence(typist->RecordEndsOfFrames());
  });
  RunFrames(3);
  engine().RemoveFrameStartHandler(handler);
  EXPECT_EQ(typist->frames, (std::vector<uint64_t>{5, 6}));
  EXPECT_EQ(typist->afterRender, (std::vector<bool>{true, true}));
}

TEST_F(SequenceTest, WaitForSecondsCountsGameTime) {
  struct Case {
    float timeScale;
    uint64_t frame;
  };
  // At 60 frames per second, half speed needs 120 frames for one game second and double speed 30.
  // The 200 frames run below cover the slowest case with room to spare.
  for (Case c : {Case{1, 60}, Case{0.5f, 120}, Case{2, 30}}) {
    SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
    Typist* typist = MakeTypist();
    engine().time.timeScale = c.timeScale;
    // Read between frames, so a wait of 60 frames ends in frame start + 60. The count carries on
    // from case to case.
    uint64_t start = engine().time.frameCount;
    typist->StartSequence(typist->WaitOneSecond());
    RunFrames(200);
    EXPECT_EQ(typist->frames, (std::vector<uint64_t>{start + c.frame}));
    scene().Destroy(&typist->gameObject());
  }
}

TEST_F(SequenceTest, WaitUntilResumesInTheFirstFrameTheConditionHolds) {
  Typist* typist = MakeTypist();
  bool ready = false;
  typist->StartSequence(typist->WaitFor(&ready));
  RunFrames(5);
  EXPECT_TRUE(typist->frames.empty());
  // Set after frame 5, so frame 6 is the first to see it. The two further frames show that the
  // sequence records only once.
  ready = true;
  RunFrames(3);
  EXPECT_EQ(typist->frames, (std::vector<uint64_t>{6}));

  Typist* already = MakeTypist("Already");
  already->StartSequence(already->WaitFor(&ready));
  // No frame runs after the start, so the entry can only come from the first step, made while the
  // count still stood at 8.
  EXPECT_EQ(already->frames, (std::vector<uint64_t>{8})) << "a condition that holds needs no wait";
}

TEST_F(SequenceTest, EndsWhenItsObjectBecomesInactiveOrIsDestroyed) {
  Typist* hidden = MakeTypist("Hidden");
  SequenceHandle hiddenRun = hidden->StartSequence(hidden->Tick());
  Typist* doomed = MakeTypist("Doomed");
  SequenceHandle doomedRun = doomed->StartSequence(doomed->Tick());
  RunFrames(2);
  // One step at the start and one for each of the two frames.
  EXPECT_EQ(hidden->steps, 3);
  EXPECT_TRUE(hiddenRun.Running());

  hidden->gameObject().SetActive(false);
  EXPECT_FALSE(hiddenRun.Running());
  hidden->gameObject().SetActive(true);
  // From here on doomed is checked only through its handle, because the component may no longer
  // exist.
  scene().Destroy(&doomed->gameObject());
  RunFrames(3);
  EXPECT_EQ(hidden->steps, 3) << "reactivation does not bring the sequence back";
  EXPECT_FALSE(doomedRun.Running());
}

TEST_F(SequenceTest, DeactivatingItsOwnObjectEndsItAtItsNextWait) {
  Typist* typist = MakeTypist();
  SequenceHandle run = typist->StartSequence(typist->SwitchOwnObjectOff());
  RunFrames(5);
  // Step 1 ran at the start and step 2 after the first wait. The sequence was the one running when
  // it switched its object off, so it still got as far as its next wait.
  EXPECT_EQ(typist->steps, 2);
  EXPECT_TRUE(typist->disabled);
  EXPECT_FALSE(run.Running());
  typist->gameObject().SetActive(true);
  RunFrames(2);
  EXPECT_EQ(typist->steps, 2);
}

TEST_F(SequenceTest, ThrowingSequenceIsLoggedAndEndsWhileTheOthersGoOn) {
  Typist* typist = MakeTypist();
  SequenceHandle failing = typist->StartSequence(typist->Fail());
  // Runs on the same component as the failing one, so it also shows that an exception ends a
  // single sequence and not its owner's others. Its "y" is due in frame 2, after the throw in
  // frame 1.
  SequenceHandle typing = typist->StartSequence(typist->Type("xy"));
  RunFrames(3);
  EXPECT_TRUE(engine().log.Contains("Sequence failed: the ink ran out"));
  EXPECT_FALSE(failing.Running());
  EXPECT_EQ(typist->text, "xy");
  EXPECT_TRUE(typist->gameObject().activeInHierarchy());
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsLoggedAndRunsNothing) {
  Typist* typist = MakeTypist("Asleep");
  typist->gameObject().SetActive(false);
  SequenceHandle run = typist->StartSequence(typist->Type("abc"));
  EXPECT_FALSE(run.Running());
  // On an active object the first letter would appear during StartSequence, so the missing text
  // shows that not even the first step ran.
  EXPECT_EQ(typist->text, "");
  EXPECT_TRUE(
      engine().log.Contains("Sequence couldn't be started because the object \"Asleep\" is inactive"));
}

}  // namespace
}  // namespace engine
