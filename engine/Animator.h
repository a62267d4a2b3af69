// Poses and animations by state name, with truth parameters by name. Playing a state the animator does not
// have leaves it in its current state.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Registry.h"

namespace engine {

class Animator : public Component {
 public:
  static void Describe(TypeBuilder<Animator>& t);

  std::vector<std::string> states;  // designed state names
  std::string defaultState;
  // Optional pictures per state, in the order of `states`: playing a state shows its picture on the sprite
  // renderer of the same object (the art of a pose).
  std::vector<Sprite> stateSprites;

  void Play(const std::string& state);
  void SetBool(const std::string& parameter, bool value) { parameters_[parameter] = value; }
  bool GetBool(const std::string& parameter) const;
  bool HasState(const std::string& state) const;
  const std::string& currentState() const { return current_; }
  // Times Play switched state; tests and the headless state print use it.
  int playCount() const { return playCount_; }

 protected:
  void Awake() override;

 private:
  void ShowPicture(const std::string& state);
  std::map<std::string, bool, std::less<>> parameters_;
  std::string current_;
  int playCount_ = 0;
};

}  // namespace engine
