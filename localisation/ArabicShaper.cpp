#include "localisation/ArabicShaper.h"

#include <fribidi.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/Utf8.h"

namespace localisation {
namespace {

constexpr char32_t kArabicDigitZero = U'\u0660';
constexpr char32_t kArabicLam = U'\u0644';
// Stands for a lam-alef ligature's filler from shaping to output; no decoded code point has this value.
constexpr FriBidiChar kLigatureFiller = 0x110000;
constexpr auto kMaxFriBidiLength = static_cast<std::size_t>(std::numeric_limits<FriBidiStrIndex>::max());

// The alef of a lam-alef that MoveMarksAfterLigatingAlef moved from index `from` back to index `to`.
struct AlefMove {
  std::size_t to;
  std::size_t from;
};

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

bool IsLineBreak(FriBidiChar codePoint) {
  return codePoint == U'\n' || codePoint == U'\r' || codePoint == U'\u0085' || codePoint == U'\u2028' ||
         codePoint == U'\u2029';
}

// Where a lam-alef ligature can start: fribidi ligates a shaped lam (U+FEDF, U+FEE0) with the alef after
// it, and only U+0644 shapes to those forms.
bool IsLigatingLam(FriBidiChar codePoint) {
  return codePoint == kArabicLam || codePoint == U'\uFEDF' || codePoint == U'\uFEE0';
}

struct IndexSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// fribidi only ligates a lam directly followed by an alef, so "lam, fatha, alef" would show two letters.
// The bidi types move along with their code points; each move is noted so a failed line can be undone.
// Returns the span of the line that holds every lam, the only places a ligature filler can end up.
IndexSpan MoveMarksAfterLigatingAlef(FriBidiChar* text, FriBidiCharType* bidiTypes, std::size_t length,
                                     std::vector<AlefMove>& moves) {
  moves.clear();
  IndexSpan lams{length, 0};
  for (std::size_t lam = 0; lam < length; ++lam) {
    if (!IsLigatingLam(text[lam])) continue;
    lams.begin = std::min(lams.begin, lam);
    lams.end = lam + 1;
    if (text[lam] != kArabicLam) continue;
    std::size_t next = lam + 1;
    while (next < length && bidiTypes[next] == FRIBIDI_TYPE_NSM) ++next;
    if (next > lam + 1 && next < length && IsLigatingAlef(text[next])) {
      std::rotate(text + lam + 1, text + next, text + next + 1);
      std::rotate(bidiTypes + lam + 1, bidiTypes + next, bidiTypes + next + 1);
      moves.push_back({lam + 1, next});
      lam = next;
    }
  }
  return lams;
}

void UndoAlefMoves(FriBidiChar* text, const std::vector<AlefMove>& moves) {
  for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
    std::rotate(text + move->to, text + move->to + 1, text + move->from + 1);
  }
}

// Grows a working buffer to at least `size` entries.
template <typename Value>
Value* AtLeast(std::vector<Value>& buffer, std::size_t size) {
  if (buffer.size() < size) buffer.resize(size);
  return buffer.data();
}

// The working memory of one call.
struct ShapeBuffers {
  std::vector<FriBidiChar> text;                 // the whole text after the pre-passes
  std::vector<FriBidiCharType> bidiTypes;        // of the whole text
  std::vector<FriBidiBracketType> bracketTypes;  // this and the next two: of one line
  std::vector<FriBidiLevel> levels;
  std::vector<FriBidiArabicProp> arabicProps;
  std::vector<AlefMove> alefMoves;
  std::vector<char> utf8;
};

class TextShaper {
 public:
  TextShaper(ShapeBuffers& buffers, const ShapeOptions& options) : buffers_(buffers), options_(options) {}

  std::string Shape(std::string_view utf8) {
    const std::size_t length = Decode(utf8);
    FriBidiChar* const text = buffers_.text.data();
    FriBidiCharType* const bidiTypes = AtLeast(buffers_.bidiTypes, length);
    for (std::size_t chunk = 0; chunk < length; chunk += kMaxFriBidiLength) {
      const std::size_t chunkLength = std::min(kMaxFriBidiLength, length - chunk);
      fribidi_get_bidi_types(text + chunk, static_cast<FriBidiStrIndex>(chunkLength), bidiTypes + chunk);
    }
    // Not FRIBIDI_IS_RTL_LETTER: it parses as `p & 1` (== binds before &) and so also takes RLE, RLO and RLI.
    const bool holdsRightToLeft = std::any_of(bidiTypes, bidiTypes + length, [](FriBidiCharType type) {
      return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
    });
    baseDirection_ = holdsRightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;

    // Shaping only replaces, merges or drops code points, so this bounds the result.
    char* const utf8Start = AtLeast(buffers_.utf8, length * kMaxUtf8Length);
    char* out = utf8Start;
    std::size_t lineStart = 0;
    for (std::size_t position = 0; position < length; ++position) {
      if (!IsLineBreak(text[position])) continue;
      // CRLF needs no pairing: the empty line between CR and LF shapes to nothing.
      out = AppendLine(lineStart, position, out);
      out = WriteUtf8(out, text[position]);
      lineStart = position + 1;
    }
    out = AppendLine(lineStart, length, out);
    return std::string(utf8Start, out);
  }

 private:
  // Decodes with the pre-passes applied on the way; returns the number of code points kept.
  std::size_t Decode(std::string_view utf8) {
    FriBidiChar* const text = AtLeast(buffers_.text, utf8.size());
    std::size_t length = 0;
    std::size_t position = 0;
    while (position < utf8.size()) {
      char32_t codePoint = DecodeNextUtf8(utf8, position);
      if (options_.hideDiacritics && IsHiddenDiacritic(codePoint)) continue;
      if (options_.easternArabicDigits && codePoint >= U'0' && codePoint <= U'9') {
        codePoint = kArabicDigitZero + (codePoint - U'0');
      }
      text[length++] = codePoint;
    }
    return length;
  }

  // Shapes text[begin, end), which holds no line break, writes it as UTF-8 at out and returns its end.
  char* AppendLine(std::size_t begin, std::size_t end, char* out) {
    if (begin == end) return out;
    FriBidiChar* const text = buffers_.text.data() + begin;
    FriBidiCharType* const bidiTypes = buffers_.bidiTypes.data() + begin;
    const std::size_t size = end - begin;
    if (size > kMaxFriBidiLength) return AppendUnshaped(text, size, out);
    const IndexSpan lams = MoveMarksAfterLigatingAlef(text, bidiTypes, size, buffers_.alefMoves);

    const auto length = static_cast<FriBidiStrIndex>(size);
    FriBidiBracketType* const bracketTypes = AtLeast(buffers_.bracketTypes, size);
    FriBidiLevel* const levels = AtLeast(buffers_.levels, size);
    FriBidiArabicProp* const arabicProps = AtLeast(buffers_.arabicProps, size);
    fribidi_get_bracket_types(text, length, bidiTypes, bracketTypes);
    FriBidiParType direction = baseDirection_;
    if (fribidi_get_par_embedding_levels_ex(bidiTypes, bracketTypes, length, &direction, levels) == 0) {
      UndoAlefMoves(text, buffers_.alefMoves);
      return AppendUnshaped(text, size, out);
    }
    fribidi_get_joining_types(text, length, arabicProps);
    fribidi_join_arabic(bidiTypes, length, levels, arabicProps);
    const FriBidiFlags flags = Flags();
    fribidi_shape(flags, levels, length, arabicProps, text);
    // Marked in the text itself, the filler needs no visual-to-logical map through the reordering.
    for (std::size_t index = lams.begin; index < lams.end; ++index) {
      if ((arabicProps[index] & FRIBIDI_MASK_LIGATURED) != 0) text[index] = kLigatureFiller;
    }
    if (options_.rightToLeft) {
      // Its 0 means an allocation failed, and it allocates nothing: without a map it only reverses runs.
      [[maybe_unused]] const FriBidiLevel maxLevelPlusOne =
          fribidi_reorder_line(flags, bidiTypes, length, 0, direction, levels, text, nullptr);
    }

    for (std::size_t index = 0; index < size; ++index) {
      const FriBidiChar codePoint = text[index];
      if (codePoint != kLigatureFiller && !IsBidiControl(codePoint)) out = WriteUtf8(out, codePoint);
    }
    return out;
  }

  // Fallback when fribidi cannot take the line: logical order, but still free of bidi controls.
  static char* AppendUnshaped(const FriBidiChar* text, std::size_t size, char* out) {
    for (std::size_t index = 0; index < size; ++index) {
      if (!IsBidiControl(text[index])) out = WriteUtf8(out, text[index]);
    }
    return out;
  }

  FriBidiFlags Flags() const {
    // With FRIBIDI_FLAG_REORDER_NSM a glyph-by-glyph renderer draws kept diacritics one letter off.
    FriBidiFlags flags =
        (FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC) & ~FriBidiFlags{FRIBIDI_FLAG_REORDER_NSM};
    // Mirrored brackets only make sense in display order.
    if (!options_.rightToLeft) flags &= ~FriBidiFlags{FRIBIDI_FLAG_SHAPE_MIRRORING};
    return flags;
  }

  ShapeBuffers& buffers_;
  const ShapeOptions& options_;
  FriBidiParType baseDirection_ = FRIBIDI_PAR_LTR;
};

}  // namespace

std::string ShapeArabic(std::string_view logicalUtf8, ShapeOptions options) {
  if (logicalUtf8.empty()) return {};
  ShapeBuffers buffers;
  return TextShaper(buffers, options).Shape(logicalUtf8);
}

}  // namespace localisation
