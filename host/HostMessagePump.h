// Hands the host's messages to the game on the main thread, at the start of each frame. Only the messages of
// host/HostMessageTable.h are delivered, whatever the bridge: each goes to the operation of its name on the
// components of its receiving class, on its target object or, with no target, on every active object.
// Anything else is logged once and dropped; a text the operation cannot take is logged, never thrown.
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
