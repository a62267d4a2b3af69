#include "engine/Animator.h"

#include <algorithm>

namespace engine {

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Name("Animator")
      .Field("states", &Animator::states)
      .Field("defaultState", &Animator::defaultState)
      .Field("statePictures", &Animator::statePictures)
      .Op("Play", &Animator::Play);
}

void Animator::Awake() {
  if (current_.empty() && HasState(defaultState)) current_ = defaultState;
}

bool Animator::HasState(const std::string& state) const {
  return std::find(states.begin(), states.end(), state) != states.end();
}

void Animator::Play(const std::string& state) {
  if (!HasState(state)) return;
  current_ = state;
  ++playCount_;
}

bool Animator::GetBool(const std::string& parameter) const {
  auto it = parameters_.find(parameter);
  return it != parameters_.end() && it->second;
}

}  // namespace engine
