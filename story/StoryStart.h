// Readies the story when the game scene starts: the language in use ("UsedLanguage", English on a first start)
// selects its character names and, once the first frame is drawn, its chapter assets, so the first chapter can
// be played from the next frame on.
#pragma once

#include <string>

#include "engine/Registry.h"
#include "engine/Sequence.h"

namespace story {

class StoryStart : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<StoryStart>& t);

  std::string defaultLanguage = "local_en";

  // Selects the names of the language in use and loads its chapters; safe to run again after a language change.
  void ApplyLanguage();

 protected:
  void Start() override;

 private:
  void SelectNames();
  void LoadChapters();
  engine::Sequence LoadChaptersAfterTheFirstPicture();
};

}  // namespace story
