// Building the texts of import and check messages. They are appended piece by piece, which also keeps g++
// 12's -Wrestrict false alarm on "literal" + std::string away.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace story {

inline std::string Joined(std::initializer_list<std::string_view> parts) {
  size_t size = 0;
  for (const std::string_view part : parts) size += part.size();
  std::string joined;
  joined.reserve(size);
  for (const std::string_view part : parts) joined += part;
  return joined;
}

inline std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}

}  // namespace story
