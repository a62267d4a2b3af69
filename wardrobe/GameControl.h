// The wardrobe controller: the heroine's five choices (hair, outfit, lips, eyes, necklace) shown on the
// change room's preview figure and on her figure on stage, stored in the settings store, and the change room
// itself (its tabs, opening it from a passage and going back to the story when the player confirms).
//
// Sections: the wardrobe, the change room.
#pragma once

#include <vector>

#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include "engine/SharedField.h"
#include "engine/SpriteRenderer.h"
#include "story/CharacterScript.h"
#include "story/PassagScript.h"
#include "story/StoryWardrobe.h"
#include "wardrobe/EyesSprites.h"
#include "wardrobe/WardrobeState.h"

namespace wardrobe {

class GameControl : public engine::Component, public story::StoryWardrobe {
 public:
  static void Describe(engine::TypeBuilder<GameControl>& t);

  // --- the wardrobe, in declaration order ---
  static constexpr engine::SharedField<&WardrobeState::gameControl> Instance{};
  std::vector<story::SetSprites> outfits;
  std::vector<EyesSprites> eyes;
  engine::CompRef<story::CharacterScript> previewChar;
  engine::CompRef<engine::SpriteRenderer> previewEyeLRend, previewEyeRRend;
  std::vector<engine::ObjectRef> previewHairs, previewLips, previewNecklaces;
  engine::CompRef<story::CharacterScript> mainChar;
  engine::CompRef<engine::SpriteRenderer> mainCharEyeLRend, mainCharEyeRRend;
  std::vector<engine::ObjectRef> mainCharHairs, mainCharLips, MainNecklace;
  int eyesID = 0, hairID = 0, lipsID = 0, outfitID = 0, necklacesID = 0;

  // The preview figure only; an index outside its catalogue is logged and ignored.
  void ChangeHair(int id);
  void ChangeOutfit(int id);
  void ChangeLips(int id);
  void ChangeNecklaces(int id);
  void ChangeEyes(int id);
  // The five choices under their keys (eyes, hair, lips, outfit, necklaces), then the store is saved.
  void SaveLastUsedItem();
  void ApplyChangesToMainChar();
  // The stored look on both figures, then the store is saved.
  void EquipDefaultClothes();
  // Asks the host activity to vibrate.
  void Vibrate();

  // --- the change room, in declaration order ---
  engine::Sprite activeButton, inactiveButton;
  std::vector<engine::CompRef<engine::Image>> buttons;
  std::vector<engine::ObjectRef> tabs;  // in the order of buttons
  engine::ObjectRef changeRoom;
  engine::CompRef<story::PassagScript> nodeToContinueFromAfterChange;
  // Whether the heroine's figure was on when the room opened.
  static constexpr engine::SharedField<&WardrobeState::isRodizavoActive> isRodizavoActive{};
  engine::Vec3 tmppos;     // the heroine's local position when the room opened
  engine::Vec3 tmpposCam;  // the camera's position when the room opened

  void ShowChangeRoom() override;
  void SetNodeToContinueFromAfterChange(story::PassagScript* passage) override;
  void checkCharacter();
  void SwapItemTabs(int id);
  // Stores and applies the look, goes on from the waiting passage, puts the stage back as it was.
  void ContinueStory();
  void HideChangeRoom();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  // Loads the five stored indexes and shows them on both figures (no save).
  void LoadStoredLook();
  // Entries in each catalogue: the longer of the two figures' sets for the choice objects.
  size_t HairCount() const;
  size_t LipsCount() const;
  size_t NecklacesCount() const;
  // False, with a log line, when `id` is outside a catalogue of `size` entries.
  bool Offered(const char* operation, int id, size_t size) const;
};

}  // namespace wardrobe
