#include "menus/MenuComponents.h"

#include "menus/LoadScene.h"
#include "menus/MainMenuScript.h"

namespace menus {

void RegisterMenuComponents() {
  engine::Registry::Global().Ensure<MainMenuScript>();
  engine::Registry::Global().Ensure<LoadScene>();
}

}  // namespace menus
