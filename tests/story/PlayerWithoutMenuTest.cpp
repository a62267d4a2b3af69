// A scene without the main menu still plays its story: nothing asks the player, the balance is paid from
// directly and a chapter end still unlocks the next chapter.
#include "story/StoryMenu.h"
#include "tests/story/PlayerFixture.h"

namespace story::testing {
namespace {

class PlayerWithoutMenuTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    scene().Destroy(&menu->gameObject());
    menu = nullptr;
    RunFrames(1);
  }
};

TEST_F(PlayerWithoutMenuTest, TheStoryGoesOnWhereTheMenuWouldHaveAsked) {
  ASSERT_EQ(StoryMenu::Current(), nullptr);
  EXPECT_FALSE(MainMenuScript::Instance);

  store().SetString("lastPlayedPassage0", "Tea");
  chapters->StartChapter(0);
  EXPECT_TRUE(Active("Tea")) << "no panel to ask with: the chapter goes on where the player left";

  StoryMenu::totalGems = 3;
  Show("Ask");
  Script("Ask")->SelectOption1();
  EXPECT_EQ(StoryMenu::totalGems, 0);
  EXPECT_TRUE(Active("Cake"));

  Show("CHAPTEREND");
  Script("CHAPTEREND")->SelectOption0();
  EXPECT_EQ(SavedStore()->GetInt("chapterUnlocked1"), 1);
  EXPECT_EQ(SavedStore()->GetString("lastPlayedPassage0"), "Start");
}

}  // namespace
}  // namespace story::testing
