// The story's lines of the headless "state": the active passage and what its displays show, the stage and
// the gem balance.
#pragma once

namespace app {

void AddStoryStateProvider();

}  // namespace app
