# The NDK has no public SQLite: the settings store compiles the amalgamation into the game.
set(HEARTLINE_SQLITE_AMALGAMATION "${HEARTLINE_ANDROID_THIRD_PARTY}/sqlite-amalgamation" CACHE PATH
    "Folder holding sqlite3.c and sqlite3.h (SQLite 3.40 amalgamation)")
if(NOT EXISTS "${HEARTLINE_SQLITE_AMALGAMATION}/sqlite3.c")
  message(FATAL_ERROR "HEARTLINE_SQLITE_AMALGAMATION (${HEARTLINE_SQLITE_AMALGAMATION}) holds no sqlite3.c: "
                      "see docs/android.md")
endif()
add_library(heartline_sqlite STATIC "${HEARTLINE_SQLITE_AMALGAMATION}/sqlite3.c")
target_include_directories(heartline_sqlite SYSTEM PUBLIC "${HEARTLINE_SQLITE_AMALGAMATION}")
# The store needs neither extensions nor the deprecated calls.
target_compile_definitions(heartline_sqlite PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION
                                                    SQLITE_OMIT_DEPRECATED SQLITE_DQS=0)
add_library(SQLite::SQLite3 ALIAS heartline_sqlite)
