/*
 * Runs an event's designed calls in order, then its run-time listeners. Each target is looked up
 * just before its call, so it reflects what earlier calls changed. An invalid argument is logged
 * and the next call goes on, but other exceptions end the run.
 */
#include "engine/Event.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"

namespace engine {

void Event::Invoke() const {
  // Copies: a call may change this event (a passage that rebinds its own events).
  auto calls_copy = calls;
  for (const auto& call : calls_copy) {
    GameObject* target = call.target.get();
    if (call.component == kObjectCallTarget && call.operation == "SetActive") {
      if (!target) {
        Engine::Get().log.Write("Event call GameObject.SetActive: target is missing");
        continue;
      }
      try {
        target->SetActive(ArgumentAsBool(call.argument));
      } catch (const std::invalid_argument& e) {
        Engine::Get().log.Write(std::string("Event call GameObject.SetActive: ") + e.what());
      }
      continue;
    }
    Component* component = target ? target->GetComponentByTypeName(call.component) : nullptr;
    if (!component) {
      Engine::Get().log.Write("Event call " + call.component + "." + call.operation + ": target is missing");
      continue;
    }
    try {
      component->Call(call.operation, call.argument);
    } catch (const std::invalid_argument& e) {
      Engine::Get().log.Write("Event call " + call.component + "." + call.operation + ": " + e.what());
    }
  }
  // Copied after the calls, so a listener added by a call still runs now, while one added by a
  // listener waits for the next Invoke.
  auto listeners = listeners_;
  for (const auto& listener : listeners) listener();
}

}  // namespace engine
