#include "localisation/ArabicShaper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "localisation/Utf8.h"
#include "tests/CaseName.h"

// Expected results come from the Unicode tables (Arabic Presentation Forms-B, bidi classes), not from output.
namespace localisation {
namespace {

std::string CodePointList(std::u32string_view text) {
  std::string list;
  for (const char32_t codePoint : text) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%sU+%04X", list.empty() ? "" : " ",
                  static_cast<unsigned>(codePoint));
    list += buffer;
  }
  return list;
}

struct ShapeCase {
  const char* what;
  std::string input;
  std::u32string expected;
  ShapeOptions options = {};
};

constexpr ShapeOptions kLogicalOrder{.rightToLeft = false};
constexpr ShapeOptions kHideDiacritics{.hideDiacritics = true};
constexpr ShapeOptions kEasternDigits{.easternArabicDigits = true};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const ShapeCase& shapeCase, std::ostream* out) { *out << shapeCase.what; }

class ShapeArabicTable : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeArabicTable, GivesPresentationFormsInDisplayOrder) {
  const ShapeCase& shapeCase = GetParam();
  const std::u32string shaped = DecodeUtf8(ShapeArabic(shapeCase.input, shapeCase.options));
  EXPECT_EQ(CodePointList(shaped), CodePointList(shapeCase.expected));
}

const std::vector<ShapeCase> kJoiningCases = {
    {"IsolatedLetter", "\u0628", U"\uFE8F"},
    // beh yeh teh: initial, medial, final, shown right to left.
    {"InitialMedialFinal", "\u0628\u064A\u062A", U"\uFE96\uFEF4\uFE91"},
    // kaf teh alef beh: alef joins only to the right, so the beh after it stands alone.
    {"AllFourFormsInOneWord", "\u0643\u062A\u0627\u0628", U"\uFE8F\uFE8E\uFE98\uFEDB"},
    {"RightJoiningLettersStandAlone", "\u062F\u0627\u0631", U"\uFEAD\uFE8D\uFEA9"},
    {"NoJoiningAcrossLineBreak", "\u0644\n\u0627", U"\uFEDD\n\uFE8D"},
};
INSTANTIATE_TEST_SUITE_P(Joining, ShapeArabicTable, testing::ValuesIn(kJoiningCases), CaseName<ShapeCase>);

const std::vector<ShapeCase> kLamAlefCases = {
    {"Isolated", "\u0644\u0627", U"\uFEFB"},
    // seen lam alef meem: the ligature takes the final form after a joining seen.
    {"FinalInsideWord", "\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEB3"},
    {"MaddaHamzaAboveHamzaBelowPlain", "\u0644\u0622 \u0644\u0623 \u0644\u0625 \u0644\u0627",
     U"\uFEFB \uFEF9 \uFEF7 \uFEF5"},
    // A fatha typed on the lam must not keep the ligature from forming; it rides on the ligature.
    {"DiacriticBetweenLamAndAlef", "\u0644\u064E\u0627", U"\u064E\uFEFB"},
    {"DiacriticAfterLamBeforeOtherLetter", "\u0644\u064E\u0628", U"\uFE90\u064E\uFEDF"},
    {"LogicalOrder", "\u0633\u0644\u0627\u0645", U"\uFEB3\uFEFC\uFEE1", kLogicalOrder},
};
INSTANTIATE_TEST_SUITE_P(LamAlef, ShapeArabicTable, testing::ValuesIn(kLamAlefCases), CaseName<ShapeCase>);

const std::vector<ShapeCase> kBidiCases = {
    // "page 12 of 30": numbers keep their digit order while the words run right to left.
    {"DigitsInRightToLeftLine", "\u0635\u0641\u062D\u0629 12 \u0645\u0646 30",
     U"30 \uFEE6\uFEE3 12 \uFE94\uFEA4\uFED4\uFEBB"},
    {"EasternDigitsInRightToLeftLine", "\u0635\u0641\u062D\u0629 12 \u0645\u0646 30",
     U"\u0663\u0660 \uFEE6\uFEE3 \u0661\u0662 \uFE94\uFEA4\uFED4\uFEBB", kEasternDigits},
    {"EasternDigitsInLatinText", "Level 3", U"Level \u0663", kEasternDigits},
    // "she said Emily hello": the Latin name keeps its letter order inside the right-to-left line.
    {"LatinNameInsideArabic", "\u0642\u0627\u0644\u062A Emily \u0645\u0631\u062D\u0628\u0627",
     U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3 Emily \uFE96\uFEDF\uFE8E\uFED7"},
    // Arabic in the text makes the line right to left even though it starts with a Latin name.
    {"LatinNameFirstStillRightToLeft", "Emily: \u0645\u0631\u062D\u0628\u0627",
     U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3 :Emily"},
    {"LatinTextUnchanged", "Hello, Emily! (3 hearts)", U"Hello, Emily! (3 hearts)"},
    {"BracketsMirroredRightToLeft", "(\u0633\u0644\u0627\u0645)", U"(\uFEE1\uFEFC\uFEB3)"},
    {"BracketsKeptInLogicalOrder", "(\u0633\u0644\u0627\u0645)", U"(\uFEB3\uFEFC\uFEE1)", kLogicalOrder},
    {"LogicalOrderKeepsLatinInPlace", "\u0642\u0627\u0644\u062A Emily", U"\uFED7\uFE8E\uFEDF\uFE96 Emily",
     kLogicalOrder},
    {"MarksDropped", "\u200F\u0628\u061C\u200E", U"\uFE8F"},
    {"EmbeddingHonouredThenDropped", "\u202Babc\u202C", U"abc"},
    {"OverrideHonouredThenDropped", "\u202Eabc\u202C", U"cba"},
    {"IsolateHonouredThenDropped", "\u0628 \u2066ab\u2069", U"ab \uFE8F"},
};
INSTANTIATE_TEST_SUITE_P(Bidi, ShapeArabicTable, testing::ValuesIn(kBidiCases), CaseName<ShapeCase>);

const std::vector<ShapeCase> kLineCases = {
    {"TwoLinesStayInOrder", "\u0628\u064A\u062A\n\u0643\u062A\u0627\u0628",
     U"\uFE96\uFEF4\uFE91\n\uFE8F\uFE8E\uFE98\uFEDB"},
    {"CrLfAndEmptyLineKept", "\u0644\u0627\r\n\r\n\u0628\u064A\u062A\n",
     U"\uFEFB\r\n\r\n\uFE96\uFEF4\uFE91\n"},
    // The whole text is right to left, so a Latin line in it ends on the left.
    {"LatinLineInArabicText", "\u0628\u064A\u062A\u2029OK!", U"\uFE96\uFEF4\uFE91\u2029!OK"},
    {"Empty", "", U""},
    {"OnlyLineBreak", "\n", U"\n"},
};
INSTANTIATE_TEST_SUITE_P(Lines, ShapeArabicTable, testing::ValuesIn(kLineCases), CaseName<ShapeCase>);

const std::vector<ShapeCase> kDiacriticCases = {
    // beh fatha yeh sukun teh: marks stay just left of their letter.
    {"Kept", "\u0628\u064E\u064A\u0652\u062A", U"\uFE96\u0652\uFEF4\u064E\uFE91"},
    {"Hidden", "\u0628\u064E\u064A\u0652\u062A", U"\uFE96\uFEF4\uFE91", kHideDiacritics},
    // heh, superscript alef, thal, alef.
    {"SuperscriptAlefKept", "\u0647\u0670\u0630\u0627", U"\uFE8D\uFEAC\u0670\uFEEB"},
    {"SuperscriptAlefHidden", "\u0647\u0670\u0630\u0627", U"\uFE8D\uFEAC\uFEEB", kHideDiacritics},
    {"HiddenMarkBetweenLamAndAlef", "\u0644\u0651\u0627", U"\uFEFB", kHideDiacritics},
};
INSTANTIATE_TEST_SUITE_P(Diacritics, ShapeArabicTable, testing::ValuesIn(kDiacriticCases),
                         CaseName<ShapeCase>);

const std::vector<ShapeCase> kInvalidUtf8Cases = {
    {"TruncatedAfterLetter", "\xD8\xA8\xC3", U"\uFFFD\uFE8F"},
    {"StrayByte", "\xFF", U"\uFFFD"},
    {"SurrogateInsideLatin", "a\xED\xA0\x80z", U"a\uFFFD\uFFFD\uFFFDz"},
};
INSTANTIATE_TEST_SUITE_P(InvalidUtf8, ShapeArabicTable, testing::ValuesIn(kInvalidUtf8Cases),
                         CaseName<ShapeCase>);

}  // namespace
}  // namespace localisation
