// One character's figure on stage: its poses (talking and idle, by mood) and its two sets of clothes.
#pragma once

#include <string>

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include "engine/SpriteRenderer.h"

namespace story {

// The three pictures of a set of clothes (body, left arm, right arm).
struct SetSprites {
  static void Describe(engine::RecordBuilder<SetSprites>& r);
  engine::Sprite bodySprite;
  engine::Sprite armLSprite;
  engine::Sprite armRSprite;
};

// The three renderers a set of clothes goes on.
struct SetRenderers {
  static void Describe(engine::RecordBuilder<SetRenderers>& r);
  engine::CompRef<engine::SpriteRenderer> bodyRend;
  engine::CompRef<engine::SpriteRenderer> armLRend;
  engine::CompRef<engine::SpriteRenderer> armRRend;

  // Body, then left arm, then right arm; a renderer that is not there is skipped.
  void SetNewClothes(const SetSprites& clothes) const;
};

class CharacterScript : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CharacterScript>& t);

  SetRenderers clothesRends;
  SetSprites defaultClothes;
  SetSprites ballClothes;  // the alternative clothes; only Catherine's are ever put on
  engine::CompRef<engine::Animator> charAnimator;

  // "isTalking" true and the mood's state, when the figure has an animator.
  void StartTalking(const std::string& state);
  // Unless the mood is "THINKING": "isTalking" false and "IDDLE" + mood, when the figure is active and animated.
  void StopTalking(const std::string& state);
  void EquipDefaultClothes();
  void EqupAltClothes();

 protected:
  // Takes the animator of its own object once, when none was designed in.
  void Awake() override;
};

}  // namespace story
