#include <iostream>

#include "app/PlayCommand.h"
#include "engine/Engine.h"

namespace app {

int RunWindowed(engine::Engine&, const PlayOptions&) {
  std::cerr << "heartline: this build has no window; run `heartline play --headless`\n";
  return 2;
}

}  // namespace app
