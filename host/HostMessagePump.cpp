#include "host/HostMessagePump.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "host/HostMessageTable.h"

namespace host {

namespace {

// Only components of the message's receiving class take it: other classes may have operations of that name.
int DeliverTo(engine::Engine& engine, engine::GameObject& object, const HostMessage& message,
              std::string_view receiver) {
  if (!object.activeInHierarchy()) return 0;
  int received = 0;
  if (message.target.empty() || object.name() == message.target) {
    for (auto& c : object.components()) {
      if (c->type().name != receiver || !c->enabled()) continue;
      const engine::OperationInfo* op = c->type().FindOperation(message.method);
      if (!op) continue;
      ++received;
      // The text comes from outside the game: one the operation cannot take must not end the frame.
      try {
        op->call(*c, engine::Argument{message.text});
      } catch (const std::invalid_argument& e) {
        engine.log.Write("Host message " + message.method + " for " + std::string(receiver) + ": bad argument \"" +
                         message.text + "\": " + e.what());
      }
    }
  }
  auto children = object.children();
  for (auto& child : children) received += DeliverTo(engine, *child, message, receiver);
  return received;
}

}  // namespace

HostMessagePump::HostMessagePump(engine::Engine& engine, HostBridge& bridge) : engine_(engine) {
  handler_ = engine.AddFrameStartHandler([&engine, &bridge] {
    for (const HostMessage& message : bridge.TakeMessages()) Deliver(engine, message);
  });
}

HostMessagePump::~HostMessagePump() { engine_.RemoveFrameStartHandler(handler_); }

int HostMessagePump::Deliver(engine::Engine& engine, const HostMessage& message) {
  const std::string_view receiver = HostMessageReceiver(message.method);
  if (receiver.empty() || (!message.receiver.empty() && message.receiver != receiver)) {
    // Once per name: a host repeating a stray message must not flood the log.
    const std::string& named = message.receiver.empty() ? message.target : message.receiver;
    engine.log.WriteOnce("Host message " + message.method + (named.empty() ? "" : " for " + named) +
                         " dropped: not a host message");
    return 0;
  }
  int received = 0;
  auto roots = engine.scene().roots();
  for (auto& root : roots) received += DeliverTo(engine, *root, message, receiver);
  if (received == 0) engine.log.Write("Host message " + message.method + " has no receiver");
  return received;
}

}  // namespace host
