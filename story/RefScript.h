// The stage director: the background picture, the seven figures and their two slots, the camera, and the
// character name sets of every language (which names the stage recognises).
//
// Sections: name sets, set-up and scene items, figures and camera.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Assets.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include "engine/SharedField.h"
#include "engine/SpriteRenderer.h"
#include "story/CharacterScript.h"
#include "story/GameState.h"
#include "story/NameSetField.h"

namespace story {

class RefScript : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RefScript>& t);
  RefScript();

  static constexpr engine::SharedField<&GameState::stage> Instance{};

  // --- name sets ---
  static constexpr engine::SharedField<&GameState::currNameset> currNameset{};
  NameSet defaultNames, arabicNames, englishNames, frenchNames, italianNames, turkishNames, rusianNames,
      germanNames, portugeseNames, spanishNames, polandNames;
  // Selects the set in use for a language name ("local_" + code); sets the Arabic flag for "local_ar" only.
  void SwapNameset(const std::string& lng);
  // The set a language name ("local_" + code) selects, as SwapNameset would; null for a name of no language.
  const NameSet* NameSetForLanguage(const std::string& lng) const;
  // Exchanges default names for Arabic ones: all of them for an empty name, else only the named character's.
  std::string ReplaceArabicNames(const std::string& text, const std::string& name) const;

  // --- background and scene items ---
  engine::CompRef<engine::SpriteRenderer> thisRend;
  engine::ObjectRef leftCharPos;
  engine::ObjectRef rightCharPos;
  engine::ObjectRef mainCam;
  engine::WaitForEndOfFrame oneFrame;
  int activeCharacters = 0;
  float camOffset = 1.5f;
  static constexpr engine::SharedField<&GameState::OnChangeDelegate> OnChangeDelegate{};
  static constexpr engine::SharedField<&GameState::currentActiveBg> currentActiveBg{};

  void ActivateItem(const std::string& s);
  static void DoChange();
  void DoChangeOperation();  // DoChange for scene events
  void DeactivateAll();
  void CenterCamera();

  // --- figures and camera ---
  std::vector<engine::Sprite> charIcons;  // 7, in icon-index order
  engine::ObjectRef rodizavoChar, emilyChar, loganChar, michaelChar, grandpaChar, lucasChar, catherineChar;
  // The figures' components, looked up at set-up and kept across scenes.
  static constexpr engine::SharedField<&GameState::rodizavoCharScr> rodizavoCharScr{};
  static constexpr engine::SharedField<&GameState::emilyCharScr> emilyCharScr{};
  static constexpr engine::SharedField<&GameState::loganCharScr> loganCharScr{};
  static constexpr engine::SharedField<&GameState::michaelCharScr> michaelCharScr{};
  static constexpr engine::SharedField<&GameState::grandpaCharScr> grandpaCharScr{};
  static constexpr engine::SharedField<&GameState::lucasCharScr> lucasCharScr{};
  static constexpr engine::SharedField<&GameState::catherineCharScr> catherineCharScr{};
  bool isLeftTaken = false;
  bool isRightTaken = false;
  engine::Vec3 targetPos;
  engine::ObjectRef characterToLookAt;

  // The name slot FindNameSlot gives for the names in use, remembered per name while those names stay the
  // same: a chapter has a few speakers, and every line asks for one.
  std::optional<size_t> NameSlotOf(const std::string& name) const;
  CharacterScript* GetCharScript(const std::string& name) const;
  engine::Vec3 GetChar(const std::string& name);
  engine::Sprite GetCharSmsIcon(const std::string& key) const;
  void PositionCharactersAndEnableIt(engine::GameObject* figure);
  void FocusCamera(const std::string& name);
  // Sets the camera's mark from a figure's position; whether the camera still has to move there.
  bool AimCamera(engine::Vec3 position);
  bool CameraOnTarget() const;
  engine::Sequence MoveCameraToTarget();
  void DeactivateCharacters();
  void EquipAltClothes();

  // The figure object of a name slot (0 = Naomi ... 6 = Aya).
  engine::GameObject* FigureOfSlot(size_t slot) const;

 protected:
  void Awake() override;

 private:
  static constexpr size_t kRememberedNames = 32;
  mutable NameSet rememberedFor_;
  mutable std::vector<std::pair<std::string, std::optional<size_t>>> rememberedSlots_;
};

}  // namespace story
