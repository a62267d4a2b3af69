/*
 * Registers a global gtest environment during static initialisation; its SetUp, run before the
 * first test, fills the one pointer that both accessors read.
 */
#include "tests/host/jni/TestJvm.h"

#include <gtest/gtest.h>

#include <string>

namespace host::testing {

namespace {

JavaVM* vm = nullptr;

class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Kept in a named variable because the option below only points into it until the JVM is
    // created.
    std::string classPath = std::string("-Djava.class.path=") + HEARTLINE_FAKE_ACTIVITY_JAR;
    JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
  }
  // The JVM stays until the process ends: it cannot be made again once destroyed.
};

const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

}  // namespace

JavaVM* TestJvm() { return vm; }

JNIEnv* TestEnv() {
  JNIEnv* env = nullptr;
  // GetEnv does not attach a thread: one unknown to the JVM gets null.
  if (vm) vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  return env;
}

}  // namespace host::testing
