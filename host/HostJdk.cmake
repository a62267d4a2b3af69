# Finds jni.h (and on the desktop the JVM, javac and jar) for the JNI bridge and its tests; included by every
# folder that uses them, since the found targets are local to a folder.
if(ANDROID)
  # jni.h is in the NDK's sysroot, on every compile's include path; the activity's process is the JVM.
  if(NOT TARGET JNI::JNI)
    add_library(JNI::JNI INTERFACE IMPORTED)
  endif()
  return()
endif()
# CMake's own search misses Debian's JDK 17 and more than one JDK may be installed: take the one javac is.
find_program(HEARTLINE_JAVAC javac REQUIRED)
file(REAL_PATH ${HEARTLINE_JAVAC} heartline_javac_path)
cmake_path(GET heartline_javac_path PARENT_PATH heartline_jdk_bin)
cmake_path(GET heartline_jdk_bin PARENT_PATH JAVA_HOME)
find_package(JNI REQUIRED COMPONENTS JVM)
find_package(Java REQUIRED COMPONENTS Development)
