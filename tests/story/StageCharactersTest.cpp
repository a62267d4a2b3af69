// Characters on the stage's two slots, the camera aimed at whoever speaks, poses and clothes.
#include "tests/story/PlayerFixture.h"

namespace story::testing {
namespace {

using ::testing::Contains;

// Figures stand at x -3 and 3, while the camera looks from -2 and 2, so figure positions and
// camera views are compared with different numbers.
class StageCharactersTest : public PlayerFixture {
 protected:
  // The fixture's screen (0.625) gives the stage an offset of 1: views at -3 + 1 and 3 - 1.
  static constexpr float kLeftView = -2;
  static constexpr float kRightView = 2;

  engine::Vec3 At(const std::string& figure) const { return Figure(figure)->position(); }
};

TEST_F(StageCharactersTest, TheFirstNamedStandsLeftTheSecondRightAndAThirdWhereItStood) {
  OpenChapterCopy();
  stage->ActivateItem("Catherine");
  Script("Cafe")->itemsToActivate = {"Emily", "logan", "MICHAEL"};
  Show("Cafe");
  EXPECT_FALSE(Figure("Catherine")->activeSelf()) << "every scene change clears the stage first";
  // Catherine was staged first and would still hold the left slot; Emily standing there shows that
  // clearing the stage frees the slots as well as hiding the figures.
  EXPECT_EQ(At("Emily"), (engine::Vec3{-3, 0, 0}));
  EXPECT_EQ(At("Logan"), (engine::Vec3{3, 0, 0}));
  EXPECT_TRUE(Figure("Michael")->activeSelf());
  // Both slots are taken by now, so Michael is shown and counted but keeps the position he already
  // had.
  EXPECT_EQ(At("Michael"), (engine::Vec3{kFigureHomeX + 3, 0, 0}));
  EXPECT_EQ(stage->activeCharacters, 3);
  EXPECT_TRUE(Active("Hello")) << "characters alone do not wait for a splash";

  // Named again while on stage: not moved, not counted, no slot taken.
  stage->DeactivateAll();
  stage->ActivateItem("Emily");
  // Were this taken for a second figure, the count would be 2 and the right slot would be gone
  // before Logan comes.
  stage->ActivateItem("EMILY");
  EXPECT_EQ(stage->activeCharacters, 1);
  EXPECT_EQ(At("Emily"), (engine::Vec3{-3, 0, 0}));
  EXPECT_FALSE(stage->isRightTaken);
  stage->ActivateItem("Logan");
  EXPECT_EQ(At("Logan"), (engine::Vec3{3, 0, 0}));
}

TEST_F(StageCharactersTest, TheCameraTurnsToTheSpeakersSideAndKeepsItsHeadingInTheMiddle) {
  stage->ActivateItem("Emily");
  stage->ActivateItem("Logan");
  stage->ActivateItem("Michael");
  // At x 0.5 he stands too near the middle to belong to a side, so focusing on him leaves the
  // camera's heading as it was.
  Figure("Michael")->SetPosition({0.5f, 0, 0});
  struct Case {
    std::string speaker;
    float view;
  };
  // The rows share one camera and depend on their order. Each later Logan row turns it to the
  // right again, so that the row after it has to bring it back to the left slot.
  const std::vector<Case> cases = {
      {"Logan", kRightView}, {"Michael", kRightView},  // keeps heading right
      {"Emily", kLeftView},  {"Michael", kLeftView},   // keeps heading left
      {"Logan", kRightView}, {"Narrator", kLeftView},  // no character: the left slot
      {"Logan", kRightView}, {"Grandpa", kLeftView},   // not on stage: the left slot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speaker);
    stage->FocusCamera(c.speaker);
    RunFrames(3);
    EXPECT_EQ(CameraPosition(), (engine::Vec3{c.view, 0, -10}));
  }

  // A choice passage puts its speaker on stage first, then looks at it.
  OpenChapterCopy();
  // Emily has to take the left slot first: Logan, who speaks in "Ask", then gets the right one,
  // and the camera must travel from -2 to 2.
  stage->DeactivateAll();
  stage->ActivateItem("Emily");
  stage->FocusCamera("Emily");
  RunFrames(3);
  Show("Ask");
  RunFrames(3);
  EXPECT_EQ(At("Logan"), (engine::Vec3{3, 0, 0}));
  EXPECT_EQ(CameraPosition(), (engine::Vec3{kRightView, 0, -10}));
}

TEST_F(StageCharactersTest, PansShareOneTargetSoTheLastFocusDecidesAndStagingCentresAtOnce) {
  stage->ActivateItem("Emily");
  stage->ActivateItem("Logan");
  cameraObject->SetPosition({1000, 0, -10});  // 20 frames away at 3000 units a second
  stage->FocusCamera("Emily");
  // At 50 units a frame, five frames cover about 250 units and leave the camera near x 750, well
  // inside the pan when the second focus arrives.
  RunFrames(5);
  const float halfway = CameraPosition().x;
  EXPECT_LT(halfway, 1000);
  EXPECT_GT(halfway, kLeftView);
  stage->FocusCamera("Logan");
  // The remaining 750 units or so need about 15 frames, so 30 are enough to arrive.
  RunFrames(30);
  EXPECT_EQ(CameraPosition(), (engine::Vec3{kRightView, 0, -10}));
  RunFrames(30);
  EXPECT_EQ(CameraPosition(), (engine::Vec3{kRightView, 0, -10})) << "the first pan no longer pulls left";

  // Centring jumps without running a frame, and the centre is the left slot's view at -2, not x 0.
  stage->CenterCamera();
  EXPECT_EQ(CameraPosition(), (engine::Vec3{kLeftView, 0, -10}));

  // A scene change starts from the home view before anything is staged.
  OpenChapterCopy();
  // The camera is moved away by hand, so the home view found below must come from the scene
  // change.
  cameraObject->SetPosition({50, 0, -10});
  Script("Cafe")->itemsToActivate = {"Emily"};
  Show("Cafe");
  EXPECT_EQ(CameraPosition(), (engine::Vec3{kLeftView, 0, -10}));
}

TEST_F(StageCharactersTest, TheScreenShapeChoosesTheCameraOffset) {
  struct Case {
    int width;
    int height;
    float offset;
  };
  // The last six rows are the ends of three bands: 0.55 and 0.57 around 9:16, 0.62 and 0.63 around
  // 10:16, 0.725 and 0.775 around 3:4. A ratio outside the bands, or exactly on an end, leaves the
  // offset at the 1.5 set below.
  const std::vector<Case> cases = {
      {1080, 1920, 0},    // 0.5625 (9:16)
      {1200, 1920, 1},    // 0.625 (10:16)
      {1440, 1920, 2},    // 0.75 (3:4)
      {1152, 1920, 1.5},  // 0.6: the designed value
      // The bands are open at both ends.
      {1100, 2000, 1.5},  // 0.55
      {1140, 2000, 1.5},  // 0.57
      {1240, 2000, 1.5},  // 0.62
      {1260, 2000, 1.5},  // 0.63
      {1450, 2000, 1.5},  // 0.725
      {1550, 2000, 1.5},  // 0.775
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    engine().screen = {c.width, c.height};
    engine::GameObject* object = scene().CreateObject("OtherStage");
    // The offset is chosen when the object becomes active. It stays inactive until the designed
    // value is in place; otherwise setting 1.5 would overwrite the choice.
    object->SetActive(false);
    auto* other = object->AddComponent<RefScript>();
    other->camOffset = 1.5f;
    object->SetActive(true);
    EXPECT_EQ(other->camOffset, c.offset);
  }
}

TEST_F(StageCharactersTest, PosesFollowTheMoodAndAThinkingFigureStaysInItsPose) {
  OpenChapterCopy();
  stage->ActivateItem("Michael");
  Show("Think");
  EXPECT_EQ(Pose("Michael").currentState(), "THINKING");
  EXPECT_TRUE(Pose("Michael").GetBool("isTalking"));
  RunFrames(10);
  // The line must have finished typing, because that is when a speaker would change to an idle
  // pose; a thinking one keeps both its pose and its talking flag.
  ASSERT_FALSE(Script("Think")->animateText);
  EXPECT_EQ(Pose("Michael").currentState(), "THINKING");
  EXPECT_TRUE(Pose("Michael").GetBool("isTalking"));
  Hide("Think");

  // A mood the animator lacks leaves the pose as it was.
  Script("Think")->emotion = "WHISPERS";
  // He is put into a known state by hand, so a pose change caused by the unknown mood would show.
  Pose("Michael").Play("IDDLESAD");
  Show("Think");
  RunFrames(10);
  EXPECT_EQ(Pose("Michael").currentState(), "IDDLESAD");
  EXPECT_FALSE(Pose("Michael").GetBool("isTalking"));
  Hide("Think");

  // Off stage a figure takes no idle pose: it stays as the line left it.
  Script("Think")->emotion = "SAD";
  // The stage is cleared before the passage is shown: the mood still sets his pose, but he is not
  // on stage when the line ends.
  stage->DeactivateAll();
  Show("Think");
  RunFrames(10);
  EXPECT_EQ(Pose("Michael").currentState(), "SAD");
  EXPECT_TRUE(Pose("Michael").GetBool("isTalking"));
}

TEST_F(StageCharactersTest, NamesAreFoundWhateverTheirCase) {
  CharacterScript* emily = Figure("Emily")->GetComponent<CharacterScript>();
  for (const char* name : {"Emily", "EMILY", "emily", "eMiLy"})
    EXPECT_EQ(stage->GetCharScript(name), emily) << name;
  // "Emil" is only the beginning of a name: whole names are compared, and an empty name finds
  // nobody.
  for (const char* name : {"Narrator", "", "Emil"}) EXPECT_EQ(stage->GetCharScript(name), nullptr) << name;
  EXPECT_EQ(stage->GetCharScript("catherine"), Figure("Catherine")->GetComponent<CharacterScript>());
}

TEST_F(StageCharactersTest, APoolDressPassageDressesCatherineEachTimeBeforeHerPoseIsSet) {
  engine::GameObject* catherine = Figure("Catherine");
  auto* clothes = catherine->GetComponent<CharacterScript>();
  // Her idle pose is drawn on the body renderer too, so the later of the two shows.
  auto* animator = catherine->GetComponent<engine::Animator>();
  animator->stateSprites = {nullptr, Picture("Catherine/pose/idle")};
  catherine->AddComponent<engine::SpriteRenderer>();
  clothes->clothesRends.bodyRend = catherine->GetComponent<engine::SpriteRenderer>();
  // She must be on stage, since a figure off stage takes no idle pose.
  stage->ActivateItem("Catherine");

  OpenChapterCopy();
  for (int shown = 0; shown < 2; ++shown) {
    SCOPED_TRACE(shown);
    // Back to the default clothes each round, so the ball sleeves seen in the second round cannot
    // be left over from the first.
    clothes->EquipDefaultClothes();
    Show("Pool");
    EXPECT_EQ(clothes->clothesRends.armLRend->sprite->path, "Catherine/ball/armL");
    EXPECT_EQ(clothes->clothesRends.armRRend->sprite->path, "Catherine/ball/armR");
    // The arms show the ball clothes while the body shows the pose: dressing her after the pose
    // would have put the ball body on top.
    EXPECT_EQ(clothes->clothesRends.bodyRend->sprite->path, "Catherine/pose/idle")
        << "the speaker's idle pose comes after the clothes";
    Hide("Pool");
  }
  EXPECT_TRUE(Logged("Prodje li AltClothes 0"));
}

TEST_F(StageCharactersTest, WithoutAWardrobeAChangeRoomPassageCentresTheCameraAndGoesOnAtOnce) {
  OpenChapterCopy();
  cameraObject->SetPosition({7, 0, -10});
  // The flag is set on a passage whose first link leads to "Tea". With no wardrobe to open, the
  // passage must move on by itself.
  Script("Walk")->isChangeRoom = true;
  Show("Walk");
  EXPECT_EQ(CameraPosition(), (engine::Vec3{kLeftView, 0, -10}));
  EXPECT_TRUE(Logged("No change room in the scene: Walk goes on"));
  EXPECT_FALSE(Active("Walk"));
  EXPECT_TRUE(Active("Tea")) << "the story went on with the first link";
}

TEST_F(StageCharactersTest, TheRememberedNameSlotsAgreeWithTheLookUpAsTheNamesChange) {
  // The list mixes spellings in different cases, an empty name, an Arabic name and names that no
  // slot holds, so that failed look-ups are compared too.
  std::vector<std::string> asked = {"Logan", "LOGAN", "logan", "Emily", "Narrator", "", "Catherine", "كاثرين",
                                    "Lucas", "Grandpa", "Rodizavo", "Michael", "Nobody"};
  for (int i = 0; i < 40; ++i) asked.push_back("Extra" + std::to_string(i));  // more than it keeps
  // The first pass fills the memory and the second can answer from it; both must agree with a
  // fresh look-up.
  auto expectAgreement = [&](const std::string& when) {
    SCOPED_TRACE(when);
    for (int pass = 0; pass < 2; ++pass)
      for (const std::string& name : asked)
        EXPECT_EQ(stage->NameSlotOf(name), FindNameSlot(RefScript::currNameset, name)) << name;
  };
  expectAgreement("English names");
  stage->SwapNameset("local_fr");
  expectAgreement("a language with no names set");
  stage->SwapNameset("local_en");
  // The names change here without SwapNameset, so remembered answers must be recognised as out of
  // date: "Extra3" had no slot when asked before and has one now.
  NameSet renamed = RefScript::currNameset;
  renamed.Noa = "Extra3";
  RefScript::currNameset = renamed;
  expectAgreement("a name changed in place");
  // The reverse must hold as well: "Extra3" loses its slot, and the English name it displaced is
  // found again.
  stage->SwapNameset("local_en");
  expectAgreement("back to English");
}

}  // namespace
}  // namespace story::testing
