/*
 * Holds the host's messages in a locked queue that is filled one by one and emptied whole, and
 * keeps a log of calls with preset answers for runs without a host.
 */
#include "host/HostBridge.h"

namespace host {

void HostBridge::PostMessage(HostMessage message) {
  std::lock_guard lock(mutex_);
  messages_.push_back(std::move(message));
}

std::vector<HostMessage> HostBridge::TakeMessages() {
  std::lock_guard lock(mutex_);
  // The exchange leaves an empty queue behind, so a message posted while the taken batch is being
  // delivered waits for the next take.
  return std::exchange(messages_, {});
}

void RecordingBridge::Call(std::string_view method, std::optional<std::string_view> argument) {
  calls_.push_back({std::string(method), argument ? std::optional<std::string>(std::string(*argument)) : std::nullopt});
}

bool RecordingBridge::CallBool(std::string_view method) {
  calls_.push_back({std::string(method), std::nullopt});
  for (auto& [name, value] : answers_)
    if (name == method) return value;
  return false;
}

void RecordingBridge::SetAnswer(std::string method, bool value) {
  for (auto& [name, v] : answers_)
    if (name == method) {
      v = value;
      return;
    }
  answers_.emplace_back(std::move(method), value);
}

std::vector<std::string> RecordingBridge::Describe() const {
  std::vector<std::string> lines;
  for (const auto& c : calls_) lines.push_back(c.method + "(" + (c.argument ? "\"" + *c.argument + "\"" : "") + ")");
  return lines;
}

}  // namespace host
