// Registers the component types of the wardrobe folder.
#pragma once

namespace wardrobe {

void RegisterWardrobeComponents();

}  // namespace wardrobe
