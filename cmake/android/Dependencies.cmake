# The Android build finds nothing on the system: every library comes from a source folder (a cache variable
# each, by default under android/third_party, which the build instructions fill and git ignores).
enable_language(C)
set(HEARTLINE_ANDROID_THIRD_PARTY "${PROJECT_SOURCE_DIR}/android/third_party" CACHE PATH
    "Default parent of the Android build's source folders")
include(${CMAKE_CURRENT_LIST_DIR}/SqliteAmalgamation.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/JsonFromSource.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/FriBidiFromSource.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Sdl2FromSource.cmake)
