// Registers the component types of the menus folder.
#pragma once

namespace menus {

void RegisterMenuComponents();

}  // namespace menus
