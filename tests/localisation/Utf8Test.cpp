/*
 * Pins down UTF-8 conversion in both directions, with malformed input on either side turning into
 * U+FFFD rather than an error. A table of byte strings drives one parameterised decoding test,
 * while plain tests cover encoding and the full round trip.
 */
#include "localisation/Utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/CaseName.h"

namespace localisation {
namespace {

struct DecodeCase {
  const char* what;
  std::string utf8;
  std::u32string expected;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const DecodeCase& decodeCase, std::ostream* out) { *out << decodeCase.what; }

class DecodeUtf8Table : public testing::TestWithParam<DecodeCase> {};

// One replacement is expected for each longest prefix that could still have begun a valid
// sequence: F0 9F 92 cut short gives one, while ED A0 80 gives three, since A0 can never follow
// ED.
TEST_P(DecodeUtf8Table, DecodesOrReplacesEachMaximalBadSubsequence) {
  EXPECT_EQ(DecodeUtf8(GetParam().utf8), GetParam().expected);
}

// "\xE2\x82" is joined to "A" at run time because a hex escape would take the A as another digit.
// The case with a NUL passes its length, 3, since construction from a bare literal stops at the
// zero.
const std::vector<DecodeCase> kDecodeCases = {
    {"AllLengths", "a\xC3\xA9\xD8\xA8\xE2\x82\xAC\xF0\x9F\x92\x96", U"a\u00E9\u0628\u20AC\U0001F496"},
    {"LoneContinuationByte", "a\x80z", U"a\uFFFDz"},
    {"TruncatedAtEnd", "a\xF0\x9F\x92", U"a\uFFFD"},
    // The byte that breaks a sequence is not swallowed: it starts the next one.
    {"TruncatedBeforeAscii", std::string("\xE2\x82") + "A", U"\uFFFDA"},
    {"TruncatedBeforeValidSequence", "\xE2\xD8\xA8", U"\uFFFD\u0628"},
    {"OverlongTwoByte", "\xC0\xAF", U"\uFFFD\uFFFD"},
    {"OverlongThreeByte", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
    {"OverlongFourByte", "\xF0\x80\x80\xAF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    {"AboveMaximum", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"NeverValidLeadBytes", "\xF5\xFE\xFF", U"\uFFFD\uFFFD\uFFFD"},
    {"EmbeddedNul", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
};
INSTANTIATE_TEST_SUITE_P(Utf8, DecodeUtf8Table, testing::ValuesIn(kDecodeCases), CaseName<DecodeCase>);

// Surrogates are left out because they encode as U+FFFD and could not come back unchanged.
TEST(Utf8, EveryScalarValueRoundTrips) {
  std::u32string all;
  for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
    if (codePoint < 0xD800 || codePoint > 0xDFFF) all.push_back(codePoint);
  }
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(all)), all);
}

// Code points on both sides of each length change: 7F takes one byte and 80 two, 7FF two and 800
// three, FFFF three and 10000 four.
TEST(Utf8, EncodesBoundariesWithShortestForm) {
  EXPECT_EQ(EncodeUtf8(U"\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"),
            "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF");
}

TEST(Utf8, EncodesValuesWithNoUtf8FormAsReplacement) {
  const std::u32string unencodable = {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000},
                                      char32_t{0xFFFFFFFF}};
  EXPECT_EQ(EncodeUtf8(unencodable), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace localisation
