/*
 * Tracks one current state by name and shows its picture on the sprite renderer of the same
 * object. Awake enters the default state and Play a requested one; both check the name with
 * HasState before ShowPicture looks up the picture by position. The truth parameters are kept
 * apart and do not influence the state.
 */
#include "engine/Animator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace engine {

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Name("Animator")
      .Field("states", &Animator::states)
      .Field("defaultState", &Animator::defaultState)
      .Field("stateSprites", &Animator::stateSprites)
      .Op("Play", &Animator::Play);
}

void Animator::Awake() {
  // A state played before Awake is kept, not replaced by the default.
  if (!current_.empty() || !HasState(defaultState)) return;
  current_ = defaultState;
  ShowPicture(defaultState);
}

void Animator::ShowPicture(const std::string& state) {
  auto it = std::find(states.begin(), states.end(), state);
  size_t index = static_cast<size_t>(it - states.begin());
  // An unknown state gives index states.size(). Since stateSprites may be shorter than `states` or
  // hold empty entries, such states leave the renderer's picture unchanged.
  if (index >= stateSprites.size() || !stateSprites[index]) return;
  if (auto* renderer = gameObject().GetComponent<SpriteRenderer>()) renderer->sprite = stateSprites[index];
}

bool Animator::HasState(const std::string& state) const {
  return std::find(states.begin(), states.end(), state) != states.end();
}

void Animator::Play(const std::string& state) {
  if (!HasState(state)) return;
  current_ = state;
  ShowPicture(state);
  // Playing the current state again counts too; entering the default state in Awake does not.
  ++playCount_;
}

bool Animator::GetBool(const std::string& parameter) const {
  // A parameter that was never set reads as false, and looking it up does not add it.
  auto it = parameters_.find(parameter);
  return it != parameters_.end() && it->second;
}

}  // namespace engine
