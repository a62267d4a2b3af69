#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "engine/JsonText.h"

namespace engine {
namespace {

TEST(JsonText, TextsOfAnyBytesStayReadableJson) {
  // Each byte that starts no well-formed UTF-8 character becomes U+FFFD; everything else reads back as it was.
  const std::string kReplaced = "\xEF\xBF\xBD";
  const std::pair<std::string, std::string> kCases[] = {
      {"", ""},
      {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
      {"\x01\x1f\x7f\b\f\n\r\t\"\\/", "\x01\x1f\x7f\b\f\n\r\t\"\\/"},
      {"\"quoted\" \xC3\xA9\xD9\x84\xE2\x82\xAC\xF0\x9F\x92\x9C.", "\"quoted\" \xC3\xA9\xD9\x84\xE2\x82\xAC\xF0\x9F\x92\x9C."},
      {"\xC3", kReplaced},                                                  // cut short
      {"\xE2\x82", kReplaced + kReplaced},                                  // cut short, then a lone tail
      {"\xED\xA0\x80", kReplaced + kReplaced + kReplaced},                  // a surrogate half
      {"\xC0\xAF", kReplaced + kReplaced},                                  // overlong
      {"\xF4\x90\x80\x80", kReplaced + kReplaced + kReplaced + kReplaced},  // beyond U+10FFFF
      {"ok \xFF ok", "ok " + kReplaced + " ok"},
  };
  for (const auto& [text, expected] : kCases) {
    std::string json = "[";
    AppendJsonString(json, text);
    json += ']';
    EXPECT_EQ(nlohmann::json::parse(json)[0].get<std::string>(), expected) << json;
  }
}

}  // namespace
}  // namespace engine
