// A recording bridge that also reports each call as it happens (headless runs print them).
#pragma once

#include <functional>

#include "host/HostBridge.h"

namespace host {

class PrintingBridge : public RecordingBridge {
 public:
  explicit PrintingBridge(std::function<void(const std::string&)> print) : print_(std::move(print)) {}
  void Call(std::string_view method, std::optional<std::string_view> argument) override {
    RecordingBridge::Call(method, argument);
    print_(Describe().back());
  }
  bool CallBool(std::string_view method) override {
    bool answer = RecordingBridge::CallBool(method);
    print_(Describe().back() + " -> " + (answer ? "true" : "false"));
    return answer;
  }

 private:
  std::function<void(const std::string&)> print_;
};

}  // namespace host
