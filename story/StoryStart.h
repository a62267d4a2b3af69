// Readies the story when the game scene starts: the language in use ("UsedLanguage", English on a first start)
// selects its character names and its chapter assets, so the first chapter can be played at once.
#pragma once

#include <string>

#include "engine/Registry.h"

namespace story {

class StoryStart : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<StoryStart>& t);

  std::string defaultLanguage = "local_en";

  // Selects the names of the language in use and loads its chapters; safe to run again after a language change.
  void ApplyLanguage();

 protected:
  void Start() override;
};

}  // namespace story
