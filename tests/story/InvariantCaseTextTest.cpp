#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TextCase.h"

namespace {

TEST(TextCase, ToUpperInvariantMapsTheCoveredScriptsOnly) {
  const std::vector<std::pair<std::string_view, std::string_view>> cases = {
      {"change room 12", "CHANGE ROOM 12"},
      {"ßtraße", "ßTRAßE"},            // no one-letter upper case
      {"àéîõüÿ", "ÀÉÎÕÜŸ"},            // Latin-1, ÿ leaves the block
      {"µ", "Μ"},                      // micro sign to Greek capital mu
      {"ąćęłńśźżğış", "ĄĆĘŁŃŚŹŻĞIŞ"},  // Polish, Turkish dotless i
      {"ſ", "S"},
      {"ŉĸ", "ŉĸ"},              // no simple upper case
      {"αβγ ςάώΐ", "ΑΒΓ ΣΆΏΐ"},  // final sigma; ΐ has no simple upper case
      {"привет ёж ґ", "ПРИВЕТ ЁЖ Ґ"},
      {"ӏ", "Ӏ"},
      {"مرحبا 中文 😀", "مرحبا 中文 😀"},
      {"a\xff"
       "b\xc3",
       "A\xff"
       "B\xc3"},  // invalid bytes pass through
      {"\xe0\xc3\xa9", "\xe0\xc3\x89"},
  };
  for (const auto& [text, upper] : cases) EXPECT_EQ(engine::ToUpperInvariant(text), upper) << text;
}

TEST(TextCase, UpperInvariantEqualsMatchesToUpperInvariant) {
  EXPECT_TRUE(engine::UpperInvariantEquals("ChangeRoom", "CHANGEROOM"));
  EXPECT_TRUE(engine::UpperInvariantEquals("chapterend", "CHAPTEREND"));
  EXPECT_TRUE(engine::UpperInvariantEquals("ſms", "SMS"));  // as ToUpperInvariant maps it
  EXPECT_FALSE(engine::UpperInvariantEquals("CHANGE ", "CHANGE"));
  EXPECT_FALSE(engine::UpperInvariantEquals("CHANG", "CHANGE"));
  EXPECT_FALSE(engine::UpperInvariantEquals("chängé", "CHANGE"));
}

TEST(TextCase, TrimRemovesAsciiAndUnicodeSpaces) {
  const std::vector<std::pair<std::string_view, std::string_view>> cases = {
      {" \t\r\n\v\fx y\n ", "x y"},
      {"\u00a0\u1680\u2000\u200a\u2028\u2029\u202f\u205f\u3000x\u3000\u00a0", "x"},
      {"\u200bx\u200b", "\u200bx\u200b"},  // a zero-width space is not white space
      {"\u0085x", "\u0085x"},
      {"   ", ""},
      {"", ""},
      {"\xa0x\xc2", "\xa0x\xc2"},  // broken sequences are not spaces
      {"x\xe3\x80", "x\xe3\x80"},
      {"é ", "é"},
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(engine::Trim(text), trimmed) << text;
}

}  // namespace
