/*
 * Checks the conversions between UTF-8 and UTF-16: well-formed text must survive both directions,
 * and broken text must yield U+FFFD.
 */
#include "host/Utf16.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(Utf16Test, TextRoundTripsWithPairsForCharactersOutsideTheBasicPlane) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const std::vector<Case> cases = {
      {"", u""},
      {"Gems", u"Gems"},
      {"é حب", u"\u00e9 \u062d\u0628"},
      {"😀", u"\xD83D\xDE00"},
      {"a💎b", u"a\xD83D\xDC8E" u"b"},
      {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},  // U+10FFFF, the last code point
  };
  // For U+1F600, taking away 0x10000 leaves 0xF600, whose upper and lower ten bits give the pair
  // D83D DE00.
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
  }
}

TEST(Utf16Test, MalformedInputBecomesTheReplacementCharacter) {
  const std::vector<std::string> broken = {
      "\xFF", "\xC3", "\xC0\xAF" /* overlong */, "\xED\xA0\x80" /* a surrogate */, "\xF4\x90\x80\x80" /* too big */};
  // Each broken sequence, even one of four bytes, must become a single replacement character, with
  // its neighbours kept.
  for (const std::string& text : broken) EXPECT_EQ(Utf8ToUtf16("a" + text + "b"), u"a\uFFFDb") << testing::PrintToString(text);
  EXPECT_EQ(Utf16ToUtf8(u"a\xD83D" u"b"), "a\xEF\xBF\xBD" "b") << "a lone half of a pair";
  EXPECT_EQ(Utf16ToUtf8(u"\xDE00"), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace host
