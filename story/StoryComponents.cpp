/*
 * Ensures each component type by name, one call per type, on the registry that
 * engine::Registry::Global() returns, so a new story component takes an include and a line here.
 */
#include "story/StoryComponents.h"

#include "story/ChapterControl.h"
#include "story/ChapterScript.h"
#include "story/CharacterScript.h"
#include "story/JsonParserScript.h"
#include "story/PassagScript.h"
#include "story/RefScript.h"
#include "story/StoryStart.h"

namespace story {

void RegisterGameComponents() {
  engine::Registry& r = engine::Registry::Global();
  r.Ensure<PassagScript>();
  r.Ensure<ChapterScript>();
  r.Ensure<ChapterControl>();
  r.Ensure<CharacterScript>();
  r.Ensure<JsonParserScript>();
  r.Ensure<RefScript>();
  r.Ensure<StoryStart>();
}

}  // namespace story
