// The game's line to the host activity: calls by exact method name, with one text argument, an empty text
// ("") or no argument at all (), and messages the host sends back. Bridges may receive messages on any
// thread; the game takes them on its main thread at the start of a frame.
#pragma once

#include <mutex>
#include <utility>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct HostMessage {
  std::string method;  // the receiving operation ("IzAS_statusRewardVideo", "GetNativeAdContent", ...)
  std::string text;
  std::string target;  // the receiving object's name; empty: every object with that operation
  std::string receiver = {};  // the receiving class the host named ("AdManager"); empty: the message's own
};

class HostBridge {
 public:
  virtual ~HostBridge() = default;
  // Whether a host activity is there at all; without one every call is skipped.
  virtual bool Available() const = 0;
  // argument: nullopt for a call without arguments, "" for one empty text.
  virtual void Call(std::string_view method, std::optional<std::string_view> argument) = 0;
  virtual bool CallBool(std::string_view method) = 0;

  // Safe from any thread.
  void PostMessage(HostMessage message);
  std::vector<HostMessage> TakeMessages();

 private:
  std::mutex mutex_;
  std::vector<HostMessage> messages_;
};

// No host: every call is skipped and "IsNativeAdLoaded" is false.
class NoHostBridge : public HostBridge {
 public:
  bool Available() const override { return false; }
  void Call(std::string_view, std::optional<std::string_view>) override {}
  bool CallBool(std::string_view) override { return false; }
};

// Records every call, for tests and headless runs; truth-valued calls answer what was set.
class RecordingBridge : public HostBridge {
 public:
  struct Call_ {
    std::string method;
    std::optional<std::string> argument;
    friend bool operator==(const Call_&, const Call_&) = default;
  };
  bool Available() const override { return true; }
  void Call(std::string_view method, std::optional<std::string_view> argument) override;
  bool CallBool(std::string_view method) override;

  void SetAnswer(std::string method, bool value);
  const std::vector<Call_>& calls() const { return calls_; }
  void Clear() { calls_.clear(); }
  // "Method(arg)" lines, "Method()" for calls without argument.
  std::vector<std::string> Describe() const;

 private:
  std::vector<Call_> calls_;
  std::vector<std::pair<std::string, bool>> answers_;
};

}  // namespace host
