// The host bridge on Android: calls the host activity's Java methods by name over JNI, and queues the
// messages the host sends back through a static native method from any Java thread. A missing method or a
// Java exception is written to the bridge's diagnostic sink (the game's engine log is not reachable from
// here, nor thread-safe) and the game goes on. Text crosses as UTF-16 both ways.
#pragma once

#include <jni.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "host/HostBridge.h"

namespace host {

class JniBridge : public HostBridge {
 public:
  // One diagnostic line, from any thread; an empty sink writes to stderr.
  using Diagnostics = std::function<void(const std::string&)>;

  // Keeps a global reference to `activity`; the calling thread must be attached to `vm`.
  JniBridge(JavaVM* vm, jobject activity, Diagnostics diagnostics = {});
  ~JniBridge() override;
  JniBridge(const JniBridge&) = delete;
  JniBridge& operator=(const JniBridge&) = delete;

  bool Available() const override { return activity_ != nullptr; }
  void Call(std::string_view method, std::optional<std::string_view> argument) override;
  bool CallBool(std::string_view method) override;

  // Registers `static native void sendMessage(String receiver, String message, String text)` of `messages`
  // and queues what it receives on this bridge from then on (until it is destroyed). False, logged, when the
  // class does not declare it.
  bool ReceiveMessagesFrom(JNIEnv* env, jclass messages);

  // What the native method does with one message: the known ones are queued, the rest logged and dropped.
  void Receive(const std::string& receiver, const std::string& message, const std::string& text);

 private:
  JNIEnv* Env();
  jmethodID Method(JNIEnv* env, std::string_view name, const char* signature);
  // Logs and clears a pending Java exception; true when there was one.
  bool Failed(JNIEnv* env, std::string_view method);
  void Log(const std::string& line);

  JavaVM* vm_;
  jobject activity_ = nullptr;       // global reference
  jclass activityClass_ = nullptr;   // global reference
  jmethodID toString_ = nullptr;     // Object.toString, to describe exceptions
  Diagnostics diagnostics_;
  std::mutex logMutex_;
  std::mutex methodsMutex_;
  std::map<std::string, jmethodID, std::less<>> methods_;  // by name and signature; null: missing, logged once
};

}  // namespace host
