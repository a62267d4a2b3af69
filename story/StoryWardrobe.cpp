/*
 * Looks the controller up by name and casts it to StoryWardrobe.
 */
#include "story/StoryWardrobe.h"

#include "engine/Component.h"
#include "story/SceneCalls.h"

namespace story {

StoryWardrobe* StoryWardrobe::InScene() { return dynamic_cast<StoryWardrobe*>(FindInScene("GameControl")); }

}  // namespace story
