/*
 * Lets C++ tests drive a Java FakeActivity object through JNI: set how it behaves, make it send
 * messages and read back the calls it noted. The constructor stores the environment and global
 * references to the class and the object, and the other methods work through these. Java methods
 * are looked up by name and signature at each use, and Check turns a Java exception into a test
 * failure. A JNI environment belongs to one thread, so an instance must be used on the thread that
 * built it.
 */
#include "tests/host/jni/FakeActivity.h"

#include <gtest/gtest.h>

#include "host/Utf16.h"
#include "tests/host/jni/TestJvm.h"

namespace host::testing {

namespace {
constexpr jlong kAwaitMillis = 30000;  // generous: only a hung sender thread reaches it
}  // namespace

FakeActivity::FakeActivity() : env_(TestEnv()) {
  jclass type = env_->FindClass("FakeActivity");
  Check("FindClass FakeActivity");
  // A global reference stays valid until it is deleted, unlike the local one from FindClass. It
  // must be set before the next line, since Method looks up the constructor on type_.
  type_ = static_cast<jclass>(env_->NewGlobalRef(type));
  jobject object = env_->NewObject(type_, Method("<init>", "()V"));
  Check("new FakeActivity");
  object_ = env_->NewGlobalRef(object);
  env_->DeleteLocalRef(object);
  env_->DeleteLocalRef(type);
}

FakeActivity::~FakeActivity() {
  env_->DeleteGlobalRef(object_);
  env_->DeleteGlobalRef(type_);
}

// A wrong name or signature makes Java throw; Check reports and clears that, and the id returned
// is then null.
jmethodID FakeActivity::Method(const char* name, const char* signature) {
  jmethodID id = env_->GetMethodID(type_, name, signature);
  Check(name);
  return id;
}

// Goes through UTF-16 because NewStringUTF expects Java's modified UTF-8, which encodes characters
// outside the basic plane differently.
jstring FakeActivity::String(const std::string& text) {
  const std::u16string units = Utf8ToUtf16(text);
  return env_->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

// The exception is cleared because most JNI calls are not allowed while one is pending; the test
// then fails but can go on.
void FakeActivity::Check(const char* what) {
  if (!env_->ExceptionCheck()) return;
  env_->ExceptionDescribe();
  env_->ExceptionClear();
  ADD_FAILURE() << "Java failed in " << what;
}

std::vector<std::string> FakeActivity::Calls() {
  auto array = static_cast<jobjectArray>(env_->CallObjectMethod(object_, Method("calls", "()[Ljava/lang/String;")));
  Check("calls");
  std::vector<std::string> lines;
  // A failed call leaves the array null and gives an empty list. Each string's local reference is
  // dropped inside the loop so that a long list does not fill the reference table.
  for (jsize i = 0; array && i < env_->GetArrayLength(array); ++i) {
    auto line = static_cast<jstring>(env_->GetObjectArrayElement(array, i));
    std::u16string units(static_cast<size_t>(env_->GetStringLength(line)), u'\0');
    env_->GetStringRegion(line, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    lines.push_back(Utf16ToUtf8(units));
    env_->DeleteLocalRef(line);
  }
  env_->DeleteLocalRef(array);
  return lines;
}

std::string FakeActivity::LastCall() {
  std::vector<std::string> calls = Calls();
  return calls.empty() ? "" : calls.back();
}

void FakeActivity::ClearCalls() {
  env_->CallVoidMethod(object_, Method("clearCalls", "()V"));
  Check("clearCalls");
}

void FakeActivity::ThrowFrom(const std::string& method) {
  jstring name = String(method);
  env_->CallVoidMethod(object_, Method("throwFrom", "(Ljava/lang/String;)V"), name);
  Check("throwFrom");
  env_->DeleteLocalRef(name);
}

void FakeActivity::SetNativeAdLoaded(bool loaded) {
  env_->CallVoidMethod(object_, Method("setNativeAdLoaded", "(Z)V"), static_cast<jboolean>(loaded));
  Check("setNativeAdLoaded");
}

void FakeActivity::AnswerVideos(bool on) {
  env_->CallVoidMethod(object_, Method("answerVideos", "(Z)V"), static_cast<jboolean>(on));
  Check("answerVideos");
}

void FakeActivity::Send(const std::string& receiver, const std::string& message, const std::string& text) {
  jstring r = String(receiver);
  jstring m = String(message);
  jstring t = String(text);
  env_->CallVoidMethod(object_, Method("send", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"), r, m, t);
  Check("send");
  env_->DeleteLocalRef(r);
  env_->DeleteLocalRef(m);
  env_->DeleteLocalRef(t);
}

bool FakeActivity::AwaitSent(int count) {
  // These arguments pass through C varargs, which do not convert to the Java types, so they must
  // already be a jint and a jlong to match "(IJ)Z".
  const bool sent =
      env_->CallBooleanMethod(object_, Method("awaitSent", "(IJ)Z"), static_cast<jint>(count), kAwaitMillis);
  Check("awaitSent");
  return sent;
}

bool FakeActivity::AwaitAllSent() {
  const bool sent = env_->CallBooleanMethod(object_, Method("awaitAllSent", "(J)Z"), kAwaitMillis);
  Check("awaitAllSent");
  return sent;
}

void FakeActivity::WatchArguments() {
  env_->CallVoidMethod(object_, Method("watchArguments", "()V"));
  Check("watchArguments");
}

int FakeActivity::ArgumentsAlive() {
  const jint alive = env_->CallIntMethod(object_, Method("argumentsAlive", "()I"));
  Check("argumentsAlive");
  return alive;
}

}  // namespace host::testing
