// The C++ side of tests/host/java/FakeActivity.java: a fresh Java stand-in for the host activity per test,
// and what the tests ask of it.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace host::testing {

class FakeActivity {
 public:
  FakeActivity();
  ~FakeActivity();
  FakeActivity(const FakeActivity&) = delete;
  FakeActivity& operator=(const FakeActivity&) = delete;

  jobject object() const { return object_; }
  jclass type() const { return type_; }

  std::vector<std::string> Calls();
  std::string LastCall();
  void ClearCalls();
  void ThrowFrom(const std::string& method);
  void SetNativeAdLoaded(bool loaded);
  void AnswerVideos(bool on);
  // Sends from the activity's own thread; AwaitSent waits until that many have reached the bridge in all.
  void Send(const std::string& receiver, const std::string& message, const std::string& text);
  bool AwaitSent(int count);
  // Waits for every message the activity has scheduled so far, its answers to the game's calls included.
  bool AwaitAllSent();
  void WatchArguments();
  int ArgumentsAlive();

 private:
  jmethodID Method(const char* name, const char* signature);
  jstring String(const std::string& text);
  void Check(const char* what);

  JNIEnv* env_;
  jclass type_ = nullptr;
  jobject object_ = nullptr;
};

}  // namespace host::testing
