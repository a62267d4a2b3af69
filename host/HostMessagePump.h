// Hands the host's messages to the game on the main thread, at the start of each frame: each message goes
// to the operation of its name on its target object, or, with no target, on every active object that has it.
#pragma once

#include "host/HostBridge.h"

namespace engine {
class Engine;
}

namespace host {

class HostMessagePump {
 public:
  HostMessagePump(engine::Engine& engine, HostBridge& bridge);
  ~HostMessagePump();
  HostMessagePump(const HostMessagePump&) = delete;

  // Delivers one message now; returns how many operations received it (0 is logged).
  static int Deliver(engine::Engine& engine, const HostMessage& message);

 private:
  engine::Engine& engine_;
  int handler_ = 0;
};

}  // namespace host
