// The one JVM of a test process (a JVM cannot be made twice in one process), started with -Xcheck:jni
// before the first test and the fake host activity's classes on its class path.
#pragma once

#include <jni.h>

namespace host::testing {

JavaVM* TestJvm();
// The calling (main) thread's environment.
JNIEnv* TestEnv();

}  // namespace host::testing
