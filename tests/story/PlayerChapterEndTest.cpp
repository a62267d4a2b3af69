// The end of a chapter: the first time it unlocks the next chapter, pays a gem and starts the wait; every
// time it resets the resume point, saves and brings the menus back.
#include "tests/story/PlayerFixture.h"

namespace story::testing {
namespace {

using ::testing::Contains;
using ::testing::Not;

class PlayerChapterEndTest : public PlayerFixture {
 protected:
  // Starts chapter one, waits for the story screen and reads the named end passage to its end.
  void PlayToTheEnd(const std::string& endPassage) {
    chapters->StartChapter(0);
    RunSeconds(2);
    store().SetString("lastPlayedPassage0", "Cafe");  // as the chapter's first background change left it
    Hide("Start");
    Show(endPassage);
    Tap();  // completes the line
    ClearRecords();
    Tap();  // goes on: the end
  }
};

TEST_F(PlayerChapterEndTest, TheFirstEndUnlocksPaysAGemStartsTheWaitAndGoesHome) {
  stage->ActivateItem("Emily");
  audio->PlayCafeMusic();  // the chapter's place music, which going home replaces
  PlayToTheEnd("CHAPTEREND");
  const int64_t unlockLocal = engine().clock.LocalNow() + 5 * kHour;

  EXPECT_EQ(store().GetInt("chapterUnlocked1"), 1);
  EXPECT_EQ(store().GetString("lastPlayedPassage0"), "Start");
  EXPECT_EQ(MainMenuScript::totalGems, 6);
  EXPECT_EQ(store().GetInt("gems"), 6);
  auto saved = SavedStore();
  EXPECT_EQ(saved->GetInt("chapterUnlocked1"), 1);
  EXPECT_EQ(saved->GetString("lastPlayedPassage0"), "Start");
  EXPECT_EQ(saved->GetInt("gems"), 6);
  const std::string instant = store().GetString("chapterUnlockTime1");
  ASSERT_FALSE(instant.empty());
  EXPECT_EQ(instant[0], '-') << instant;
  int64_t decoded = 0;
  ASSERT_TRUE(MainMenuScript::DecodeLocalInstant(instant, decoded)) << instant;
  EXPECT_EQ(decoded, unlockLocal);
  EXPECT_TRUE(Logged("ChapterFinished je 1"));
  EXPECT_THAT(HostCalls(), Contains("callFlurry(\"ChapterFinished***1\")"));
  EXPECT_THAT(Effects(), Not(Contains("oneshot textClickSound"))) << "the end plays no text click";

  // Home: the menus, the menu music, an empty stage and the camera back at its start.
  EXPECT_TRUE(IsShown(menu->mainMenu));
  EXPECT_TRUE(IsShown(menu->chapterMenu));
  EXPECT_FALSE(IsShown(menu->gameMenu));
  EXPECT_THAT(HostCalls(), Contains("ShowBanner(\"\")"));
  EXPECT_THAT(Music(), Contains("play mainMenuAudio"));
  EXPECT_EQ(RefScript::currentActiveBg, std::optional<std::string>(""));
  EXPECT_FALSE(Figure("Emily")->activeSelf());
  EXPECT_EQ(CameraPosition(), (engine::Vec3{0, 0, -10}));
  EXPECT_FALSE(chapters->currentChapter) << "the playable copy is closed";

  EXPECT_FALSE(IsShown(menu->chapterDoneMenu));
  RunSeconds(1.25);
  EXPECT_FALSE(IsShown(menu->chapterDoneMenu));
  RunSeconds(0.1);
  EXPECT_TRUE(IsShown(menu->chapterDoneMenu)) << "1.3 s later, over the chapter list";
  RunSeconds(0.5);
  EXPECT_TRUE(IsShown(menu->animatedGem));
}

TEST_F(PlayerChapterEndTest, EndingAgainPaysNothingShowsNoPopupAndKeepsTheUnlockInstant) {
  PlayToTheEnd("CHAPTEREND");
  RunSeconds(3);
  const std::string instant = store().GetString("chapterUnlockTime1");
  menu->chapterDoneMenu->SetActive(false);
  menu->animatedGem->SetActive(false);

  engine().clock.Shift(kHour);
  PlayToTheEnd("CHAPTEREND");
  EXPECT_EQ(MainMenuScript::totalGems, 6);
  EXPECT_EQ(store().GetString("chapterUnlockTime1"), instant);
  EXPECT_EQ(store().GetString("lastPlayedPassage0"), "Start");
  EXPECT_THAT(HostCalls(), Not(Contains("callFlurry(\"ChapterFinished***1\")")));
  EXPECT_FALSE(IsShown(menu->gameMenu));
  RunSeconds(3);
  EXPECT_FALSE(IsShown(menu->chapterDoneMenu));
  EXPECT_FALSE(IsShown(menu->animatedGem));
}

TEST_F(PlayerChapterEndTest, APassageNamedChapterEndInAnotherCaseEndsTheChapterToo) {
  PlayToTheEnd("ChapterEnd");
  EXPECT_EQ(store().GetInt("chapterUnlocked1"), 1);
  EXPECT_TRUE(store().HasKey("chapterUnlockTime1"));
  EXPECT_FALSE(IsShown(menu->gameMenu));
  EXPECT_TRUE(IsShown(menu->mainMenu));
  RunSeconds(1.35);
  EXPECT_TRUE(IsShown(menu->chapterDoneMenu));
}

TEST_F(PlayerChapterEndTest, KeysCarryTheChapterIndexInDecimalWithoutLeadingZeros) {
  ChapterControl::currentChapterID = 9;
  OpenChapterCopy();
  Show("CHAPTEREND");
  Script("CHAPTEREND")->SelectOption0();
  EXPECT_EQ(store().GetInt("chapterUnlocked10"), 1);
  EXPECT_TRUE(store().HasKey("chapterUnlockTime10"));
  EXPECT_EQ(store().GetString("lastPlayedPassage9"), "Start");
  EXPECT_FALSE(store().HasKey("chapterUnlocked1"));
}

}  // namespace
}  // namespace story::testing
