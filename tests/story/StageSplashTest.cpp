// A background change is deferred behind the logo splash: the picture and music change while the splash
// covers the screen, an interstitial is asked for, and the story goes on when the splash ends.
#include "tests/story/PlayerFixture.h"

namespace story::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class StageSplashTest : public PlayerFixture {
 protected:
  std::string Background() const {
    const engine::Sprite& picture = stage->thisRend->sprite;
    return picture ? picture->path : "(none)";
  }
  int Interstitials() const { return CountHostCalls("Rarizod_Reklame(\"\")"); }
  bool Splashing() const { return IsShown(menu->splash); }
};

TEST_F(StageSplashTest, TheSplashCoversTheChangeThenTheStoryGoesOn) {
  OpenChapterCopy();
  const double start = Now();
  Show("Cafe");
  EXPECT_FALSE(Active("Cafe")) << "the splash hides the passage";
  EXPECT_TRUE(Splashing());
  EXPECT_EQ(menu->splashAnimator->currentState(), "LogoDemoStart");
  EXPECT_TRUE(MainMenuScript::showingAd);
  EXPECT_EQ(store().GetString("lastPlayedPassage0"), "Cafe");
  EXPECT_EQ(RefScript::currentActiveBg, std::optional<std::string>("CAFE"));
  EXPECT_TRUE(Figure("Emily")->activeSelf()) << "characters come on stage at once";
  EXPECT_TRUE(Figure("Logan")->activeSelf());
  EXPECT_EQ(Background(), "(none)") << "the picture waits for the splash";
  EXPECT_THAT(Music(), IsEmpty());

  RunUntil(start + 1.4 - 2 * kFrame);
  EXPECT_EQ(Interstitials(), 0);
  RunUntil(start + 1.4 + 2 * kFrame);
  EXPECT_EQ(Interstitials(), 1);
  EXPECT_EQ(Background(), "(none)");
  RunUntil(start + 1.5 + 2 * kFrame);
  EXPECT_EQ(Background(), "BGS/CAFE");
  EXPECT_THAT(Music(), ElementsAre("play cafeAudio"));
  EXPECT_EQ(menu->splashAnimator->currentState(), "LogoDemoEnd");
  EXPECT_TRUE(MainMenuScript::showingAd);
  EXPECT_FALSE(Active("Hello"));

  RunUntil(start + 3.0 - 2 * kFrame);
  EXPECT_TRUE(MainMenuScript::showingAd);
  EXPECT_FALSE(Active("Hello"));
  EXPECT_TRUE(Splashing());
  RunUntil(start + 3.0 + 2 * kFrame);
  EXPECT_FALSE(MainMenuScript::showingAd);
  EXPECT_TRUE(Active("Hello"));
  EXPECT_FALSE(Splashing());
  EXPECT_EQ(Interstitials(), 1);
}

TEST_F(StageSplashTest, TheLastScheduledChangeIsTheOneApplied) {
  OpenChapterCopy();
  Show("Move");  // CAFE, Logan, LIBRARY
  EXPECT_EQ(store().GetString("lastPlayedPassage0"), "Move");
  EXPECT_EQ(RefScript::currentActiveBg, std::optional<std::string>("LIBRARY"));
  RunSeconds(1.6);
  EXPECT_EQ(Background(), "BGS/LIBRARY");
  EXPECT_THAT(Music(), ElementsAre("play libraryAudio"));
  RunSeconds(1.5);
  EXPECT_TRUE(Active("Hello"));
  EXPECT_FALSE(MainMenuScript::showingAd);

  // DoChange runs the pending change again and again: the last one scheduled.
  RefScript::DoChange();
  EXPECT_EQ(Background(), "BGS/LIBRARY");
}

TEST_F(StageSplashTest, OnlyABackgroundNotShownYetIsScheduled) {
  OpenChapterCopy();
  Show("Cafe");
  RunSeconds(3.1);
  ASSERT_TRUE(Active("Hello"));
  Hide("Hello");
  ClearRecords();

  // The same code again: no splash, no advertisement, no new resume point; the story goes on at once.
  store().SetString("lastPlayedPassage0", "Earlier");
  Script("Cafe")->itemsToActivate = {"CAFE", "Emily"};
  Show("Cafe");
  EXPECT_TRUE(Active("Hello"));
  EXPECT_FALSE(Active("Cafe"));
  EXPECT_FALSE(Splashing());
  EXPECT_FALSE(MainMenuScript::showingAd);
  EXPECT_EQ(store().GetString("lastPlayedPassage0"), "Earlier");
  RunSeconds(3.1);
  EXPECT_EQ(Interstitials(), 0);
  Hide("Hello");

  // The same code in lower case passes the first test and is scheduled again.
  Script("Cafe")->itemsToActivate = {"cafe"};
  Show("Cafe");
  EXPECT_TRUE(Splashing());
  EXPECT_EQ(store().GetString("lastPlayedPassage0"), "Cafe");
  RunSeconds(3.1);
  EXPECT_EQ(Interstitials(), 1);
  EXPECT_TRUE(Active("Hello"));

  // Going home forgets the background: the next chapter's first one is scheduled even when it is the same.
  menu->GoHome();
  EXPECT_EQ(RefScript::currentActiveBg, std::optional<std::string>(""));
  RunSeconds(1.6);
  OpenChapterCopy();
  ClearRecords();
  Script("Cafe")->itemsToActivate = {"CAFE"};
  Show("Cafe");
  EXPECT_TRUE(MainMenuScript::showingAd);
  RunSeconds(3.1);
  EXPECT_EQ(Interstitials(), 1);
  EXPECT_EQ(Background(), "BGS/CAFE");
}

TEST_F(StageSplashTest, ItemsMatchingNothingAreLoggedAndTheStoryGoesOn) {
  OpenChapterCopy();
  Script("Cafe")->itemsToActivate = {"Emily", "Caffe", "Narrator"};
  Show("Cafe");
  EXPECT_TRUE(Logged("INVALID ACTIVATE    CAFFE"));
  EXPECT_TRUE(Logged("INVALID ACTIVATE    NARRATOR"));
  EXPECT_TRUE(Figure("Emily")->activeSelf());
  EXPECT_TRUE(Active("Hello")) << "in the same frame";
  EXPECT_FALSE(Splashing());
  EXPECT_EQ(RefScript::currentActiveBg, std::nullopt);
  EXPECT_THAT(HostCalls(), Not(Contains("Rarizod_Reklame(\"\")")));

  // A choice spoken by the narrator names the narrator as its speaker item.
  Script("Ask")->charName = "Narrator";
  engine().log.Clear();
  Show("Ask");
  EXPECT_TRUE(Logged("INVALID ACTIVATE    NARRATOR"));
}

TEST_F(StageSplashTest, AChapterClosedDuringTheSplashDoesNotKeepTheSplashUp) {
  OpenChapterCopy();
  const double start = Now();
  Show("Cafe");
  chapters->CloseChapter();
  RunFrames(1);
  ASSERT_FALSE(ChapterScript::currentPassage);
  RunUntil(start + 3.1);
  EXPECT_FALSE(Splashing());
  EXPECT_FALSE(MainMenuScript::showingAd);
}

TEST_F(StageSplashTest, TheClosingSplashNeitherEndsTheNextOneNorMovesTheStory) {
  // A chapter begun while the splash of going home is still up.
  OpenChapterCopy();
  menu->GoHome();
  const double home = Now();
  OpenChapterCopy();
  Show("Start");
  RunUntil(home + 1.5 + 2 * kFrame);
  EXPECT_TRUE(Active("Start"));
  EXPECT_FALSE(Active("Cafe")) << "the story goes on with a tap, not with the end of the splash";

  // A change within the closing splash's time: its end is the change's own.
  menu->GoHome();
  const double again = Now();
  OpenChapterCopy();
  RunUntil(again + 0.5);
  Show("Cafe");
  RunUntil(again + 1.5 + 2 * kFrame);
  EXPECT_TRUE(MainMenuScript::showingAd) << "the closing splash does not end the change's";
  EXPECT_FALSE(Active("Hello"));
  RunUntil(again + 3.5 + 2 * kFrame);
  EXPECT_FALSE(MainMenuScript::showingAd);
  EXPECT_TRUE(Active("Hello"));
}

}  // namespace
}  // namespace story::testing
