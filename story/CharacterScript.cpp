/*
 * Dresses a character's figure and switches its animator between talking and idle. A change of
 * clothes copies a set's three sprites onto the renderers; the talking calls set a flag and play a
 * state by name. References are tested before use, so a figure without some of its parts just
 * changes less.
 */
#include "story/CharacterScript.h"

#include "engine/GameObject.h"

namespace story {

void SetSprites::Describe(engine::RecordBuilder<SetSprites>& r) {
  r.Field("bodySprite", &SetSprites::bodySprite)
      .Field("armLSprite", &SetSprites::armLSprite)
      .Field("armRSprite", &SetSprites::armRSprite);
}

void SetRenderers::Describe(engine::RecordBuilder<SetRenderers>& r) {
  r.Field("bodyRend", &SetRenderers::bodyRend)
      .Field("armLRend", &SetRenderers::armLRend)
      .Field("armRRend", &SetRenderers::armRRend);
}

void SetRenderers::SetNewClothes(const SetSprites& clothes) const {
  // Only the renderer is tested, not the sprite: a picture left unset in the set still replaces
  // the one shown.
  if (bodyRend) bodyRend->sprite = clothes.bodySprite;
  if (armLRend) armLRend->sprite = clothes.armLSprite;
  if (armRRend) armRRend->sprite = clothes.armRSprite;
}

void CharacterScript::Describe(engine::TypeBuilder<CharacterScript>& t) {
  t.Name("CharacterScript")
      .Field("clothesRends", &CharacterScript::clothesRends)
      .Field("defaultClothes", &CharacterScript::defaultClothes)
      .Field("ballClothes", &CharacterScript::ballClothes)
      .Field("charAnimator", &CharacterScript::charAnimator)
      .Op("StartTalking", &CharacterScript::StartTalking)
      .Op("StopTalking", &CharacterScript::StopTalking)
      .Op("EquipDefaultClothes", &CharacterScript::EquipDefaultClothes)
      .Op("EqupAltClothes", &CharacterScript::EqupAltClothes);
}

void CharacterScript::Awake() {
  // An animator that was designed in wins. If the object has none either, StartTalking and
  // StopTalking do nothing.
  if (!charAnimator) charAnimator = gameObject().GetComponent<engine::Animator>();
}

void CharacterScript::StartTalking(const std::string& state) {
  engine::Animator* animator = charAnimator.get();
  if (!animator) return;
  animator->SetBool("isTalking", true);
  // The mood is the state name as it stands here, while StopTalking puts a prefix on it: "HAPPY"
  // plays "HAPPY" here and "IDDLEHAPPY" there.
  animator->Play(state);
}

void CharacterScript::StopTalking(const std::string& state) {
  engine::Animator* animator = charAnimator.get();
  // For "THINKING" both the flag and the playing state stay as they are.
  if (state == "THINKING" || !gameObject().activeInHierarchy() || !animator) return;
  animator->SetBool("isTalking", false);
  animator->Play("IDDLE" + state);
}

void CharacterScript::EquipDefaultClothes() { clothesRends.SetNewClothes(defaultClothes); }

void CharacterScript::EqupAltClothes() { clothesRends.SetNewClothes(ballClothes); }

}  // namespace story
