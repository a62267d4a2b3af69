// The menu's scene start: the gem balance, the rate prompt counted over starts, music on a fresh start.
#include "tests/menus/MenuFixture.h"

namespace menus::testing {
namespace {

using ::testing::Contains;

class MenuStartTest : public MenuFixture {};

TEST_F(MenuStartTest, TheFirstStartWritesFiveGemsAndABalanceBelowZeroReadsAsZero) {
  // The default of -1 tells a missing key from a stored number, so this proves that the start
  // wrote the 5.
  EXPECT_EQ(SavedStore()->GetInt("gems", -1), 5);
  EXPECT_EQ(menu->gemDisplay->text, "5");

  store().SetInt("gems", 12);
  Restart();
  EXPECT_EQ(MainMenuScript::totalGems, 12) << "a stored balance is read, not reset";

  store().SetInt("gems", -40);
  Restart();
  EXPECT_EQ(MainMenuScript::totalGems, 0);
  EXPECT_EQ(menu->gemDisplay->text, "0");
  EXPECT_TRUE(Logged("Stored gems -40 below zero: read as 0"));
}

TEST_F(MenuStartTest, TheRatePromptComesOnEveryThirdStartUntilRated) {
  // The fixture's start was the first.
  std::vector<bool> shown;
  // With the fixture's start as number 1, the prompt is due on starts 3 and 6, the second and
  // fifth entries of the expected list.
  for (int start = 2; start <= 6; ++start) {
    Restart();
    shown.push_back(IsShown(menu->rateMenu));
    if (IsShown(menu->rateMenu)) {
      EXPECT_FALSE(IsShown(menu->flareEffect)) << "start " << start;
    }
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, false, true}));

  menu->DontRateEverEverEverAgain();
  EXPECT_FALSE(IsShown(menu->rateMenu));
  EXPECT_TRUE(IsShown(menu->flareEffect));
  EXPECT_EQ(SavedStore()->GetInt("rated"), 1);
  // These are starts 7 to 10. Number 9 would bring the prompt by the count, so the loop has to
  // reach at least that far.
  for (int start = 0; start < 4; ++start) {
    Restart();
    EXPECT_FALSE(IsShown(menu->rateMenu)) << "after rating, start " << start;
  }
}

TEST_F(MenuStartTest, AFreshStartPlaysTheMenuMusicOrMutesAfterTheSettingOncePerRun) {
  EXPECT_FALSE(MainMenuScript::firstEntry) << "the fixture's start played the music";

  ClearRecords();
  Restart();
  EXPECT_TRUE(Music().empty()) << "a second start in the same run leaves the music alone";

  // The stored value runs against its name: 1 mutes the sound and 0 lets it play.
  store().SetInt("musicOn", 1);
  MainMenuScript::firstEntry = true;  // as the loading screen sets it
  Restart();
  EXPECT_FALSE(MainMenuScript::firstEntry);
  EXPECT_TRUE(audio->effectsAsrc->mute());
  EXPECT_FALSE(audio->isAudioOn);

  store().SetInt("musicOn", 0);
  MainMenuScript::firstEntry = true;
  // Stops the music and takes its clip away, so the play recorded below must come from the new
  // start.
  audio->musicAsrc->Stop();
  audio->musicAsrc->clip = nullptr;
  ClearRecords();
  Restart();
  EXPECT_TRUE(audio->isAudioOn);
  EXPECT_FALSE(audio->effectsAsrc->mute());
  EXPECT_THAT(Music(), Contains("play mainMenuAudio"));
}

}  // namespace
}  // namespace menus::testing
