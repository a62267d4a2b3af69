// The change room: opened by a change-room passage, confirmed with the button or the back key, and the
// stage, the story, the store and the host as they are afterwards.
#include <gtest/gtest.h>

#include "tests/wardrobe/WardrobeFixture.h"

namespace wardrobe::testing {
namespace {

using ::testing::ElementsAre;

// Follows a visit to the change room from the passage that opens it to the state left behind.
// SetUp builds the wardrobe and then opens a chapter copy, into which OpenRoomFrom puts a passage
// named Dress; showing it records the passage, the heroine's place and whether she was on stage,
// and opens the room. ContinueStory or the back key then stores the choices, dresses the heroine,
// reports to the host and moves on, while HideChangeRoom closes the room without storing.
class ChangeRoomTest : public WardrobeFixture {
 protected:
  void SetUp() override {
    WardrobeFixture::SetUp();
    StartWardrobe();
    OpenChapterCopy();
  }

  // Puts the heroine on or off stage at her home place, then shows a change-room passage going on to `next`.
  PassagScript* OpenRoomFrom(const std::string& next, bool heroineOn) {
    // Her place and state are set before the passage is shown, because opening the room records
    // both for the return.
    heroine->transform.localPosition = {kFigureHomeX, 1, 0};
    heroine->SetActive(heroineOn);
    PassagScript* dress = AddChangeRoomPassage(next);
    dress->gameObject().SetActive(true);
    return dress;
  }

  // The five indexes are all different, so a choice stored, shown or reported under the wrong
  // category changes an expected value.
  void PickHair2Outfit0Lips1Necklace3Eyes4() {
    control->ChangeHair(2);
    control->ChangeOutfit(0);
    control->ChangeLips(1);
    control->ChangeNecklaces(3);
    control->ChangeEyes(4);
  }
};

TEST_F(ChangeRoomTest, AChangeRoomPassageOpensTheRoomAndWaitsInIt) {
  // The camera starts off centre, so a position recorded before the passage centred it would show
  // up below with x 7.
  cameraObject->SetPosition({7, 0, -10});
  PassagScript* dress = OpenRoomFrom("Hello", false);
  EXPECT_TRUE(changeRoom->activeInHierarchy());
  EXPECT_EQ(control->nodeToContinueFromAfterChange.get(), dress);
  EXPECT_TRUE(dress->gameObject().activeSelf()) << "the story stops here until the player confirms";
  EXPECT_FALSE(Logged("No change room in the scene: Dress goes on"));
  EXPECT_FALSE(CanvasEnabled());
  EXPECT_TRUE(heroine->activeSelf()) << "the heroine is put in the room";
  const float home = stage->leftCharPos->position().x + stage->camOffset;
  EXPECT_EQ(heroine->transform.localPosition, (engine::Vec3{home, 0, -10}));
  EXPECT_EQ(control->tmppos, (engine::Vec3{kFigureHomeX, 1, 0}));
  EXPECT_EQ(control->tmpposCam, (engine::Vec3{home, 0, -10}))
      << "recorded after the passage centred the camera";
  // She is active by now, so false here is her state from before the room opened.
  EXPECT_FALSE(GameControl::isRodizavoActive);
  EXPECT_EQ(tabButtons[0]->sprite, control->activeButton) << "the room opens on the first tab";
  EXPECT_EQ(tabButtons[1]->sprite, control->inactiveButton);
  EXPECT_TRUE(tabPages[0]->activeSelf());
  EXPECT_FALSE(tabPages[1]->activeSelf());
  EXPECT_THAT(Music(), ElementsAre("play changeroomBgMusic"));

  Tap();
  EXPECT_TRUE(dress->gameObject().activeSelf()) << "taps do not reach the waiting passage";
}

TEST_F(ChangeRoomTest, ConfirmingStoresAppliesGoesOnAndPutsTheStageBack) {
  PassagScript* dress = OpenRoomFrom("Hello", true);
  PickHair2Outfit0Lips1Necklace3Eyes4();
  // Read while the room is open: confirming must leave the camera where the passage centred it.
  const engine::Vec3 camera = CameraPosition();
  control->ContinueStory();

  EXPECT_TRUE(Active("Hello"));
  EXPECT_FALSE(dress->gameObject().activeSelf());
  EXPECT_FALSE(changeRoom->activeInHierarchy());
  EXPECT_FALSE(control->nodeToContinueFromAfterChange);
  EXPECT_TRUE(CanvasEnabled());
  EXPECT_EQ(heroine->transform.localPosition, (engine::Vec3{kFigureHomeX, 1, 0}));
  EXPECT_EQ(CameraPosition(), camera);

  auto saved = SavedStore();
  EXPECT_EQ((std::vector<int>{saved->GetInt("lastUsedEyes"), saved->GetInt("lastUsedHair"),
                              saved->GetInt("lastUsedLips"), saved->GetInt("lastUsedOutfit"),
                              saved->GetInt("lastUsedNecklaces")}),
            (std::vector<int>{4, 2, 1, 0, 3}));
  EXPECT_THAT(ShownOf(heroineParts.hairs), ElementsAre(2));
  EXPECT_THAT(ShownOf(heroineParts.lips), ElementsAre(1));
  EXPECT_EQ(heroineParts.lips[1]->name(), "UstaGlavna");
  EXPECT_THAT(ShownOf(heroineParts.necklaces), ElementsAre(3));
  EXPECT_TRUE(WearsEyes(heroineParts, 4));

  // One interstitial call comes first, then five events in a fixed order, each ending in the
  // chosen index: outfit 0 gives Dress:***0 and hair 2 gives Hair:***2.
  EXPECT_THAT(AdsAndEvents(), ElementsAre("Rarizod_Reklame(\"\")", "callFlurry(\"Dress:***0\")",
                                          "callFlurry(\"Lips:***1\")", "callFlurry(\"Hair:***2\")",
                                          "callFlurry(\"Necklaces:***3\")", "callFlurry(\"Eyes:***4\")"));
  EXPECT_EQ(Effects().back(), "oneshot clickSound");
}

TEST_F(ChangeRoomTest, ConfirmingWithNoPassageWaitingStoresAndReportsWithoutMovingTheStory) {
  Show("Hello");
  // Opened directly and not through a passage, so nothing is recorded to continue from and Hello
  // has to stay shown.
  control->ShowChangeRoom();
  control->ChangeHair(3);
  control->ContinueStory();
  EXPECT_TRUE(Active("Hello"));
  EXPECT_FALSE(Active("Ask"));
  EXPECT_FALSE(changeRoom->activeInHierarchy());
  EXPECT_EQ(SavedStore()->GetInt("lastUsedHair"), 3);
  EXPECT_THAT(ShownOf(heroineParts.hairs), ElementsAre(3));
  EXPECT_EQ(AdsAndEvents().size(), 6u);
}

TEST_F(ChangeRoomTest, TheHeroineIsBackAsSheWasUnlessTheNextSpeakerIsTheNarrator) {
  struct Case {
    const char* next;  // Hello: Emily speaks; Walk: the narrator
    bool onBefore;
    bool onAfter;
  };
  // The next passage decides whether her earlier state counts: before Hello she returns as she
  // was, while before Walk she is off stage even if she had been on.
  const Case cases[] = {
      {"Hello", true, true}, {"Hello", false, false}, {"Walk", true, false}, {"Walk", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.next) + (c.onBefore ? ", on stage" : ", off stage"));
    // A new chapter copy for each case, since AddChangeRoomPassage builds Dress in the open
    // chapter and the last case has already used its own.
    OpenChapterCopy();
    OpenRoomFrom(c.next, c.onBefore);
    control->ContinueStory();
    EXPECT_TRUE(Active(c.next));
    EXPECT_EQ(heroine->activeSelf(), c.onAfter);
    EXPECT_EQ(heroine->transform.localPosition, (engine::Vec3{kFigureHomeX, 1, 0})) << "her earlier place";
    Hide(c.next);
  }
}

TEST_F(ChangeRoomTest, TheBackKeyOnTheGameScreenConfirmsLikeTheButton) {
  menu->StartStory();
  ASSERT_TRUE(IsShown(menu->gameMenu));
  PassagScript* dress = OpenRoomFrom("Hello", false);
  control->ChangeLips(2);
  // Drops what starting the story and opening the room recorded, so the six calls counted below,
  // one interstitial and five events, belong to the confirmation alone.
  ClearRecords();
  engine().input.PressBackKey();
  RunFrames(1);
  EXPECT_TRUE(Active("Hello"));
  EXPECT_FALSE(dress->gameObject().activeSelf());
  EXPECT_FALSE(changeRoom->activeInHierarchy());
  EXPECT_TRUE(IsShown(menu->changeroomButton));
  EXPECT_TRUE(IsShown(menu->gameMenu)) << "the player stays in the story";
  EXPECT_EQ(SavedStore()->GetInt("lastUsedLips"), 2);
  EXPECT_EQ(AdsAndEvents().size(), 6u);
}

TEST_F(ChangeRoomTest, GoingHomeHidesTheRoomWithoutStoringAndTheNextConfirmationGoesOn) {
  PassagScript* dress = OpenRoomFrom("Hello", false);
  control->ChangeHair(1);
  control->HideChangeRoom();
  EXPECT_FALSE(changeRoom->activeInHierarchy());
  // Looks at the live store, so the choice must not even be set, let alone saved.
  EXPECT_FALSE(store().HasKey("lastUsedHair"));
  EXPECT_EQ(control->nodeToContinueFromAfterChange.get(), dress) << "the pending passage stays recorded";
  EXPECT_NE(audio->musicAsrc->clip, audio->changeroomBgMusic) << "the room's music stops with it";
}

TEST_F(ChangeRoomTest, TabsShowOnePageAndVibrationReachesTheHost) {
  // The room is still closed here; activeSelf reads each page's own flag, so the inactive parent
  // does not matter.
  control->SwapItemTabs(1);
  EXPECT_EQ(tabButtons[0]->sprite, control->inactiveButton);
  EXPECT_EQ(tabButtons[1]->sprite, control->activeButton);
  EXPECT_FALSE(tabPages[0]->activeSelf());
  EXPECT_TRUE(tabPages[1]->activeSelf());

  auto* vibrate = scene().CreateObject("Phone")->AddComponent<vibrateScr>();
  EXPECT_TRUE(vibrate->Call("Vibrate"));
  EXPECT_THAT(HostCalls(), ElementsAre("Vibrate(\"\")"));
}

}  // namespace
}  // namespace wardrobe::testing
