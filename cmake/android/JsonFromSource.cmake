# The two JSON libraries from their release source folders: nlohmann/json is headers only, simdjson is its
# single-header pair compiled here.
set(HEARTLINE_NLOHMANN_JSON_SOURCE_DIR "${HEARTLINE_ANDROID_THIRD_PARTY}/json" CACHE PATH "nlohmann/json 3.11 sources")
set(HEARTLINE_SIMDJSON_SOURCE_DIR "${HEARTLINE_ANDROID_THIRD_PARTY}/simdjson" CACHE PATH "simdjson 3.0 sources")

# The first of `candidates` that holds `file`, or a configure error naming `variable`.
function(heartline_folder_with result file variable)
  foreach(folder ${ARGN})
    if(EXISTS "${folder}/${file}")
      set(${result} "${folder}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "No ${file} under ${variable} (${${variable}}): see docs/android.md")
endfunction()

heartline_folder_with(nlohmann_include nlohmann/json.hpp HEARTLINE_NLOHMANN_JSON_SOURCE_DIR
                      "${HEARTLINE_NLOHMANN_JSON_SOURCE_DIR}/single_include" "${HEARTLINE_NLOHMANN_JSON_SOURCE_DIR}")
heartline_folder_with(simdjson_folder simdjson.cpp HEARTLINE_SIMDJSON_SOURCE_DIR
                      "${HEARTLINE_SIMDJSON_SOURCE_DIR}/singleheader" "${HEARTLINE_SIMDJSON_SOURCE_DIR}")

add_library(heartline_nlohmann_json INTERFACE)
target_include_directories(heartline_nlohmann_json SYSTEM INTERFACE "${nlohmann_include}")
add_library(nlohmann_json::nlohmann_json ALIAS heartline_nlohmann_json)

add_library(heartline_simdjson STATIC "${simdjson_folder}/simdjson.cpp")
target_include_directories(heartline_simdjson SYSTEM PUBLIC "${simdjson_folder}")
add_library(simdjson::simdjson ALIAS heartline_simdjson)
