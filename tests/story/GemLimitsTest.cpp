// Bad numbers from a tampered store, a scene control or a host message: the gem balance stops at the 32-bit
// limits on every way gems are added or taken, and a chapter number outside the cards starts nothing.
#include <functional>
#include <limits>

#include "story/StoryMenu.h"
#include "tests/story/PlayerFixture.h"

namespace story::testing {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

class GemLimitsTest : public PlayerFixture {};

TEST_F(GemLimitsTest, TheBalanceStopsAtTheLimitsOnEveryWayGemsChange) {
  struct Case {
    const char* what;
    int balance;
    std::function<void()> change;
    int expected;
  };
  const std::vector<Case> cases = {
      {"first completion of a chapter", kMax,
       [this] {
         store().SetInt("chapterUnlocked1", 0);
         OpenChapterCopy();
         Show("CHAPTEREND");
         Script("CHAPTEREND")->SelectOption0();
       },
       kMax},
      {"reward video watched", kMax - 1,
       [this] {
         host::AdManager::didFinishWatchingVideo = true;
         menu->AwardPlayerAfterVideo();
       },
       kMax},
      {"a priced answer paid", kMax,
       [this] {
         OpenChapterCopy();
         Show("Ask");
         Script("Ask")->SelectOption1();
       },
       kMax - 3},
      {"a gem spent at the lowest balance", kMin, [this] { menu->RefreshGemDisplay(1); }, kMin},
      {"the largest deduction", kMin + 5, [this] { menu->RefreshGemDisplay(kMax); }, kMin},
      {"the most negative deduction", kMax, [this] { menu->RefreshGemDisplay(kMin); }, kMax},
      {"a negative deduction near the top", kMax - 1, [this] { menu->RefreshGemDisplay(-5); },
       kMax},
      {"a refresh only", kMin, [this] { menu->RefreshGemDisplay(0); }, kMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chapters->CloseChapter();
    RunFrames(1);
    MainMenuScript::totalGems = c.balance;  // as a tampered "gems" value is read at the menu's start
    c.change();
    EXPECT_EQ(MainMenuScript::totalGems, c.expected);
    EXPECT_EQ(SavedStore()->GetInt("gems"), c.expected);
    EXPECT_EQ(menu->gemDisplay->text, std::to_string(c.expected));
  }
}

TEST_F(GemLimitsTest, WithoutAMenuAPricedAnswerIsPaidWithinTheLimitsToo) {
  scene().Destroy(&menu->gameObject());
  menu = nullptr;
  RunFrames(1);
  StoryMenu::totalGems = kMax;
  OpenChapterCopy();
  Show("Ask");
  Script("Ask")->SelectOption1();
  EXPECT_EQ(StoryMenu::totalGems, kMax - 3);
  EXPECT_TRUE(Active("Cake"));
}

TEST_F(GemLimitsTest, AChapterNumberOutsideTheCardsIsLoggedAndStartsNothing) {
  const int kChapters = static_cast<int>(LngSet::kChapters);
  for (int id : {kMax, kMin, -1, kChapters}) {
    SCOPED_TRACE("chapter " + std::to_string(id));
    ClearRecords();
    chapters->StartChapter(id);
    EXPECT_TRUE(Logged("No chapter card " + std::to_string(id) + ": StartChapter ignored"));
    EXPECT_FALSE(store().HasKey("chapNo"));
    EXPECT_EQ(ChapterControl::currentChapterID, 0);
    EXPECT_EQ(chapters->currentChapter.get(), nullptr);
    EXPECT_FALSE(IsShown(menu->timerPanel));
    EXPECT_FALSE(IsShown(menu->optionsPanel));
  }
  // The last card is a chapter: it is taken, and its empty slot is what stops it.
  chapters->StartChapter(kChapters - 1);
  EXPECT_EQ(store().GetInt("chapNo"), kChapters);
  EXPECT_EQ(ChapterControl::currentChapterID, kChapters - 1);
  EXPECT_TRUE(Logged("No chapter asset for chapter " + std::to_string(kChapters) + " in this language"));
}

}  // namespace
}  // namespace story::testing
