// A designed event: calls of public operations on other components, by object, component type and
// operation name, optionally with an argument (button clicks, a passage's start and end events).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Argument.h"
#include "engine/Ref.h"

namespace engine {

// An event call may also switch its target object on or off: component "GameObject", operation "SetActive",
// argument true or false (what a close button of a popup does).
inline constexpr const char* kObjectCallTarget = "GameObject";

struct EventCall {
  ObjectRef target;
  std::string component;  // registered type name
  std::string operation;
  Argument argument;
};

class Event {
 public:
  Event() = default;
  // Listeners added at run time point at their original owners, so copies keep only the designed calls.
  Event(const Event& other) : calls(other.calls) {}
  Event& operator=(const Event& other) {
    calls = other.calls;
    listeners_.clear();
    return *this;
  }

  std::vector<EventCall> calls;

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  bool empty() const { return calls.empty() && listeners_.empty(); }
  // Runs every call in order; a call whose target is gone or lacks the operation is logged and skipped.
  void Invoke() const;

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
