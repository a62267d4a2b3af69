// Registers the component types of the story folder (the menus register theirs: menus/MenuComponents.h).
#pragma once

namespace story {

void RegisterGameComponents();

}  // namespace story
