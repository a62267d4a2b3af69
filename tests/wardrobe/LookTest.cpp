// The heroine's look: the stored choices on both figures, the preview-only changes, bad indexes.
#include <gtest/gtest.h>

#include "tests/wardrobe/WardrobeFixture.h"

namespace wardrobe::testing {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

// Checks how the five indexes of a look travel between the store, GameControl and the two figures.
// Set-up reads the stored indexes and dresses both the preview and the heroine; the Change
// operations then touch the controller's IDs and the preview, and ApplyChangesToMainChar carries
// the IDs over to the heroine. EquipDefaultClothes loads the stored look again, and a chapter
// start or a default-clothes passage has the same effect. A test that needs a stored look calls
// StoreLook before StartWardrobe, because the controller loads it during set-up.
class LookTest : public WardrobeFixture {};

TEST_F(LookTest, FirstStartWithNoKeysShowsEntryZeroEverywhereOnBothFigures) {
  StartWardrobe();
  for (const FigureParts* parts : {&previewParts, &heroineParts}) {
    EXPECT_THAT(ShownOf(parts->hairs), ElementsAre(0));
    EXPECT_THAT(ShownOf(parts->lips), ElementsAre(0));
    EXPECT_THAT(ShownOf(parts->necklaces), ElementsAre(0));
    EXPECT_TRUE(WearsEyes(*parts, 0));
  }
  EXPECT_EQ(OutfitOf(*previewChar), 0) << "the stored look replaces the preview's own default clothes";
  EXPECT_EQ(OutfitOf(HeroineScript()), 0);
  EXPECT_FALSE(changeRoom->activeSelf()) << "the room is closed after the set-up";
  EXPECT_EQ(GameControl::Instance.get(), control);
  EXPECT_EQ(story::PassagScript::changeroom.get(), changeRoom)
      << "taps do not reach the story while it is open";
}

TEST_F(LookTest, TheStoredLookIsShownCrossedAndOnlyTheChosenLipsCarryTheMouthName) {
  StoreLook(/*eyes*/ 2, /*hair*/ 1, /*lips*/ 3, /*outfit*/ 2, /*necklaces*/ 1);
  StartWardrobe();
  for (const FigureParts* parts : {&previewParts, &heroineParts}) {
    EXPECT_THAT(ShownOf(parts->hairs), ElementsAre(1));
    EXPECT_THAT(ShownOf(parts->lips), ElementsAre(3));
    EXPECT_THAT(ShownOf(parts->necklaces), ElementsAre(1));
    EXPECT_TRUE(WearsEyes(*parts, 2)) << "left eye takes eyeR, right eye eyeL";
  }
  EXPECT_EQ(OutfitOf(*previewChar), 2);
  EXPECT_EQ(OutfitOf(HeroineScript()), 2);
  // Applying renames the heroine's lips by what she wears: with lips 3 stored, the last of the
  // four gets UstaGlavna and the others become Unused.
  EXPECT_THAT(NamesOf(heroineParts.lips), ElementsAre("Unused", "Unused", "Unused", "UstaGlavna"));
  EXPECT_THAT(NamesOf(heroineParts.necklaces), Each("Unused")) << "the shown necklace included";
  EXPECT_THAT(NamesOf(previewParts.lips), ElementsAre("Lips0", "Lips1", "Lips2", "Lips3"))
      << "the preview keeps its names";

  // Sets the ID without ChangeLips, so the preview is bypassed and the heroine must take her lips
  // from the controller's field.
  control->lipsID = 1;
  control->ApplyChangesToMainChar();
  EXPECT_THAT(NamesOf(heroineParts.lips), ElementsAre("Unused", "UstaGlavna", "Unused", "Unused"))
      << "applying again moves the name, never leaves two";
  EXPECT_THAT(ShownOf(heroineParts.lips), ElementsAre(1));
}

TEST_F(LookTest, ChangesReachThePreviewOnlyAndAreNotStored) {
  StartWardrobe();
  control->ChangeHair(2);
  control->ChangeOutfit(1);
  control->ChangeLips(3);
  control->ChangeNecklaces(2);
  control->ChangeEyes(2);
  EXPECT_THAT(ShownOf(previewParts.hairs), ElementsAre(2));
  EXPECT_EQ(OutfitOf(*previewChar), 1);
  EXPECT_THAT(ShownOf(previewParts.lips), ElementsAre(3));
  EXPECT_THAT(ShownOf(previewParts.necklaces), ElementsAre(2));
  // The pairs are crossed: choosing eyes 2 puts that pair's eyeR picture on the left renderer and
  // its eyeL picture on the right.
  EXPECT_EQ(previewParts.eyeL->sprite, eyes[2].eyeR);
  EXPECT_EQ(previewParts.eyeR->sprite, eyes[2].eyeL);
  EXPECT_EQ((std::vector<int>{control->eyesID, control->hairID, control->lipsID, control->outfitID,
                              control->necklacesID}),
            (std::vector<int>{2, 2, 3, 1, 2}));

  EXPECT_THAT(ShownOf(heroineParts.hairs), ElementsAre(0));
  EXPECT_EQ(OutfitOf(HeroineScript()), 0);
  EXPECT_TRUE(WearsEyes(heroineParts, 0));
  EXPECT_FALSE(store().HasKey("lastUsedHair"));
}

TEST_F(LookTest, AChangeOutsideItsCatalogueIsLoggedAndIgnored) {
  StartWardrobe();
  struct Case {
    const char* operation;
    int id;
    const char* line;
  };
  // Valid indexes run from 0 to the size minus 1, so the cases take values below 0, the first one
  // past the end, such as 4 for hair and 3 for outfits, and one far beyond, 40.
  const Case cases[] = {
      {"ChangeHair", -1, "ChangeHair(-1) is outside its catalogue of 4: ignored"},
      {"ChangeHair", 4, "ChangeHair(4) is outside its catalogue of 4: ignored"},
      {"ChangeOutfit", 3, "ChangeOutfit(3) is outside its catalogue of 3: ignored"},
      {"ChangeLips", 40, "ChangeLips(40) is outside its catalogue of 4: ignored"},
      {"ChangeNecklaces", -2, "ChangeNecklaces(-2) is outside its catalogue of 4: ignored"},
      {"ChangeEyes", 5, "ChangeEyes(5) is outside its catalogue of 5: ignored"},
      {"SwapItemTabs", 2, "SwapItemTabs(2) is outside its catalogue of 2: ignored"},
  };
  for (const Case& c : cases) {
    engine().log.Clear();
    // Call still returns true when the index is refused, so the log line and the unchanged IDs are
    // the evidence.
    EXPECT_TRUE(control->Call(c.operation, c.id)) << c.operation;
    EXPECT_TRUE(Logged(c.line)) << c.line;
  }
  EXPECT_EQ((std::vector<int>{control->eyesID, control->hairID, control->lipsID, control->outfitID,
                              control->necklacesID}),
            (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_THAT(ShownOf(previewParts.hairs), ElementsAre(0));
  EXPECT_THAT(ShownOf(previewParts.lips), ElementsAre(0));
  EXPECT_THAT(ShownOf(previewParts.necklaces), ElementsAre(0));
  EXPECT_EQ(OutfitOf(*previewChar), 0);
  EXPECT_TRUE(WearsEyes(previewParts, 0));
}

TEST_F(LookTest, AStoredIndexOutsideItsCatalogueFallsBackToEntryZeroAndStaysStored) {
  // Four indexes are out of range for catalogues of 5, 4, 4 and 3; necklaces 2 is valid and shows
  // that each key falls back on its own.
  StoreLook(/*eyes*/ -1, /*hair*/ 9, /*lips*/ 4, /*outfit*/ 3, /*necklaces*/ 2);
  StartWardrobe();  // the records are cleared after the set-up: load the look again
  control->EquipDefaultClothes();
  for (const char* line : {"Stored lastUsedEyes -1 is outside its catalogue of 5: entry 0 used",
                           "Stored lastUsedHair 9 is outside its catalogue of 4: entry 0 used",
                           "Stored lastUsedLips 4 is outside its catalogue of 4: entry 0 used",
                           "Stored lastUsedOutfit 3 is outside its catalogue of 3: entry 0 used"})
    EXPECT_TRUE(Logged(line)) << line;
  EXPECT_FALSE(Logged("Stored lastUsedNecklaces 2 is outside its catalogue of 4: entry 0 used"));
  EXPECT_THAT(ShownOf(heroineParts.hairs), ElementsAre(0));
  EXPECT_THAT(ShownOf(heroineParts.lips), ElementsAre(0));
  EXPECT_THAT(ShownOf(heroineParts.necklaces), ElementsAre(2)) << "a valid index is kept";
  EXPECT_EQ(OutfitOf(HeroineScript()), 0);
  EXPECT_TRUE(WearsEyes(heroineParts, 0));
  EXPECT_EQ(SavedStore()->GetInt("lastUsedHair"), 9)
      << "nothing saved is rewritten until the player confirms";

  changeRoom->SetActive(true);  // the carousel reads its category's key when it is first set up
  // The carousel has to keep to the same range rule: stored hair 9 with four items gives item 0.
  EXPECT_EQ(carousel->currentItem, 0);
  EXPECT_THAT(ShownOf(carousel->items), ElementsAre(0));
}

TEST_F(LookTest, UnconfirmedChoicesAreUndoneByTheNextChapterStartWhileTheCarouselKeepsItsItem) {
  StoreLook(1, 1, 1, 1, 1);
  StartWardrobe();
  changeRoom->SetActive(true);
  ASSERT_EQ(carousel->currentItem, 1);
  carousel->NextItem();
  control->ChangeOutfit(2);
  control->ChangeEyes(4);
  ASSERT_THAT(ShownOf(previewParts.hairs), ElementsAre(2));
  control->HideChangeRoom();

  // Nothing was confirmed, so the store still holds 1 for each category and the chapter start
  // loads that over the picks.
  chapters->StartChapter(0);
  EXPECT_THAT(ShownOf(previewParts.hairs), ElementsAre(1));
  EXPECT_EQ(OutfitOf(*previewChar), 1);
  EXPECT_TRUE(WearsEyes(previewParts, 1));
  EXPECT_THAT(ShownOf(heroineParts.hairs), ElementsAre(1));
  EXPECT_EQ(OutfitOf(HeroineScript()), 1);
  // The two now differ: the controller is back on hair 1 while the carousel stays on 2, so its
  // next forward step would go to 3.
  EXPECT_EQ(control->hairID, 1);
  EXPECT_EQ(carousel->currentItem, 2) << "a carousel reads the store only when it is created";
}

TEST_F(LookTest, ADefaultClothesPassagePutsTheStoredLookBackAndSavesTheStore) {
  StoreLook(3, 3, 3, 2, 3);
  StartWardrobe();
  control->ChangeHair(0);
  // Applying dresses the heroine without writing to the store, so hair 3 is still there to be
  // restored.
  control->ApplyChangesToMainChar();
  ASSERT_THAT(ShownOf(heroineParts.hairs), ElementsAre(0));
  OpenChapterCopy();
  // Set before the passage is shown, as showing it is what acts on the field.
  Script("Hello")->isChangeCharsDefaultClothes = -1;
  Show("Hello");
  EXPECT_THAT(ShownOf(heroineParts.hairs), ElementsAre(3));
  EXPECT_THAT(ShownOf(previewParts.hairs), ElementsAre(3));
  EXPECT_EQ(SavedStore()->GetInt("lastUsedOutfit"), 2) << "the store was saved";
}

TEST_F(LookTest, TheStoredSoundSettingSwitchesTheAudioAtSetUp) {
  struct Case {
    const char* name;
    std::optional<int> musicOn;
    bool audioOn;
  };
  // A stored 1 means sound off; 0 and a missing key both mean on. The absent case has to come
  // first, since the later ones write the key.
  for (const Case& c : {Case{"absent", std::nullopt, true}, Case{"0", 0, true}, Case{"1", 1, false}}) {
    SCOPED_TRACE(c.name);
    if (c.musicOn) store().SetInt("musicOn", *c.musicOn);
    // Puts the audio in the opposite state first, so the expected one has to come from the new
    // controller's set-up.
    if (c.audioOn)
      audio->MuteAudio();
    else
      audio->EnableAudio();
    control = nullptr;
    engine::GameObject* object = scene().CreateObject(std::string("Sound") + c.name);
    auto* sound = object->AddComponent<GameControl>();
    RunFrames(1);
    EXPECT_EQ(audio->isAudioOn, c.audioOn);
    sound->gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace wardrobe::testing
