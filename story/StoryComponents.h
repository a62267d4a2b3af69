// Registers the component types of the story, wardrobe, menus and localisation folders.
#pragma once

namespace story {

void RegisterGameComponents();

}  // namespace story
