// A text passage types its line letter by letter and takes taps: the first completes the line, the next goes
// on.
#include "tests/story/PlayerFixture.h"

namespace story::testing {
namespace {

using ::testing::ElementsAre;

class PlayerTypingTest : public PlayerFixture {};

// Cuts by code point, so the first letter of "Ça va" is the whole "Ç" and not half of its two
// bytes. An n beyond the end gives the whole text.
std::string FirstLetters(const std::string& text, size_t n) {
  std::u32string letters = localisation::DecodeUtf8(text);
  return localisation::EncodeUtf8(std::u32string_view(letters).substr(0, n));
}

TEST_F(PlayerTypingTest, OneLetterEveryTwoFramesWhateverTheFrameTimeWhileTheSpeakerTalks) {
  struct Case {
    std::string text;
    float frame;
  };
  // The last case makes frames three times as long, yet the same number of frames must do: typing
  // counts frames, not time.
  const std::vector<Case> cases = {
      {"Hi there", kFrame},
      {"A", kFrame},
      {"Ça va, Émilie?", kFrame},  // letters, not bytes
      {"Hi there", 1.0f / 20},
  };
  OpenChapterCopy();
  stage->ActivateItem("Emily");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.frame) + " s a frame");
    const size_t n = localisation::DecodeUtf8(c.text).size();
    // Set before the passage is shown, because showing it already types the first letter.
    Script("Hello")->text = c.text;
    Show("Hello");
    EXPECT_EQ(Shown("Hello"), FirstLetters(c.text, 1)) << "the first letter at once, no tap needed";
    EXPECT_EQ(Pose("Emily").currentState(), "HAPPY");
    EXPECT_TRUE(Pose("Emily").GetBool("isTalking"));
    if (n > 1) {
      // Letter k is due 2 * (k - 1) frames after the first. "Hi there" has 8 letters, so after 13
      // frames 7 are shown and the next frame brings the last. A single letter skips this, as the
      // count would be -1.
      RunFrames(static_cast<int>(2 * (n - 1)) - 1, c.frame);
      EXPECT_EQ(Shown("Hello"), FirstLetters(c.text, n - 1));
    }
    RunFrames(1, c.frame);
    EXPECT_EQ(Shown("Hello"), c.text);
    RunFrames(2, c.frame);
    EXPECT_FALSE(Script("Hello")->animateText);
    EXPECT_EQ(Pose("Emily").currentState(), "IDDLEHAPPY") << "the idle pose of the mood once typed";
    EXPECT_FALSE(Pose("Emily").GetBool("isTalking"));
    // Hidden again so that the next case's Show starts the passage afresh.
    Hide("Hello");
  }
}

TEST_F(PlayerTypingTest, AnArabicLineGrowsFromTheRightAndShowsTheArabicSpeakerName) {
  stage->SwapNameset("local_ar");
  ASSERT_TRUE(PassagScript::isArabic);
  OpenChapterCopy();
  // Latin letters make the direction plain: the line shows its end first, "c", then "bc", then
  // "abc".
  Script("Hello")->text = "abc";
  Show("Hello");
  EXPECT_EQ(Shown("Hello"), "c");
  RunFrames(2);
  EXPECT_EQ(Shown("Hello"), "bc");
  RunFrames(2);
  EXPECT_EQ(Shown("Hello"), "abc");
  EXPECT_EQ(Script("Hello")->charNameDisplay->text, kArabicNames.Lucy);
  EXPECT_EQ(Script("Hello")->charName, "Emily") << "the record keeps the default name";
  Script("Hello")->gameObject().SetActive(false);
  Show("Hello");
  EXPECT_TRUE(Script("Hello")->myChar) << "shown again, the speaker is still found on stage";
  EXPECT_EQ(Script("Hello")->charNameDisplay->text, kArabicNames.Lucy);
}

TEST_F(PlayerTypingTest, ATapCompletesTheLineWithAClickAndTheNextGoesOn) {
  OpenChapterCopy();
  stage->ActivateItem("Emily");
  Lines order;
  // The two listeners note each other's state at the handover. The next passage starts while the
  // old one is still active, and the old one ends only after that.
  Script("Ask")->OnStartEvent.AddListener([&] {
    order.push_back(std::string("Ask starts, Hello ") + (Active("Hello") ? "active" : "inactive"));
  });
  Script("Hello")->OnDisableEvent.AddListener(
      [&] { order.push_back(std::string("Hello ends, Ask ") + (Active("Ask") ? "active" : "inactive")); });
  Show("Hello");
  // After three frames only "Hi" is typed, so the tap falls in the middle of the line.
  RunFrames(3);
  ClearRecords();

  Tap();
  EXPECT_EQ(Shown("Hello"), "Hi there");
  EXPECT_FALSE(Script("Hello")->animateText);
  EXPECT_THAT(Effects(), ElementsAre("oneshot textClickSound"));
  EXPECT_TRUE(Active("Hello"));
  EXPECT_FALSE(Active("Ask"));
  // Long enough for three more letters, had the typing gone on after the tap.
  RunFrames(6);
  EXPECT_EQ(Shown("Hello"), "Hi there") << "the typing ended with the tap";
  EXPECT_EQ(Pose("Emily").currentState(), "IDDLEHAPPY");

  Tap();
  EXPECT_TRUE(Active("Ask"));
  EXPECT_FALSE(Active("Hello"));
  EXPECT_EQ(ChapterScript::currentPassage.get(), Script("Ask"));
  EXPECT_THAT(Effects(), ElementsAre("oneshot textClickSound", "oneshot textClickSound"));
  EXPECT_THAT(order, ElementsAre("Ask starts, Hello active", "Hello ends, Ask active"));
}

TEST_F(PlayerTypingTest, TapsAtTheTopFifthOrUnderAnOverlayDoNothingDuringOrAfterTyping) {
  struct Case {
    std::string what;
    float y;
    engine::GameObject* overlay;
  };
  // 0.8 of 1920 is 1536. The limit itself is already out of bounds, while 1535, tried at the end,
  // counts.
  const float limit = 0.8f * kScreenHeight;
  const std::vector<Case> cases = {
      {"at the limit", limit, nullptr},
      {"near the top", kScreenHeight - 1.0f, nullptr},
      {"shop", 200, menu->shopPanel.get()},
      {"video finished", 200, menu->videoFinished.get()},
      {"video not finished", 200, menu->videoNotFinished.get()},
      {"ask to watch a video", 200, menu->askToWatchVideo.get()},
      {"drop-down menu", 200, menu->dropdownMenu.get()},
      {"change room", 200, changeRoom},
  };
  OpenChapterCopy();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Show("Hello");
    RunFrames(1);
    if (c.overlay) c.overlay->SetActive(true);
    Tap(c.y);
    EXPECT_TRUE(Script("Hello")->animateText);
    EXPECT_NE(Shown("Hello"), "Hi there");
    // More than the 14 frames the line needs in all. An open overlay blocks taps but does not hold
    // up the typing, so the line completes beneath it.
    RunFrames(20);
    ASSERT_EQ(Shown("Hello"), "Hi there");
    Tap(c.y);
    EXPECT_TRUE(Active("Hello"));
    EXPECT_FALSE(Active("Ask"));
    if (c.overlay) c.overlay->SetActive(false);
    Hide("Hello");
  }
  // Checked once for all cases: a tap that is ignored makes no click either.
  EXPECT_TRUE(Effects().empty());

  Show("Hello");
  RunFrames(1);
  Tap(limit - 1);
  EXPECT_EQ(Shown("Hello"), "Hi there") << "just below the limit a tap counts";
  Tap(limit - 1);
  EXPECT_TRUE(Active("Ask"));
}

}  // namespace
}  // namespace story::testing
