// The root of a chapter object: it knows the start passage and starts or resumes play.
#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Registry.h"

namespace story {

class PassagScript;

class ChapterScript : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ChapterScript>& t);

  static inline engine::CompRef<ChapterScript> Instance;  // the chapter object that became active last
  engine::ObjectRef firstPassage;
  static inline engine::CompRef<PassagScript> currentPassage;  // the passage that became active last

  // The resume point becomes "Start" and the first passage is activated.
  void StartOver();
  // The direct child named passageName is activated; a log line when there is none.
  void ContinueChapter(const std::string& passageName);

 protected:
  void OnEnable() override;
};

}  // namespace story
