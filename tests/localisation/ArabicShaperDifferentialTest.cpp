// The shaper keeps buffers between calls and fuses its passes for speed; this holds it to a plain,
// allocation-happy version of the same FriBidi calls on random text, so no shortcut can change a byte.

#include <fribidi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/ArabicShaper.h"
#include "localisation/Utf8.h"

namespace localisation {
namespace {

// The zero-width joiner and non-joiner, U+200D and U+200C, are not in this set, so they pass
// through to the shaped output, while the directional marks, embeddings, overrides and isolates
// listed here are dropped.
bool IsBidiControl(char32_t codePoint) {
  return codePoint == U'\u200E' || codePoint == U'\u200F' || codePoint == U'\u061C' ||
         (codePoint >= U'\u202A' && codePoint <= U'\u202E') ||
         (codePoint >= U'\u2066' && codePoint <= U'\u2069');
}

// CR and LF count one by one, so "\r\n" is two breaks with an empty line between them, and both
// characters are kept.
bool IsLineBreak(char32_t codePoint) {
  return codePoint == U'\n' || codePoint == U'\r' || codePoint == U'\u0085' || codePoint == U'\u2028' ||
         codePoint == U'\u2029';
}

// The result when FriBidi reports failure: the line as it came in, unshaped and in logical order,
// but still without controls. It takes the original line, not the working copy in which alefs may
// have moved.
std::u32string WithoutBidiControls(std::u32string_view line) {
  std::u32string kept;
  for (const char32_t codePoint : line) {
    if (!IsBidiControl(codePoint)) kept.push_back(codePoint);
  }
  return kept;
}

std::u32string ReferenceShapeLine(std::u32string_view line, FriBidiParType baseDirection, bool reorder) {
  std::vector<FriBidiChar> text(line.begin(), line.end());
  // FriBidi forms a lam-alef ligature only from direct neighbours, so an alef that follows a lam
  // across marks is moved up to the lam. Lam, fatha, alef (0644 064E 0627) becomes lam, alef,
  // fatha. Here lam is 0 and next is 2, and the search resumes at 3, past the marks.
  for (std::size_t lam = 0; lam < text.size(); ++lam) {
    if (text[lam] != U'\u0644') continue;
    std::size_t next = lam + 1;
    while (next < text.size() && fribidi_get_bidi_type(text[next]) == FRIBIDI_TYPE_NSM) ++next;
    const bool ligatingAlef = next < text.size() && (text[next] == U'\u0622' || text[next] == U'\u0623' ||
                                                     text[next] == U'\u0625' || text[next] == U'\u0627');
    // With no mark between them, next equals lam + 1 and the pair is already adjacent.
    if (next > lam + 1 && ligatingAlef) {
      const FriBidiChar alef = text[next];
      text.erase(text.begin() + static_cast<std::ptrdiff_t>(next));
      text.insert(text.begin() + static_cast<std::ptrdiff_t>(lam + 1), alef);
      lam = next;
    }
  }

  // With NSM reordering off, a mark in a right-to-left run comes out before its letter in display
  // order, that is, on its left.
  FriBidiFlags flags =
      (FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC) & ~FriBidiFlags{FRIBIDI_FLAG_REORDER_NSM};
  // Mirroring belongs to display order. In logical order nothing is turned round, so a swapped
  // bracket would be wrong.
  if (!reorder) flags &= ~FriBidiFlags{FRIBIDI_FLAG_SHAPE_MIRRORING};
  const auto length = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size());
  std::vector<FriBidiArabicProp> props(text.size());
  std::vector<FriBidiStrIndex> visualToLogical(text.size());
  // Starts as the identity and is permuted along with the text by the reordering. When reordering
  // is skipped it stays the identity, so the filter at the end works for both modes.
  std::iota(visualToLogical.begin(), visualToLogical.end(), 0);

  fribidi_get_bidi_types(text.data(), length, types.data());
  fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());
  // A copy, because FriBidi writes the resolved direction back through the pointer.
  FriBidiParType direction = baseDirection;
  // The return value is the highest level plus one, so zero can only mean failure.
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) ==
      0) {
    return WithoutBidiControls(line);
  }
  // Joining and shaping must run before reordering, since both look at neighbours in logical
  // order. props first holds joining types, then the letter forms, and finally the flag for
  // ligature filler.
  fribidi_get_joining_types(text.data(), length, props.data());
  fribidi_join_arabic(types.data(), length, levels.data(), props.data());
  fribidi_shape(flags, levels.data(), length, props.data(), text.data());
  if (reorder && fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), text.data(),
                                      visualToLogical.data()) == 0) {
    return WithoutBidiControls(line);
  }

  std::u32string shaped;
  // The text is now in display order but props is still in logical order, hence the lookup through
  // the map. For lam alef, the lam's slot 0 becomes filler and slot 1 the ligature. After
  // reordering the map is {1, 0}, so visual slot 1 leads to props[0] and is dropped. Testing the
  // flag instead of the code point keeps a U+FEFF that was in the input.
  for (std::size_t visual = 0; visual < text.size(); ++visual) {
    const bool ligatureFiller =
        (props[static_cast<std::size_t>(visualToLogical[visual])] & FRIBIDI_MASK_LIGATURED) != 0;
    if (!ligatureFiller && !IsBidiControl(text[visual])) shaped.push_back(text[visual]);
  }
  return shaped;
}

// Options are applied to the whole text before any bidi work, because removed marks and replaced
// digits change the classes FriBidi sees. The base direction is also chosen once for the whole
// text, so a purely Latin line in a text with Arabic elsewhere is laid out right to left.
std::string ReferenceShape(std::string_view utf8, ShapeOptions options) {
  std::u32string text = DecodeUtf8(utf8);
  if (options.hideDiacritics) {
    // Marks outside these ranges, such as U+0300, stay.
    std::erase_if(text, [](char32_t c) { return (c >= U'\u064B' && c <= U'\u065F') || c == U'\u0670'; });
  }
  if (options.easternArabicDigits) {
    for (char32_t& c : text) {
      // '7' becomes U+0660 + 7 = U+0667.
      if (c >= U'0' && c <= U'9') c = U'\u0660' + (c - U'0');
    }
  }
  // Only strong right-to-left letters count. Arabic digits have a class of their own, so Latin
  // text with converted digits stays left to right.
  const bool holdsRightToLeft = std::any_of(text.begin(), text.end(), [](char32_t c) {
    const FriBidiCharType type = fribidi_get_bidi_type(c);
    return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
  });
  const FriBidiParType baseDirection = holdsRightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;

  std::u32string shaped;
  std::u32string line;
  for (std::size_t position = 0; position < text.size(); ++position) {
    if (!IsLineBreak(text[position])) {
      line.push_back(text[position]);
      continue;
    }
    // An empty line is never handed to FriBidi; its break is still copied below.
    if (!line.empty()) shaped += ReferenceShapeLine(line, baseDirection, options.rightToLeft);
    line.clear();
    shaped.push_back(text[position]);
  }
  // The last line has no break after it to trigger the shaping above.
  if (!line.empty()) shaped += ReferenceShapeLine(line, baseDirection, options.rightToLeft);
  return EncodeUtf8(shaped);
}

// Pieces weighted towards what breaks shapers: lam-alef with marks between, brackets, runs of neutrals,
// bidi controls, every line break, and damaged UTF-8.
// clang-format off
const std::vector<std::string> kPieces = {
    "\u0644\u064E\u0627", "\u0644\u0651\u064E\u0623", "\u0644\u0627\u064E", "\u0644\u200D\u0627", "\u0644",
    "\u0644", "\u0627", "\u0622", "\u0623", "\u0625", "\u0628", "\u064A", "\u062A", "\u0643", "\u0633",
    "\u0645", "\u0647", "\u0629", "\u0621", "\u0640", "\u06CC", "\u0698", "\u05D0", "\u05E9", "\u064B",
    "\u064E", "\u0650", "\u0651", "\u0652", "\u065F", "\u0670", "\u0300", "\uFEDF", "\uFE8E", "\uFEFB", "a",
    "Z", "Emily", " ", " ", "  ", "\t", "0", "7", "42", "\u0663", "\u06F5", "(", ")", "[", "]", "{", "}", "<",
    ">", "\u00AB", "\u00BB", ".", ",", "!", "?", ":", "-", "+", "%", "$", "'", "\"", "\u060C", "\u061F",
    "\u066A", "\n", "\r", "\r\n", "\u0085", "\u2028", "\u2029", "\u200E", "\u200F", "\u061C", "\u202A",
    "\u202B", "\u202C", "\u202D", "\u202E", "\u2066", "\u2067", "\u2068", "\u2069", "\u200C", "\u200D",
    "\uFEFF", "\U0001F496", std::string("\0", 1), "\xFF", "\xC3", "\xD8", "\xE2\x82", "\xED\xA0\x80",
    "\xC0\xAF", "\xF4\x90\x80\x80", "\x80",
};
// clang-format on

std::string RandomText(std::mt19937& random, std::size_t pieceCount) {
  // The upper bound is inclusive, hence the minus one. Pieces listed twice are drawn twice as
  // often, and damaged pieces can combine: "\xC3" followed by "\x80" is a valid U+00C0.
  std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
  std::string text;
  for (std::size_t count = 0; count < pieceCount; ++count) text += kPieces[piece(random)];
  return text;
}

// Enough of the input to rerun a failure by hand; the long texts would flood the log.
std::string Escaped(std::string_view bytes) {
  constexpr std::size_t kShownBytes = 4096;
  std::string escaped;
  for (const char byte : bytes.substr(0, kShownBytes)) {
    char buffer[8];
    // Without the cast to unsigned char, a negative char would widen to eight hex digits and no
    // longer fit the buffer.
    std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(byte)));
    escaped += buffer;
  }
  if (bytes.size() > kShownBytes) escaped += "... (" + std::to_string(bytes.size()) + " bytes)";
  return escaped;
}

TEST(ArabicShaperDifferential, RandomTextMatchesPlainFriBidiPipelineForEveryOption) {
  constexpr ShapeOptions kEveryOptionSet[] = {
      {.rightToLeft = true, .hideDiacritics = false, .easternArabicDigits = false},
      {.rightToLeft = true, .hideDiacritics = true, .easternArabicDigits = false},
      {.rightToLeft = true, .hideDiacritics = false, .easternArabicDigits = true},
      {.rightToLeft = true, .hideDiacritics = true, .easternArabicDigits = true},
      {.rightToLeft = false, .hideDiacritics = false, .easternArabicDigits = false},
      {.rightToLeft = false, .hideDiacritics = true, .easternArabicDigits = false},
      {.rightToLeft = false, .hideDiacritics = false, .easternArabicDigits = true},
      {.rightToLeft = false, .hideDiacritics = true, .easternArabicDigits = true},
  };
  // The fixed seed makes a failure repeat on the next run with the same standard library.
  std::mt19937 random(1234567);
  for (int round = 0; round < 4000; ++round) {
    // Now and then a text longer than the buffers the shaper keeps between calls.
    const std::size_t maxPieces = random() % 8 == 0 ? 120 : 24;
    // Rounds 1999 and 3999 use 60000 pieces; the others draw from zero up to maxPieces, so empty
    // text is covered too.
    const std::size_t pieceCount =
        round % 2000 == 1999 ? 60000 : std::uniform_int_distribution<std::size_t>(0, maxPieces)(random);
    const std::string text = RandomText(random, pieceCount);
    for (const ShapeOptions& options : kEveryOptionSet) {
      ASSERT_EQ(ShapeArabic(text, options), ReferenceShape(text, options))
          << "input " << Escaped(text) << " rightToLeft " << options.rightToLeft << " hideDiacritics "
          << options.hideDiacritics << " easternArabicDigits " << options.easternArabicDigits;
    }
  }
}

}  // namespace
}  // namespace localisation
