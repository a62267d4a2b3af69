/*
 * Keeps the chosen index of each wardrobe category and dresses two figures from it: the preview at
 * once, the heroine on the stage only when the look is applied. Start loads the stored look onto
 * both. The Change operations then alter the ids and the preview, and ContinueStory saves the ids,
 * applies them to the heroine and resumes the waiting passage. Opening the room through
 * ShowChangeRoom also records the heroine's place, her visibility and the camera position, which
 * ContinueStory puts back.
 */
#include "wardrobe/GameControl.h"

#include <algorithm>
#include <string>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "host/AdManager.h"
#include "host/AudioManager.h"
#include "story/ChapterControl.h"
#include "story/RefScript.h"
#include "story/StoreKeys.h"
#include "wardrobe/Catalogue.h"

namespace wardrobe {

namespace keys = story::store_keys;

void GameControl::Describe(engine::TypeBuilder<GameControl>& t) {
  t.Name("GameControl")
      .Field("outfits", &GameControl::outfits)
      .Field("eyes", &GameControl::eyes)
      .Field("previewChar", &GameControl::previewChar)
      .Field("previewEyeLRend", &GameControl::previewEyeLRend)
      .Field("previewEyeRRend", &GameControl::previewEyeRRend)
      .Field("previewHairs", &GameControl::previewHairs)
      .Field("previewLips", &GameControl::previewLips)
      .Field("previewNecklaces", &GameControl::previewNecklaces)
      .Field("mainChar", &GameControl::mainChar)
      .Field("mainCharEyeLRend", &GameControl::mainCharEyeLRend)
      .Field("mainCharEyeRRend", &GameControl::mainCharEyeRRend)
      .Field("mainCharHairs", &GameControl::mainCharHairs)
      .Field("mainCharLips", &GameControl::mainCharLips)
      .Field("MainNecklace", &GameControl::MainNecklace)
      .Field("eyesID", &GameControl::eyesID)
      .Field("hairID", &GameControl::hairID)
      .Field("lipsID", &GameControl::lipsID)
      .Field("outfitID", &GameControl::outfitID)
      .Field("necklacesID", &GameControl::necklacesID)
      .Field("activeButton", &GameControl::activeButton)
      .Field("inactiveButton", &GameControl::inactiveButton)
      .Field("buttons", &GameControl::buttons)
      .Field("tabs", &GameControl::tabs)
      .Field("changeRoom", &GameControl::changeRoom)
      .Field("nodeToContinueFromAfterChange", &GameControl::nodeToContinueFromAfterChange)
      .Field("tmppos", &GameControl::tmppos)
      .Field("tmpposCam", &GameControl::tmpposCam)
      .Op("ChangeHair", &GameControl::ChangeHair)
      .Op("ChangeOutfit", &GameControl::ChangeOutfit)
      .Op("ChangeLips", &GameControl::ChangeLips)
      .Op("ChangeNecklaces", &GameControl::ChangeNecklaces)
      .Op("ChangeEyes", &GameControl::ChangeEyes)
      .Op("SaveLastUsedItem", &GameControl::SaveLastUsedItem)
      .Op("ApplyChangesToMainChar", &GameControl::ApplyChangesToMainChar)
      .Op("EquipDefaultClothes", &GameControl::EquipDefaultClothes)
      .Op("Vibrate", &GameControl::Vibrate)
      .Op("ShowChangeRoom", &GameControl::ShowChangeRoom)
      .Op("checkCharacter", &GameControl::checkCharacter)
      .Op("SwapItemTabs", &GameControl::SwapItemTabs)
      .Op("ContinueStory", &GameControl::ContinueStory)
      .Op("HideChangeRoom", &GameControl::HideChangeRoom);
}

namespace {

// Crossed, as the eye pictures are drawn: the left-eye renderer takes the right-eye picture.
void PutOnEyes(const EyesSprites& pair, const engine::CompRef<engine::SpriteRenderer>& left,
               const engine::CompRef<engine::SpriteRenderer>& right) {
  if (left) left->sprite = pair.eyeR;
  if (right) right->sprite = pair.eyeL;
}

// An id outside the outfits, or a missing figure, leaves the clothes as they are.
void Dress(const engine::CompRef<story::CharacterScript>& figure,
           const std::vector<story::SetSprites>& outfits, int id) {
  if (figure && InCatalogue(id, outfits.size()))
    figure->clothesRends.SetNewClothes(outfits[static_cast<size_t>(id)]);
}

void Show(const engine::ObjectRef& object, bool on) {
  if (object) object->SetActive(on);
}

engine::GameObject* FigureOf(const engine::CompRef<story::CharacterScript>& figure) {
  return figure ? &figure->gameObject() : nullptr;
}

// The camera the stage moves, or the main one.
engine::GameObject* StageCamera() {
  if (story::RefScript* stage = story::RefScript::Instance.get(); stage && stage->mainCam)
    return stage->mainCam.get();
  engine::Camera* camera = engine::Camera::main();
  return camera ? &camera->gameObject() : nullptr;
}

// Does nothing when there is no chapter control, no current chapter or no canvas on it.
void EnableChapterCanvas(bool on) {
  story::ChapterControl* chapters = story::ChapterControl::Instance.get();
  engine::GameObject* chapter = chapters ? chapters->currentChapter.get() : nullptr;
  if (auto* canvas = chapter ? chapter->GetComponent<engine::Canvas>() : nullptr) canvas->SetEnabled(on);
}

host::AudioManager* Audio() { return host::AudioManager::Instance.get(); }

}  // namespace

// --- the wardrobe ---

size_t GameControl::HairCount() const { return std::max(previewHairs.size(), mainCharHairs.size()); }
// The longer list sets the size, so an id can be valid for one figure only: with 5 preview lips
// and 4 on the heroine, id 4 is accepted, and ApplyChangesToMainChar has to check her own list
// again.
size_t GameControl::LipsCount() const { return std::max(previewLips.size(), mainCharLips.size()); }
size_t GameControl::NecklacesCount() const { return std::max(previewNecklaces.size(), MainNecklace.size()); }

// Guards the operations that take an id from outside: a refused id is logged and the caller
// returns before changing anything, so the stored ids stay usable as indexes.
bool GameControl::Offered(const char* operation, int id, size_t size) const {
  if (InCatalogue(id, size)) return true;
  engine().log.Write(std::string(operation) + "(" + std::to_string(id) + ") is outside its catalogue of " +
                     std::to_string(size) + ": ignored");
  return false;
}

// Changes the preview and hairID only, as the other Change operations do for their categories; the
// heroine and the store keep the old look until ContinueStory, or a direct call to the apply and
// save operations.
void GameControl::ChangeHair(int id) {
  if (!Offered("ChangeHair", id, HairCount())) return;
  hairID = id;
  ShowOnly(previewHairs, id);
}

void GameControl::ChangeOutfit(int id) {
  if (!Offered("ChangeOutfit", id, outfits.size())) return;
  Dress(previewChar, outfits, id);
  outfitID = id;
}

void GameControl::ChangeLips(int id) {
  if (!Offered("ChangeLips", id, LipsCount())) return;
  ShowOnly(previewLips, id);
  lipsID = id;
}

void GameControl::ChangeNecklaces(int id) {
  if (!Offered("ChangeNecklaces", id, NecklacesCount())) return;
  necklacesID = id;
  ShowOnly(previewNecklaces, id);
}

void GameControl::ChangeEyes(int id) {
  if (!Offered("ChangeEyes", id, eyes.size())) return;
  PutOnEyes(eyes[static_cast<size_t>(id)], previewEyeLRend, previewEyeRRend);
  eyesID = id;
}

// Writes all five ids together, so the store holds one complete look. LoadStoredLook reads the
// same keys.
void GameControl::SaveLastUsedItem() {
  engine::SettingsStore& store = engine().store();
  store.SetInt(keys::kLastUsedEyes, eyesID);
  store.SetInt(keys::kLastUsedHair, hairID);
  store.SetInt(keys::kLastUsedLips, lipsID);
  store.SetInt(keys::kLastUsedOutfit, outfitID);
  store.SetInt(keys::kLastUsedNecklaces, necklacesID);
  store.Save();
}

// Puts the current ids on the heroine without saving them. Each category is checked against her
// own lists, which may be shorter than the preview's.
void GameControl::ApplyChangesToMainChar() {
  ShowOnly(mainCharHairs, hairID);
  // The heroine's animation finds her mouth by name: only the chosen lips may carry it.
  for (const engine::ObjectRef& lips : mainCharLips) {
    if (!lips) continue;
    lips->SetActive(false);
    lips->SetName("Unused");
  }
  for (const engine::ObjectRef& necklace : MainNecklace) {
    if (!necklace) continue;
    necklace->SetActive(false);
    necklace->SetName("Unused");
  }
  if (InCatalogue(necklacesID, MainNecklace.size()))
    Show(MainNecklace[static_cast<size_t>(necklacesID)], true);
  // Runs after the loop has renamed every mouth, so the name moves from the old lips to the new:
  // going from lips 0 to 2, entry 0 becomes "Unused" and entry 2 "UstaGlavna". An id outside her
  // list leaves all her lips hidden.
  if (InCatalogue(lipsID, mainCharLips.size())) {
    if (const engine::ObjectRef& lips = mainCharLips[static_cast<size_t>(lipsID)]) {
      lips->SetActive(true);
      lips->SetName("UstaGlavna");
    }
  }
  Dress(mainChar, outfits, outfitID);
  if (InCatalogue(eyesID, eyes.size()))
    PutOnEyes(eyes[static_cast<size_t>(eyesID)], mainCharEyeLRend, mainCharEyeRRend);
}

// Overwrites all five ids from the store, so choices not yet saved are lost. StoredIndex turns an
// index outside its catalogue into 0, which keeps a shortened catalogue from breaking the look.
void GameControl::LoadStoredLook() {
  eyesID = StoredIndex(keys::kLastUsedEyes, eyes.size());
  hairID = StoredIndex(keys::kLastUsedHair, HairCount());
  lipsID = StoredIndex(keys::kLastUsedLips, LipsCount());
  outfitID = StoredIndex(keys::kLastUsedOutfit, outfits.size());
  necklacesID = StoredIndex(keys::kLastUsedNecklaces, NecklacesCount());
  ShowOnly(previewHairs, hairID);
  ShowOnly(previewNecklaces, necklacesID);
  ShowOnly(previewLips, lipsID);
  Dress(previewChar, outfits, outfitID);
  // The id is 0 even for an empty catalogue, so indexing without this check would read past the
  // end of eyes.
  if (InCatalogue(eyesID, eyes.size()))
    PutOnEyes(eyes[static_cast<size_t>(eyesID)], previewEyeLRend, previewEyeRRend);
  ApplyChangesToMainChar();
}

// Returns both figures to the stored look, which is not necessarily entry 0 of each catalogue.
void GameControl::EquipDefaultClothes() {
  LoadStoredLook();
  engine().store().Save();
}

void GameControl::Vibrate() { host::AdManager::Vibrate(); }

// --- the change room ---

void GameControl::Awake() {
  // Lets other components, such as the carousels, reach the wardrobe without searching the scene.
  // If a second GameControl awakes, it takes over.
  Instance = this;
  // The room is the story's change-room overlay: taps do not reach a passage while it is shown.
  if (changeRoom) story::PassagScript::changeroom = changeRoom;
}

// Each enabling goes back to the first tab. The check avoids a log line from SwapItemTabs when no
// buttons are designed.
void GameControl::OnEnable() {
  if (!buttons.empty()) SwapItemTabs(0);
}

// The preview's own defaults come first so that the stored outfit is put on after them. The room
// is hidden last, once both figures are dressed.
void GameControl::Start() {
  if (previewChar) previewChar->EquipDefaultClothes();
  LoadStoredLook();
  Show(changeRoom, false);
  if (host::AudioManager* audio = Audio()) {
    // The setting reads the other way round from its key's name: 0, which is also what an absent
    // key gives, enables the audio, and any other value mutes it.
    if (engine().store().GetInt(keys::kMusicOn) != 0)
      audio->MuteAudio();
    else
      audio->EnableAudio();
  }
}

// Switches everything off, then the chosen pair on, so one tab at most is open whatever was shown
// before. The buttons set the valid range; tabs may be the shorter list, and a button without a
// tab still lights up.
void GameControl::SwapItemTabs(int id) {
  if (!Offered("SwapItemTabs", id, buttons.size())) return;
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i]) buttons[i]->sprite = inactiveButton;
    if (i < tabs.size()) Show(tabs[i], false);
  }
  const auto tab = static_cast<size_t>(id);
  if (buttons[tab]) buttons[tab]->sprite = activeButton;
  if (tab < tabs.size()) Show(tabs[tab], true);
}

void GameControl::ShowChangeRoom() {
  Show(changeRoom, true);
  checkCharacter();
}

void GameControl::SetNodeToContinueFromAfterChange(story::PassagScript* passage) {
  nodeToContinueFromAfterChange = passage;
}

// Saves the stage for ContinueStory, then brings the heroine into view at the left slot. The
// saving must come before the changes, and a second call before ContinueStory would save the moved
// position as the one to return to.
void GameControl::checkCharacter() {
  engine::GameObject* heroine = FigureOf(mainChar);
  engine::GameObject* camera = StageCamera();
  if (heroine) tmppos = heroine->transform.localPosition;
  if (camera) tmpposCam = camera->position();
  // Read before she is activated below; afterwards it would be true for any heroine.
  isRodizavoActive = heroine && heroine->activeSelf();
  if (heroine) {
    heroine->SetActive(true);
    story::RefScript* stage = story::RefScript::Instance.get();
    if (engine::GameObject* left = stage ? stage->leftCharPos.get() : nullptr) {
      const engine::Vec3 slot = left->position();
      // The slot's x is shifted by the stage's camera offset: a slot at x 3 with camOffset 2 puts
      // her at x 5, with the slot's y and a fixed z of -10.
      heroine->transform.localPosition = {slot.x + stage->camOffset, slot.y, -10};
    }
  }
  EnableChapterCanvas(false);
}

// Closes the room and resumes the story. The look is saved and applied before the waiting passage
// moves on, so whatever that passage shows next finds the heroine already dressed. It relies on
// checkCharacter having run when the room opened, since the position, visibility and camera
// restored here come from it.
void GameControl::ContinueStory() {
  SaveLastUsedItem();
  ApplyChangesToMainChar();
  Show(changeRoom, false);
  if (story::PassagScript* waiting = nodeToContinueFromAfterChange.get()) {
    waiting->SelectOption0();
    Show(changeRoom, false);
  }
  // Cleared after use, so that another ContinueStory without a newly set passage does not select
  // the option again.
  nodeToContinueFromAfterChange = nullptr;

  engine::GameObject* heroine = FigureOf(mainChar);
  if (heroine) {
    // She ends up visible only if she was active before the room opened and the current passage is
    // not the narrator's. The passage is looked up after SelectOption0, so a change of passage
    // made there counts.
    heroine->SetActive(false);
    if (isRodizavoActive) heroine->SetActive(true);
    story::PassagScript* shown = story::PassagScript::Instance.get();
    if (shown && shown->charName == "Narrator") heroine->SetActive(false);
  }
  EnableChapterCanvas(true);
  // Undoes the move to the left slot, even while she is hidden, so that she is in her old place
  // when next shown.
  if (heroine) heroine->transform.localPosition = tmppos;
  if (engine::GameObject* camera = StageCamera()) camera->SetPosition(tmpposCam);

  host::AdManager::ShowInterstitial();
  if (host::AudioManager* audio = Audio()) audio->PlayClickSound();
  // One event per category, carrying the catalogue index as text: outfit 3 is reported as "Dress:"
  // with "3".
  host::AdManager::FlurryStackedEvent("Dress:", std::to_string(outfitID));
  host::AdManager::FlurryStackedEvent("Lips:", std::to_string(lipsID));
  host::AdManager::FlurryStackedEvent("Hair:", std::to_string(hairID));
  host::AdManager::FlurryStackedEvent("Necklaces:", std::to_string(necklacesID));
  host::AdManager::FlurryStackedEvent("Eyes:", std::to_string(eyesID));
}

// Hides the room and nothing more: no choice is saved or applied, no passage resumes, and the
// heroine, camera and chapter canvas stay as checkCharacter left them. ContinueStory does those
// steps.
void GameControl::HideChangeRoom() { Show(changeRoom, false); }

}  // namespace wardrobe
