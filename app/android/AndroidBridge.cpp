#include "app/android/AndroidBridge.h"

#include <SDL.h>
#include <jni.h>

#include "host/JniBridge.h"

namespace app {

std::unique_ptr<host::HostBridge> MakeAndroidBridge() {
  // SDL runs the game on a thread it has attached to the activity's JVM.
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());  // a local reference
  JavaVM* vm = nullptr;
  if (!env || !activity || env->GetJavaVM(&vm) != JNI_OK) {
    SDL_Log("heartline: no host activity reachable: host calls are skipped");
    if (env && activity) env->DeleteLocalRef(activity);
    return std::make_unique<host::NoHostBridge>();
  }
  auto bridge = std::make_unique<host::JniBridge>(
      vm, activity, [](const std::string& line) { SDL_Log("heartline: %s", line.c_str()); });
  // The activity's class declares the native sendMessage through which the host answers.
  jclass activityClass = env->GetObjectClass(activity);
  bridge->ReceiveMessagesFrom(env, activityClass);
  env->DeleteLocalRef(activityClass);
  env->DeleteLocalRef(activity);
  return bridge;
}

}  // namespace app
