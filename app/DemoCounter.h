// The demo scene's one behaviour: it types a greeting letter by letter, counts button clicks and says
// "Tick" once a second, so a headless run shows input, sequences and timed calls at work.
#pragma once

#include "engine/Ref.h"
#include "engine/Registry.h"
#include "engine/Text.h"

namespace app {

class DemoCounter : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<DemoCounter>& t);

  engine::CompRef<engine::Text> greetingDisplay;
  engine::CompRef<engine::Text> countDisplay;
  std::string greeting = "Hello!";
  int clicks = 0;

  void Count();
  void Tick();
  void Reset(int value);

 protected:
  void Start() override;

 private:
  engine::Sequence TypeGreeting();
};

}  // namespace app
