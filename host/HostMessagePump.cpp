#include "host/HostMessagePump.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Scene.h"

namespace host {

namespace {

int DeliverTo(engine::GameObject& object, const HostMessage& message) {
  if (!object.activeInHierarchy()) return 0;
  int received = 0;
  if (message.target.empty() || object.name() == message.target) {
    for (auto& c : object.components()) {
      const engine::OperationInfo* op = c->type().FindOperation(message.method);
      if (op && c->enabled()) {
        op->call(*c, engine::Argument{message.text});
        ++received;
      }
    }
  }
  auto children = object.children();
  for (auto& child : children) received += DeliverTo(*child, message);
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
  int received = 0;
  auto roots = engine.scene().roots();
  for (auto& root : roots) received += DeliverTo(*root, message);
  if (received == 0) engine.log.Write("Host message " + message.method + " has no receiver");
  return received;
}

}  // namespace host
