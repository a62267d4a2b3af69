// A passage whose way on leads back to itself, or to a passage whose record could not be read, would leave a
// blank screen: it is logged and the player goes home, or, with no menu to go to, the passage stays shown.
#include <functional>

#include "story/StoryMenu.h"
#include "tests/story/PlayerFixture.h"

namespace story::testing {
namespace {

class SelfLinkTest : public PlayerFixture {
 protected:
  // Chapter one started and on the story screen, with link `link` of passage `name` pointing at itself.
  void PlayWithSelfLink(const std::string& name, size_t link) {
    chapters->StartChapter(0);
    RunSeconds(2);
    ASSERT_TRUE(IsShown(menu->gameMenu));
    Script(name)->linkRefs[link] = Passage(name);
    if (name != "Start") {
      Hide("Start");
      Show(name);
    }
    ClearRecords();
  }
  void ExpectHomeAfter(const std::string& line) {
    EXPECT_TRUE(Logged(line));
    RunFrames(1);
    EXPECT_EQ(chapters->currentChapter.get(), nullptr) << "the chapter is closed";
    EXPECT_FALSE(IsShown(menu->gameMenu));
    EXPECT_TRUE(IsShown(menu->mainMenu));
    EXPECT_TRUE(IsShown(menu->chapterMenu));
  }
};

TEST_F(SelfLinkTest, ATapOrAnAnswerLeadingToItsOwnPassageGoesHomeAndCostsNothing) {
  struct Case {
    std::string passage;
    size_t link;
    std::function<void()> goOn;
  };
  const std::vector<Case> cases = {
      {"Start", 0,
       [this] {
         Tap();  // completes the line
         Tap();  // goes on
       }},
      {"Ask", 0, [this] { Script("Ask")->SelectOption0(); }},
      {"Ask", 1, [this] { Script("Ask")->SelectOption1(); }},  // priced: 3 gems
      {"Ask", 2, [this] { Script("Ask")->SelectOption2(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passage + " link " + std::to_string(c.link));
    MainMenuScript::totalGems = 5;
    PlayWithSelfLink(c.passage, c.link);
    c.goOn();
    ExpectHomeAfter("Passage " + c.passage + " links to itself (link " + std::to_string(c.link) +
                    "): the chapter is closed");
    EXPECT_EQ(MainMenuScript::totalGems, 5);
    EXPECT_FALSE(store().HasKey("Cake for two")) << "a broken answer is not paid for";
  }
}

TEST_F(SelfLinkTest, AFirstPassageThatGoesOnByItselfToItselfNeverShowsTheStoryScreen) {
  // A scene change without a background goes on in the frame it is shown: here, at the chapter's start.
  engine::GameObject* first = chapterOne->FindChild("Move");
  chapterOne->GetComponent<ChapterScript>()->firstPassage = first;
  first->GetComponent<PassagScript>()->linkRefs[0] = first;
  first->GetComponent<PassagScript>()->itemsToActivate = {"Logan"};
  chapters->StartChapter(0);
  ExpectHomeAfter("Passage Move links to itself (link 0): the chapter is closed");
  RunSeconds(2);
  EXPECT_FALSE(IsShown(menu->gameMenu)) << "no blank story screen later";
  EXPECT_TRUE(IsShown(menu->mainMenu));
}

TEST_F(SelfLinkTest, AWayOnToAPassageThatCouldNotBeReadGoesHome) {
  MainMenuScript::totalGems = 5;
  PlayWithSelfLink("Ask", 1);
  // What a broken record leaves: an empty object where the passage was.
  engine::GameObject* lost = scene().CreateObject("Lost", chapters->currentChapter.get());
  lost->SetActive(false);
  Script("Ask")->linkRefs[1] = lost;
  Script("Ask")->SelectOption1();
  EXPECT_FALSE(lost->activeSelf());
  ExpectHomeAfter("Passage Lost could not be read: the chapter is closed");
  EXPECT_EQ(MainMenuScript::totalGems, 5) << "a broken way on is found before the answer is paid";
  EXPECT_FALSE(store().HasKey("Cake for two"));
}

TEST_F(SelfLinkTest, WithoutAMenuTheBrokenPassageIsLoggedAndStaysShown) {
  scene().Destroy(&menu->gameObject());
  menu = nullptr;
  RunFrames(1);
  ASSERT_EQ(StoryMenu::Current(), nullptr);
  OpenChapterCopy();
  for (const std::string name : {"Tea", "Ask"}) {
    SCOPED_TRACE(name);
    Script(name)->linkRefs[0] = Passage(name);
    Show(name);
    Script(name)->SelectOption0();
    EXPECT_TRUE(Logged("Passage " + name + " links to itself (link 0): it stays shown"));
    EXPECT_TRUE(Active(name));
    Hide(name);
  }
}

}  // namespace
}  // namespace story::testing
