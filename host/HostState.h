// What the host layer keeps for one run of the engine: the reward-video flags the host's messages set, the
// bridge every host call goes through and the one audio manager. The engine owns it
// (engine().shared<HostState>()), so it starts clean with every engine; AdManager and AudioManager keep their
// names for these fields (engine/SharedField.h). See docs/architecture.md, "Shared state".
#pragma once

#include "engine/Ref.h"

namespace host {

class AudioManager;
class HostBridge;

struct HostState {
  // --- AdManager ---
  bool isVideoAvailable = false;
  bool didFinishWatchingVideo = false;
  HostBridge* bridge = nullptr;

  // --- AudioManager ---
  engine::CompRef<AudioManager> audioManager;  // AudioManager::Instance
};

}  // namespace host
