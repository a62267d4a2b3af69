/*
 * Turns calls by method name into JNI calls on the activity object, and Java's sendMessage calls
 * into queued messages. Outgoing, Call and CallBool get the thread's environment from Env and a
 * cached id from Method, make the call inside a local frame and let Failed clear what Java threw.
 * Incoming, SendMessage finds the bridge through one process-wide pointer, and Receive checks the
 * message against the table before queueing it. That pointer's mutex is held until the message is
 * queued, so the destructor waits for a delivery in progress.
 */
#include "host/JniBridge.h"

#include <cstdio>

#include "host/HostMessageTable.h"
#include "host/Utf16.h"

namespace host {

namespace {

// The bridge the native method queues on; messages may arrive while one is being destroyed.
std::mutex receiverMutex;
JniBridge* receiver = nullptr;

// A thread the bridge attached (a game thread the JVM did not start) is detached when it ends.
struct Detacher {
  JavaVM* vm = nullptr;
  ~Detacher() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local Detacher detacher;

jstring NewJavaString(JNIEnv* env, std::string_view text) {
  // NewString takes plain UTF-16; NewStringUTF would want modified UTF-8, which writes U+0000 and
  // characters beyond U+FFFF differently.
  const std::u16string units = Utf8ToUtf16(text);
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string ReadJavaString(JNIEnv* env, jstring text) {
  if (!text) return {};
  // The length counts UTF-16 units, not characters: a surrogate pair takes two places in the
  // buffer.
  std::u16string units(static_cast<size_t>(env->GetStringLength(text)), u'\0');
  env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
  return Utf16ToUtf8(units);
}

void JNICALL SendMessage(JNIEnv* env, jclass, jstring receiverName, jstring message, jstring text) {
  const std::string r = ReadJavaString(env, receiverName);
  const std::string m = ReadJavaString(env, message);
  const std::string t = ReadJavaString(env, text);
  std::lock_guard lock(receiverMutex);
  if (receiver)
    receiver->Receive(r, m, t);
  else
    std::fprintf(stderr, "JniBridge: host message %s for %s dropped: no bridge\n", m.c_str(), r.c_str());
}

}  // namespace

JniBridge::JniBridge(JavaVM* vm, jobject activity, Diagnostics diagnostics)
    : vm_(vm), diagnostics_(std::move(diagnostics)) {
  JNIEnv* env = Env();
  // Without an environment or an activity, activity_ stays null, so Available answers false and
  // both kinds of call return at once.
  if (!env || !activity) return;
  activity_ = env->NewGlobalRef(activity);
  jclass type = env->GetObjectClass(activity);
  activityClass_ = static_cast<jclass>(env->NewGlobalRef(type));
  env->DeleteLocalRef(type);
  jclass object = env->FindClass("java/lang/Object");
  toString_ = env->GetMethodID(object, "toString", "()Ljava/lang/String;");
  env->DeleteLocalRef(object);
}

JniBridge::~JniBridge() {
  {
    // Unhooked before the references go, so no new message reaches a bridge being destroyed; a
    // later bridge that took the pointer over keeps it.
    std::lock_guard lock(receiverMutex);
    if (receiver == this) receiver = nullptr;
  }
  JNIEnv* env = Env();
  if (!env) return;
  if (activity_) env->DeleteGlobalRef(activity_);
  if (activityClass_) env->DeleteGlobalRef(activityClass_);
}

JNIEnv* JniBridge::Env() {
  JNIEnv* env = nullptr;
  const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (state == JNI_OK) return env;
  // Attached as a daemon, so the JVM's shutdown does not wait for this thread.
  if (state == JNI_EDETACHED && vm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
    // Only a thread attached here is marked for detaching; one found attached belongs to whoever
    // attached it.
    detacher.vm = vm_;
    return env;
  }
  Log("cannot reach the JVM from this thread: call skipped");
  return nullptr;
}

jmethodID JniBridge::Method(JNIEnv* env, std::string_view name, const char* signature) {
  // Java overloads by argument types, so "Show()V" and "Show(Ljava/lang/String;)V" need separate
  // entries.
  std::string key = std::string(name) + signature;
  std::lock_guard lock(methodsMutex_);
  if (auto found = methods_.find(key); found != methods_.end()) return found->second;
  jmethodID id = env->GetMethodID(activityClass_, std::string(name).c_str(), signature);
  if (!id) {
    env->ExceptionClear();  // NoSuchMethodError
    Log("host activity has no method " + std::string(name) + signature + ": its calls are skipped");
  }
  methods_.emplace(std::move(key), id);
  return id;
}

bool JniBridge::Failed(JNIEnv* env, std::string_view method) {
  jthrowable error = env->ExceptionOccurred();
  if (!error) return false;
  // Java may not be called with an exception pending, so it is cleared before toString runs. If
  // toString throws as well, that one is cleared too and the general wording stays.
  env->ExceptionClear();
  std::string what = "an exception";
  if (auto description = static_cast<jstring>(env->CallObjectMethod(error, toString_)); !env->ExceptionCheck())
    what = ReadJavaString(env, description);
  else
    env->ExceptionClear();
  Log("host method " + std::string(method) + " threw " + what);
  return true;
}

void JniBridge::Call(std::string_view method, std::optional<std::string_view> argument) {
  if (!activity_) return;
  JNIEnv* env = Env();
  if (!env) return;
  jmethodID id = Method(env, method, argument ? "(Ljava/lang/String;)V" : "()V");
  if (!id) return;
  // Every local reference made for the call goes with its frame, however many calls a run makes.
  if (env->PushLocalFrame(4) != JNI_OK) {
    // A failed push leaves an OutOfMemoryError pending, which has to be cleared before the next
    // JNI call.
    Failed(env, method);
    return;
  }
  if (!argument) {
    env->CallVoidMethod(activity_, id);
  } else if (jstring text = NewJavaString(env, *argument)) {
    env->CallVoidMethod(activity_, id, text);
  }
  // This also reports a text that could not be made, in which case the method was not called. It
  // comes before the pop because Failed makes local references of its own.
  Failed(env, method);
  env->PopLocalFrame(nullptr);
}

bool JniBridge::CallBool(std::string_view method) {
  if (!activity_) return false;
  JNIEnv* env = Env();
  if (!env) return false;
  jmethodID id = Method(env, method, "()Z");
  if (!id) return false;
  if (env->PushLocalFrame(4) != JNI_OK) {
    Failed(env, method);
    return false;
  }
  const bool answer = env->CallBooleanMethod(activity_, id) == JNI_TRUE;
  // After a Java exception the returned value means nothing, so the answer is then false.
  const bool failed = Failed(env, method);
  env->PopLocalFrame(nullptr);
  return answer && !failed;
}

bool JniBridge::ReceiveMessagesFrom(JNIEnv* env, jclass messages) {
  static const JNINativeMethod kSendMessage{const_cast<char*>("sendMessage"),
                                            const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                                            reinterpret_cast<void*>(&SendMessage)};
  if (env->RegisterNatives(messages, &kSendMessage, 1) != JNI_OK) {
    Failed(env, "sendMessage");
    Log("the host's messages cannot reach the game: no static native sendMessage(String, String, String)");
    return false;
  }
  // Set only once registration worked; the bridge that registers last receives the messages.
  std::lock_guard lock(receiverMutex);
  receiver = this;
  return true;
}

void JniBridge::Receive(const std::string& receiverName, const std::string& message, const std::string& text) {
  if (!IsHostMessage(receiverName, message)) {
    Log("host message " + message + " for " + receiverName + " dropped: the game has no such message");
    return;
  }
  // Delivered by operation name to every active object of the receiving class: object names are the scene's.
  PostMessage({message, text, "", receiverName});
}

void JniBridge::Log(const std::string& line) {
  // The sink is called with this mutex held, and from Method with methodsMutex_ as well. Neither
  // is recursive, so a sink must not call back into the bridge.
  std::lock_guard lock(logMutex_);
  if (diagnostics_)
    diagnostics_(line);
  else
    std::fprintf(stderr, "JniBridge: %s\n", line.c_str());
}

}  // namespace host
