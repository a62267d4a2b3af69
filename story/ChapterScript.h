// The root of a chapter object: it knows the start passage and starts or resumes play.
#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Registry.h"
#include "engine/SharedField.h"
#include "story/GameState.h"

namespace story {

class ChapterScript : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ChapterScript>& t);

  static constexpr engine::SharedField<&GameState::chapter> Instance{};
  engine::ObjectRef firstPassage;
  static constexpr engine::SharedField<&GameState::currentPassage> currentPassage{};

  // The resume point becomes "Start" and the first passage is activated.
  void StartOver();
  // The direct child named passageName is activated; a log line when there is none.
  void ContinueChapter(const std::string& passageName);
  // Whether `passage` can be shown: it is a passage (one whose record could not be read is an empty object, and
  // the engine has logged why). If not, it is logged and the player goes home, rather than face a blank screen.
  static bool CanShow(engine::Engine& engine, engine::GameObject& passage);

 protected:
  void OnEnable() override;
};

}  // namespace story
