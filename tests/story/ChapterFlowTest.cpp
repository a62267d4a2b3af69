// Starting a chapter: over from its first passage, from its resume point after asking, or not at all while it
// waits; and the chapter assets of the language in use.
#include "tests/story/PlayerFixture.h"

namespace story::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Represents a waiting chapter through the "Timer" child of its card: the tests switch that object
// on or off and StartChapter reacts to it, so no clock has to run down.
class ChapterFlowTest : public PlayerFixture {
 protected:
  // The card index counts from zero, like the argument of StartChapter: CardTimer(1) belongs to
  // the chapter stored as chapNo 2.
  engine::GameObject* CardTimer(size_t card) {
    return menu->chapterButtons[card]->gameObject().FindChild("Timer");
  }
};

TEST_F(ChapterFlowTest, TheFirstStartPlaysFromTheFirstPassageAndShowsTheStoryScreenLater) {
  chapters->StartChapter(0);
  EXPECT_EQ(store().GetInt("chapNo"), 1);
  EXPECT_EQ(store().GetString("lastPlayedPassage0"), "Start");
  // Looks at the saved store instead of the live one, so a chapter number that was set but not yet
  // saved would fail here.
  EXPECT_EQ(SavedStore()->GetInt("chapNo"), 1) << "saved at once";
  engine::GameObject* copy = chapters->currentChapter.get();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, chapterOne);
  EXPECT_EQ(copy->GetComponent<engine::Canvas>()->worldCamera.get(), engine::Camera::main());
  EXPECT_EQ(ChapterScript::Instance.get(), copy->GetComponent<ChapterScript>());
  EXPECT_TRUE(Active("Start"));
  EXPECT_EQ(Shown("Start"), "O");
  EXPECT_FALSE(chapterOne->FindChild("Start")->activeSelf()) << "the asset itself is never played";
  // ElementsAre fixes both the order and the number of calls: an extra report to the host fails as
  // surely as a missing one.
  EXPECT_THAT(HostCalls(),
              ElementsAre("ImaLiVideoReward(\"\")", "HideBanner(\"\")", "callFlurry(\"ChapterStart***1\")"));

  EXPECT_TRUE(IsShown(menu->mainMenu));
  // The two runs bracket the delay of the screen change: at 1.45 seconds the main menu must still
  // be up, at 1.55 seconds in total the story screen must have replaced it.
  RunSeconds(1.45);
  EXPECT_FALSE(IsShown(menu->gameMenu));
  RunSeconds(0.1);
  EXPECT_TRUE(IsShown(menu->gameMenu));
  EXPECT_FALSE(IsShown(menu->mainMenu));
  EXPECT_FALSE(IsShown(menu->chapterMenu));
  EXPECT_TRUE(Active("Start")) << "the passage played on meanwhile";
}

TEST_F(ChapterFlowTest, OnlyAResumePointNamingAPassageOffersToContinue) {
  struct Case {
    std::string resumePoint;
    bool offersToContinue;
  };
  // The offer needs the exact name of a passage other than the first. "chapterend" differs from
  // "ChapterEnd" only in case and already counts as no passage, while "Start" would continue where
  // a new start begins anyway.
  const std::vector<Case> cases = {
      {"Library", true}, {"ChapterEnd", true}, {"Start", false}, {"chapterend", false}, {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("resume point '" + c.resumePoint + "'");
    // All cases share one fixture, so the chapter and panel left by the case before are cleared,
    // with a frame to finish the closing. Otherwise the third case could see the panel that the
    // second one opened.
    chapters->CloseChapter();
    menu->optionsPanel->SetActive(false);
    RunFrames(1);
    store().SetString("lastPlayedPassage0", c.resumePoint);
    chapters->StartChapter(0);
    EXPECT_EQ(IsShown(menu->optionsPanel), c.offersToContinue);
    if (c.offersToContinue) {
      EXPECT_FALSE(chapters->currentChapter) << "nothing is copied before the player answers";
      EXPECT_EQ(chapters->lastPassage, c.resumePoint);
      EXPECT_EQ(menu->chapIconDisplay->sprite, chapters->chapterIcons[0]);
      // Asking must leave the stored resume point alone: ContinueChapter still needs it after the
      // player answers.
      EXPECT_EQ(store().GetString("lastPlayedPassage0"), c.resumePoint);
    } else {
      ASSERT_TRUE(chapters->currentChapter);
      EXPECT_TRUE(Active("Start"));
      EXPECT_EQ(store().GetString("lastPlayedPassage0"), "Start");
    }
  }
}

TEST_F(ChapterFlowTest, ContinuingActivatesTheSavedPassageAndAnUnknownOneStartsOver) {
  store().SetString("lastPlayedPassage0", "ChapterEnd");
  chapters->StartChapter(0);
  // Drops what StartChapter may have reported, so that the exact list below holds the calls of
  // ContinueChapter alone.
  bridge.Clear();
  chapters->ContinueChapter();
  EXPECT_TRUE(Active("ChapterEnd"));
  EXPECT_FALSE(Active("Start"));
  EXPECT_EQ(store().GetString("lastPlayedPassage0"), "ChapterEnd");
  EXPECT_THAT(HostCalls(), ElementsAre("ImaLiVideoReward(\"\")", "HideBanner(\"\")",
                                       "callFlurry(\"ChapterContinue***1\")"));
  RunSeconds(1.55);
  EXPECT_TRUE(IsShown(menu->gameMenu));
  EXPECT_FALSE(IsShown(menu->optionsPanel));

  menu->GoHome();
  RunFrames(1);
  // "Gone" is neither empty nor the first passage, yet the chapter lacks it. The offer is still
  // made, and only ContinueChapter finds that there is nothing to activate and falls back to
  // "Start".
  store().SetString("lastPlayedPassage0", "Gone");
  chapters->StartChapter(0);
  ASSERT_TRUE(IsShown(menu->optionsPanel));
  bridge.Clear();
  chapters->ContinueChapter();
  EXPECT_TRUE(Logged("Resume point Gone is no passage of chapter 1: starting over"));
  EXPECT_TRUE(Active("Start"));
  EXPECT_EQ(store().GetString("lastPlayedPassage0"), "Start");
  EXPECT_THAT(HostCalls(), Contains("callFlurry(\"ChapterStart***1\")"));
}

TEST_F(ChapterFlowTest, AWaitingChapterOpensTheTimerPanelButTheFirstNeverWaits) {
  menu->chapterMenu->SetActive(true);  // cards are tapped on the chapter list
  CardTimer(1)->SetActive(true);
  chapters->StartChapter(1);
  EXPECT_TRUE(IsShown(menu->timerPanel));
  EXPECT_EQ(menu->chapterPriceDisplay->text, "7");
  EXPECT_EQ(menu->tmpChapterPrice, 7);
  EXPECT_EQ(menu->timerPanelChapterDisplay->sprite, chapters->chapterIcons[1]);
  // The choice of chapter is recorded even though it has to wait: chapNo counts from one and
  // becomes 2, currentChapterID counts from zero and becomes 1. The resume point stays unwritten,
  // since no passage was played.
  EXPECT_EQ(store().GetInt("chapNo"), 2);
  EXPECT_EQ(ChapterControl::currentChapterID, 1);
  EXPECT_FALSE(chapters->currentChapter);
  EXPECT_FALSE(store().HasKey("lastPlayedPassage1"));
  EXPECT_THAT(HostCalls(), IsEmpty()) << "nothing is reported to the host";

  // Hidden by hand, so that a panel seen after the next start could only have been opened by
  // chapter one, whose card now has an active timer too.
  menu->timerPanel->SetActive(false);
  CardTimer(0)->SetActive(true);
  chapters->StartChapter(0);
  EXPECT_FALSE(IsShown(menu->timerPanel));
  EXPECT_TRUE(Active("Start"));
  EXPECT_EQ(ChapterControl::currentChapterID, 0);

  // Once the wait is over (or bought) the card's timer is hidden and the chapter starts.
  CardTimer(1)->SetActive(false);
  chapters->StartChapter(1);
  EXPECT_FALSE(IsShown(menu->timerPanel));
  // Both chapters have a passage called "Start", so its name proves nothing; the text tells them
  // apart, "O" in chapter one and "C" in chapter two.
  EXPECT_EQ(Shown("Start"), "C") << "chapter two's first passage";
}

TEST_F(ChapterFlowTest, AnEmptyChapterSlotLogsAndStaysOnTheMenu) {
  chapters->StartChapter(2);
  // The number is stored before the missing asset stops the start, so chapNo is 3 although no
  // chapter was opened.
  EXPECT_EQ(store().GetInt("chapNo"), 3);
  EXPECT_TRUE(Logged("No chapter asset for chapter 3 in this language"));
  EXPECT_FALSE(chapters->currentChapter);
  // Two seconds is longer than the delay of the screen change, so a change scheduled by mistake
  // would have shown itself by now.
  RunSeconds(2);
  EXPECT_TRUE(IsShown(menu->mainMenu));
  EXPECT_FALSE(IsShown(menu->gameMenu));
  EXPECT_THAT(HostCalls(), IsEmpty());
}

TEST_F(ChapterFlowTest, ChapterAssetsAreLoadedForTheLanguageInUseAndOnlyWhenItChanges) {
  // The folder takes the whole language value, the file name drops "local_", and the zero-based
  // slot is raised by one: slot 9 gives enChapter10.
  EXPECT_EQ(ChapterControl::ChapterAssetPath("en", 0), "Chapters/en/enChapter1");
  EXPECT_EQ(ChapterControl::ChapterAssetPath("en", 9), "Chapters/en/enChapter10");
  EXPECT_EQ(ChapterControl::ChapterAssetPath("local_en", 0), "Chapters/local_en/enChapter1");

  WriteChapterAsset("Chapters/local_en/enChapter1", *chapterOne);
  // The text is changed before the asset is written, so finding it in a started chapter proves
  // that the chapter came from the file and not from the fixture's slots.
  chapterTwo->FindChild("Start")->GetComponent<PassagScript>()->text = "C'era una volta";
  WriteChapterAsset("Chapters/local_it/itChapter2", *chapterTwo);

  store().SetString("UsedLanguage", "local_en");
  chapters->SwapChapters();
  EXPECT_EQ(chapters->currentLngForChapters, "local_en");
  ASSERT_TRUE(chapters->importedChapters.chapters[0]);
  for (size_t slot = 1; slot < LngSet::kChapters; ++slot)
    EXPECT_FALSE(chapters->importedChapters.chapters[slot]) << slot;
  chapters->StartChapter(0);
  EXPECT_EQ(Shown("Start"), "O");

  // The same language again: the slots stay as they are.
  chapters->importedChapters.chapters[5] = chapterTwo;
  chapters->SwapChapters();
  EXPECT_EQ(chapters->importedChapters.chapters[5].get(), chapterTwo);

  store().SetString("UsedLanguage", "local_it");
  chapters->SwapChapters();
  // A changed language empties every slot before filling those it has files for: slot 0 loses the
  // English chapter, slot 5 the one planted above, and slot 1 gains the Italian one.
  EXPECT_FALSE(chapters->importedChapters.chapters[0]);
  EXPECT_FALSE(chapters->importedChapters.chapters[5]);
  ASSERT_TRUE(chapters->importedChapters.chapters[1]);
  chapters->StartChapter(1);
  EXPECT_EQ(Script("Start")->text, "C'era una volta");

  // A stored language that would leave the chapters folder loads nothing and breaks nothing.
  store().SetString("UsedLanguage", "local_../../x");
  chapters->SwapChapters();
  // Slot 1 still held the Italian chapter before this swap, so the loop also shows that a refused
  // language does not leave the old chapters in place.
  for (size_t slot = 0; slot < LngSet::kChapters; ++slot)
    EXPECT_FALSE(chapters->importedChapters.chapters[slot]);
}

}  // namespace
}  // namespace story::testing
