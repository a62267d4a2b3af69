// One passage of a chapter: its record (speaker, mood, line, links, scene items) and how it is played: staged
// and typed when its object becomes active, going on with a tap or a choice by activating the next passage.
//
// Sections: the record, activation and typing, taps and choices, sound operations.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include "engine/SharedField.h"
#include "engine/Text.h"
#include "localisation/LocalisationState.h"
#include "story/GameState.h"

namespace story {

class CharacterScript;

class PassagScript : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PassagScript>& t);
  PassagScript();

  // --- the record, in declaration order ---
  static constexpr engine::SharedField<&GameState::passage> Instance{};
  static constexpr engine::SharedField<&GameState::topLimit> topLimit{};
  bool isChangeScene = false;
  bool isChangeRoom = false;
  int isChangeCharsDefaultClothes = 0;  // -1 stored looks, 1 alternative clothes, anything else nothing
  std::vector<std::string> itemsToActivate;
  engine::CompRef<engine::Text> contentDisplay;
  engine::CompRef<engine::Text> charNameDisplay;
  engine::ObjectRef optionsHolder;  // the choice panel; absent in a passage that goes on with a tap
  std::array<engine::CompRef<engine::Text>, 3> options;
  std::string charName = "Narrator";
  std::string text;
  std::vector<engine::ObjectRef> linkRefs;
  std::vector<std::string> links;
  std::string emotion = "NORMAL";
  engine::CompRef<CharacterScript> myChar;
  engine::Event OnStartEvent;
  engine::Event OnDisableEvent;
  bool animateText = false;
  bool checkForInput = false;
  static constexpr engine::SharedField<&localisation::LocalisationState::isArabic> isArabic{};
  // Overlays: while any of them is shown, taps do not reach the story.
  static constexpr engine::SharedField<&GameState::shopPanel> shopPanel{};
  static constexpr engine::SharedField<&GameState::videoFinished> videoFinished{};
  static constexpr engine::SharedField<&GameState::videoNotFinished> videoNotFinished{};
  static constexpr engine::SharedField<&GameState::askTowatchVideo> askTowatchVideo{};
  static constexpr engine::SharedField<&GameState::dropDownMenu> dropDownMenu{};
  static constexpr engine::SharedField<&GameState::changeroom> changeroom{};
  // The one end-of-frame wait every typing sequence shares; it holds nothing, so it is a constant.
  static constexpr engine::WaitForEndOfFrame oneFrame{};

  // Tag values the record does not keep (the import binds events from them instead).
  void Init(bool hasSms, bool hasCall, const std::string& callTag, bool isThinking, int suspenseMusic);

  // --- taps and choices ---
  void SelectOption0();
  void SelectOption1();
  void SelectOption2();
  void ActivateItems();
  void StopTalking();

  // --- sound operations, for the start and end events ---
  void IncomingCall();
  void OutgoingCall();
  void SchoolRing();
  void Knocking();
  void StopRinging();
  void SuspensfulMusic();
  void StopSuspensfulMusic();

  // Whether a tap anywhere would act now (no overlay shown, taps enabled).
  static bool AnyOverlayShown();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Sequence TypeText();
  engine::Sequence TypeTextRightToLeft();
  // The priced-choice step of a choice; false when the player cannot pay (the shop opens).
  bool PayForOption(size_t slot);
  // Whether link `link` is this passage; if so it is logged and the player goes home (with a menu).
  bool LeadsToItself(size_t link);
  // Whether link `link` can be shown (or is missing, which GoOn reports); if not, it is logged and the player goes
  // home, before any answer is paid.
  bool CanGoOn(size_t link);
  void GoOn(size_t link);
  // Choices 1 and 2: never a chapter end, and not held back by the advertisement splash.
  void SelectLaterOption(size_t slot);
};

}  // namespace story
