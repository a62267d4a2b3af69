// A chapter's delayed story screen and a background change behind the splash belong to that chapter: going
// home or starting again within the delay must not let them act later.
#include "tests/menus/MenuFixture.h"

namespace menus::testing {
namespace {

using ::testing::Contains;
using ::testing::Not;

class DelayedStartTest : public MenuFixture {
 protected:
  int ActivePassages() {
    int count = 0;
    engine::GameObject* chapter = chapters->currentChapter.get();
    for (engine::GameObject* holder : {chapter, assetHolder}) {
      if (!holder) continue;
      for (size_t i = 0; i < holder->ChildCount(); ++i)
        count += holder->Child(i)->activeInHierarchy() ? 1 : 0;
    }
    return count;
  }
  std::string Background() const {
    const engine::Sprite& picture = stage->thisRend->sprite;
    return picture ? picture->path : "(none)";
  }
};

TEST_F(DelayedStartTest, GoingHomeWithinTheDelayKeepsTheStoryScreenAndTheOldBackgroundAway) {
  chapters->StartChapter(0);
  RunSeconds(0.3);
  Hide("Start");
  Show("Cafe");  // a background change, behind the splash
  RunSeconds(0.3);
  menu->GoHome();
  ClearRecords();
  RunSeconds(3);
  EXPECT_FALSE(IsShown(menu->gameMenu)) << "no story screen without a chapter";
  EXPECT_TRUE(IsShown(menu->mainMenu));
  EXPECT_EQ(Background(), "(none)") << "the old chapter's background is not applied at home";
  EXPECT_THAT(Music(), Not(Contains("play cafeAudio")));
  EXPECT_FALSE(IsShown(menu->splash));
  EXPECT_FALSE(MainMenuScript::showingAd);
}

TEST_F(DelayedStartTest, AnotherChapterStartedWithinTheDelayGetsItsOwnFullDelay) {
  chapters->StartChapter(0);
  RunSeconds(0.5);
  menu->GoHome();
  const double second = Now();
  chapters->StartChapter(1);
  RunUntil(second + 1.2);
  EXPECT_FALSE(IsShown(menu->gameMenu)) << "the first chapter's delay is not the second's";
  RunUntil(second + 1.55);
  EXPECT_TRUE(IsShown(menu->gameMenu));
  EXPECT_TRUE(Active("Start"));
}

TEST_F(DelayedStartTest, StartingAChapterAgainWithinItsDelayLeavesOnlyTheNewCopysPassage) {
  chapters->StartChapter(0);
  RunSeconds(0.3);
  Hide("Start");
  Show("Cafe");  // the first copy's background change, behind the splash
  RunSeconds(0.2);
  const double again = Now();
  chapters->StartChapter(0);  // the background change left a resume point: continue or start over?
  RunFrames(1);
  ASSERT_TRUE(IsShown(menu->optionsPanel));
  int shownCopies = 0;
  for (const auto& root : scene().roots())
    shownCopies += root->name().rfind("Chapter1", 0) == 0 && root->activeInHierarchy() ? 1 : 0;
  EXPECT_EQ(shownCopies, 0) << "the first copy does not play on behind the panel";
  RunUntil(again + 3.5);
  EXPECT_FALSE(IsShown(menu->gameMenu)) << "its delay went with it";
  EXPECT_FALSE(IsShown(menu->splash));

  menu->optionsPanel->SetActive(false);
  const double chosen = Now();
  chapters->StartOverChapter();
  RunUntil(chosen + 1.2);
  EXPECT_FALSE(IsShown(menu->gameMenu));
  RunUntil(chosen + 1.55);
  EXPECT_TRUE(IsShown(menu->gameMenu));
  EXPECT_TRUE(Active("Start"));
  EXPECT_EQ(ActivePassages(), 1);
}

}  // namespace
}  // namespace menus::testing
