#include "localisation/ArabicShaper.h"

#include <fribidi.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <numeric>
#include <vector>

#include "localisation/Utf8.h"

namespace localisation {
namespace {

constexpr char32_t kArabicDigitZero = U'\u0660';
constexpr char32_t kArabicLam = U'\u0644';

bool IsHiddenDiacritic(char32_t codePoint) {
  return (codePoint >= U'\u064B' && codePoint <= U'\u065F') || codePoint == U'\u0670';
}

// The alef forms that GNU FriBidi's lam-alef ligature table knows.
bool IsLigatingAlef(char32_t codePoint) {
  return codePoint == U'\u0622' || codePoint == U'\u0623' || codePoint == U'\u0625' || codePoint == U'\u0627';
}

bool IsBidiControl(char32_t codePoint) {
  return codePoint == U'\u200E' || codePoint == U'\u200F' || codePoint == U'\u061C' ||
         (codePoint >= U'\u202A' && codePoint <= U'\u202E') ||
         (codePoint >= U'\u2066' && codePoint <= U'\u2069');
}

bool IsNonSpacingMark(char32_t codePoint) { return fribidi_get_bidi_type(codePoint) == FRIBIDI_TYPE_NSM; }

// Not FRIBIDI_IS_RTL_LETTER: it parses as `p & 1` (== binds before &) and so also takes RLE, RLO and RLI.
bool IsRightToLeftLetter(char32_t codePoint) {
  const FriBidiCharType type = fribidi_get_bidi_type(codePoint);
  return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
}

// Length of the line break at the start of text, 0 if there is none.
std::size_t LineBreakLength(std::u32string_view text) {
  if (text.empty()) return 0;
  switch (text.front()) {
    case U'\r':
      return text.size() > 1 && text[1] == U'\n' ? 2 : 1;
    case U'\n':
    case U'\u0085':
    case U'\u2028':
    case U'\u2029':
      return 1;
    default:
      return 0;
  }
}

void ApplyPrePasses(std::u32string& text, const ShapeOptions& options) {
  if (options.hideDiacritics) std::erase_if(text, IsHiddenDiacritic);
  if (options.easternArabicDigits) {
    for (char32_t& codePoint : text) {
      if (codePoint >= U'0' && codePoint <= U'9') codePoint = kArabicDigitZero + (codePoint - U'0');
    }
  }
}

// fribidi only ligates a lam directly followed by an alef, so "lam, fatha, alef" would show two letters.
void MoveMarksAfterLigatingAlef(std::vector<FriBidiChar>& line) {
  for (std::size_t lam = 0; lam < line.size(); ++lam) {
    if (line[lam] != kArabicLam) continue;
    std::size_t next = lam + 1;
    while (next < line.size() && IsNonSpacingMark(line[next])) ++next;
    if (next > lam + 1 && next < line.size() && IsLigatingAlef(line[next])) {
      const auto first = line.begin() + static_cast<std::ptrdiff_t>(lam + 1);
      const auto alef = line.begin() + static_cast<std::ptrdiff_t>(next);
      std::rotate(first, alef, alef + 1);
      lam = next;
    }
  }
}

// Fallback when fribidi cannot take the line: logical order, but still free of bidi controls.
void AppendUnshaped(std::u32string_view line, std::u32string& out) {
  for (const char32_t codePoint : line) {
    if (!IsBidiControl(codePoint)) out.push_back(codePoint);
  }
}

class LineShaper {
 public:
  LineShaper(FriBidiParType baseDirection, bool reorder) : baseDirection_(baseDirection), reorder_(reorder) {}

  // Appends the shaped line (no line break in it) to out.
  void Append(std::u32string_view line, std::u32string& out) {
    if (line.empty()) return;
    if (line.size() > static_cast<std::size_t>(std::numeric_limits<FriBidiStrIndex>::max())) {
      AppendUnshaped(line, out);
      return;
    }
    text_.assign(line.begin(), line.end());
    MoveMarksAfterLigatingAlef(text_);

    const auto length = static_cast<FriBidiStrIndex>(text_.size());
    bidiTypes_.resize(text_.size());
    bracketTypes_.resize(text_.size());
    levels_.resize(text_.size());
    arabicProps_.resize(text_.size());
    visualToLogical_.resize(text_.size());
    std::iota(visualToLogical_.begin(), visualToLogical_.end(), 0);

    fribidi_get_bidi_types(text_.data(), length, bidiTypes_.data());
    fribidi_get_bracket_types(text_.data(), length, bidiTypes_.data(), bracketTypes_.data());
    FriBidiParType direction = baseDirection_;
    if (fribidi_get_par_embedding_levels_ex(bidiTypes_.data(), bracketTypes_.data(), length, &direction,
                                            levels_.data()) == 0) {
      AppendUnshaped(line, out);
      return;
    }
    fribidi_get_joining_types(text_.data(), length, arabicProps_.data());
    fribidi_join_arabic(bidiTypes_.data(), length, levels_.data(), arabicProps_.data());
    fribidi_shape(Flags(), levels_.data(), length, arabicProps_.data(), text_.data());
    if (reorder_ && fribidi_reorder_line(Flags(), bidiTypes_.data(), length, 0, direction, levels_.data(),
                                         text_.data(), visualToLogical_.data()) == 0) {
      AppendUnshaped(line, out);
      return;
    }

    for (std::size_t visual = 0; visual < text_.size(); ++visual) {
      const auto source = static_cast<std::size_t>(visualToLogical_[visual]);
      const bool ligatureFiller = (arabicProps_[source] & FRIBIDI_MASK_LIGATURED) != 0;
      if (ligatureFiller || IsBidiControl(text_[visual])) continue;
      out.push_back(text_[visual]);
    }
  }

 private:
  FriBidiFlags Flags() const {
    // With FRIBIDI_FLAG_REORDER_NSM a glyph-by-glyph renderer draws kept diacritics one letter off.
    FriBidiFlags flags =
        (FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC) & ~FriBidiFlags{FRIBIDI_FLAG_REORDER_NSM};
    // Mirrored brackets only make sense in display order.
    if (!reorder_) flags &= ~FriBidiFlags{FRIBIDI_FLAG_SHAPE_MIRRORING};
    return flags;
  }

  FriBidiParType baseDirection_;
  bool reorder_;
  // Kept between lines so a long text does not allocate per line.
  std::vector<FriBidiChar> text_;
  std::vector<FriBidiCharType> bidiTypes_;
  std::vector<FriBidiBracketType> bracketTypes_;
  std::vector<FriBidiLevel> levels_;
  std::vector<FriBidiArabicProp> arabicProps_;
  std::vector<FriBidiStrIndex> visualToLogical_;
};

}  // namespace

std::string ShapeArabic(std::string_view logicalUtf8, ShapeOptions options) {
  std::u32string text = DecodeUtf8(logicalUtf8);
  ApplyPrePasses(text, options);

  const bool holdsRightToLeft = std::any_of(text.begin(), text.end(), IsRightToLeftLetter);
  LineShaper shaper(holdsRightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR, options.rightToLeft);

  std::u32string shaped;
  shaped.reserve(text.size());
  const std::u32string_view remaining(text);
  std::size_t lineStart = 0;
  std::size_t position = 0;
  while (position <= remaining.size()) {
    const std::size_t breakLength = LineBreakLength(remaining.substr(position));
    if (breakLength == 0 && position < remaining.size()) {
      ++position;
      continue;
    }
    shaper.Append(remaining.substr(lineStart, position - lineStart), shaped);
    if (position == remaining.size()) break;
    shaped.append(remaining.substr(position, breakLength));
    position += breakLength;
    lineStart = position;
  }
  return EncodeUtf8(shaped);
}

}  // namespace localisation
