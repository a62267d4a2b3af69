// Feeds arbitrary bytes to the Arabic shaper: the first byte picks the options, the rest is the text.
// Beyond not crashing, the result must be valid UTF-8 without bidi controls, keep every line break in
// order and never grow: shaping only replaces, merges or drops code points.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "localisation/ArabicShaper.h"
#include "localisation/Utf8.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "shape_fuzz: %s\n", what);
  std::abort();
}

bool IsLineBreak(char32_t codePoint) {
  return codePoint == U'\n' || codePoint == U'\r' || codePoint == U'\u0085' || codePoint == U'\u2028' ||
         codePoint == U'\u2029';
}

bool IsBidiControl(char32_t codePoint) {
  return codePoint == U'\u200E' || codePoint == U'\u200F' || codePoint == U'\u061C' ||
         (codePoint >= U'\u202A' && codePoint <= U'\u202E') ||
         (codePoint >= U'\u2066' && codePoint <= U'\u2069');
}

std::u32string LineBreaks(std::u32string_view text) {
  std::u32string breaks;
  for (const char32_t codePoint : text) {
    if (IsLineBreak(codePoint)) breaks.push_back(codePoint);
  }
  return breaks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const localisation::ShapeOptions options{.rightToLeft = (data[0] & 1) != 0,
                                           .hideDiacritics = (data[0] & 2) != 0,
                                           .easternArabicDigits = (data[0] & 4) != 0};
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::string shaped = localisation::ShapeArabic(text, options);

  const std::u32string input = localisation::DecodeUtf8(text);
  const std::u32string output = localisation::DecodeUtf8(shaped);
  Require(localisation::EncodeUtf8(output) == shaped, "result is not valid UTF-8");
  Require(output.size() <= input.size(), "result has more code points than the text");
  Require(LineBreaks(output) == LineBreaks(input), "line breaks were added, lost or reordered");
  for (const char32_t codePoint : output) Require(!IsBidiControl(codePoint), "a bidi control was left in");
  return 0;
}
