#include "menus/MenuComponents.h"

#include "menus/MainMenuScript.h"

namespace menus {

void RegisterMenuComponents() { engine::Registry::Global().Ensure<MainMenuScript>(); }

}  // namespace menus
