/*
 * Wraps text paragraph by paragraph into lines and computes where the lines go, with widths coming
 * from the caller's measure function. DirectionOf picks the end to wrap from and the alignment,
 * WrapText cuts the lines, and PlaceLines takes their widths and returns one corner per width, in
 * the same order. DirectionOf and PlaceLines must be given the same line spacing, since its sign
 * decides in both which words end up on top.
 */
#include "platform/sdl/TextLayout.h"

#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// In UTF-8 every byte after a character's first has the form 10xxxxxx; a cut in front of such a
// byte would split the character.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Splits a word that is wider than the line into pieces that fit, at least one character each.
void BreakLongWord(std::string_view word, int maxWidth, const MeasureText& measure,
                   std::vector<std::string>& lines) {
  while (!word.empty()) {
    // The first character is taken unmeasured, so each round shortens the word and the loop ends
    // even when a single character is wider than the line.
    size_t end = 1;
    while (end < word.size() && IsContinuationByte(word[end])) ++end;
    size_t fits = end;
    while (end < word.size()) {
      size_t next = end + 1;
      while (next < word.size() && IsContinuationByte(word[next])) ++next;
      if (measure(word.substr(0, next)) > maxWidth) break;
      fits = end = next;
    }
    lines.emplace_back(word.substr(0, fits));
    word.remove_prefix(fits);
  }
}

void WrapParagraph(std::string_view paragraph, int maxWidth, const MeasureText& measure,
                   std::vector<std::string>& lines) {
  if (maxWidth <= 0 || measure(paragraph) <= maxWidth) {
    lines.emplace_back(paragraph);
    return;
  }
  std::string line;
  // Tells an empty line from one not yet begun: a leading space gives an empty first word, and the
  // next word is then joined to it with a space, so the indent is kept.
  bool lineStarted = false;
  size_t start = 0;
  // `start` may equal the size: a trailing space leaves one last, empty word there.
  while (start <= paragraph.size()) {
    size_t space = paragraph.find(' ', start);
    std::string_view word =
        paragraph.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
    std::string candidate = lineStarted ? line + " " + std::string(word) : std::string(word);
    if (!lineStarted || measure(candidate) <= maxWidth) {
      line = std::move(candidate);
      lineStarted = true;
    } else {
      lines.push_back(std::move(line));
      line = std::string(word);
    }
    // Catches a first word, which was accepted above whatever its width, and a word just moved to
    // a new line.
    if (measure(line) > maxWidth) {
      BreakLongWord(line, maxWidth, measure, lines);
      line = std::move(lines.back());  // the last piece may still take the next word
      lines.pop_back();
    }
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  lines.push_back(std::move(line));
}

// The same from the paragraph's right end: the last words fill the first line.
void WrapParagraphFromRight(std::string_view paragraph, int maxWidth, const MeasureText& measure,
                            std::vector<std::string>& lines) {
  if (maxWidth <= 0 || measure(paragraph) <= maxWidth) {
    lines.emplace_back(paragraph);
    return;
  }
  std::vector<std::string_view> words;
  for (size_t start = 0;;) {
    size_t space = paragraph.find(' ', start);
    words.push_back(paragraph.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  std::string line;
  bool lineStarted = false;
  // With room for five characters "aa bb cc" gives "bb cc" then "aa" here, but "aa bb" then "cc"
  // in WrapParagraph. Words are put in front, so each line still reads in text order.
  for (size_t i = words.size(); i-- > 0;) {
    std::string candidate = lineStarted ? std::string(words[i]) + " " + line : std::string(words[i]);
    if (!lineStarted || measure(candidate) <= maxWidth) {
      line = std::move(candidate);
      lineStarted = true;
    } else {
      lines.push_back(std::move(line));
      line = std::string(words[i]);
    }
    if (measure(line) > maxWidth) {
      // Pieces of a word too wide: the rightmost is read first; the leftmost may still take the next word.
      std::vector<std::string> pieces;
      BreakLongWord(line, maxWidth, measure, pieces);
      // At a width of three characters "abcdefg" is cut into "abc", "def" and "g": "g" and "def"
      // become lines in that order, and "abc" stays open.
      for (size_t p = pieces.size(); p-- > 1;) lines.push_back(std::move(pieces[p]));
      line = std::move(pieces.front());
    }
  }
  lines.push_back(std::move(line));
}

// Reads one character and moves `i` past it, by at least one byte; `i` must be inside the text on
// entry. The bytes D7 90 give 0x17 << 6 | 0x10 = 0x5D0. A sequence cut short yields the bits read
// so far.
uint32_t DecodeAt(std::string_view text, size_t& i) {
  unsigned char lead = static_cast<unsigned char>(text[i++]);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  uint32_t code = extra == 3 ? lead & 0x07u : extra == 2 ? lead & 0x0Fu : extra == 1 ? lead & 0x1Fu : lead;
  for (; extra > 0 && i < text.size() && IsContinuationByte(text[i]); --extra, ++i)
    code = code << 6 | (static_cast<unsigned char>(text[i]) & 0x3Fu);
  return code;
}

}  // namespace

bool IsRightToLeft(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    // The last range ends at 0xFEFE, so a byte order mark, 0xFEFF, does not make a text right to
    // left.
    uint32_t c = DecodeAt(text, i);
    // Hebrew, Arabic, Syriac, Thaana and the Arabic supplements; Hebrew and Arabic presentation forms.
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE)) return true;
  }
  return false;
}

TextDirection DirectionOf(std::string_view text, float lineSpacing, int alignment) {
  if (!IsRightToLeft(text)) return {WrapFrom::kLeft, alignment};
  int column = alignment >= 0 && alignment <= 8 ? alignment % 3 : 0;
  int row = alignment >= 0 && alignment <= 8 ? alignment / 3 : 0;
  // The row is kept and column 0 becomes 2: alignment 3 gives 5, while 4 stays 4. A value out of
  // range counts as 0 and gives 2.
  return {lineSpacing < 0 ? WrapFrom::kLeft : WrapFrom::kRight, row * 3 + (column == 0 ? 2 : column)};
}

std::vector<std::string> WrapText(std::string_view text, int maxWidth, const MeasureText& measure, WrapFrom from) {
  std::vector<std::string> lines;
  size_t start = 0;
  // An empty text still gives one empty line, and a text that ends in a line break gets an empty
  // last line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view paragraph =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // With \r\n breaks the \r would otherwise stay in the line and be measured and drawn with it.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    if (from == WrapFrom::kRight)
      WrapParagraphFromRight(paragraph, maxWidth, measure, lines);
    else
      WrapParagraph(paragraph, maxWidth, measure, lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

std::vector<engine::Vec2> PlaceLines(const std::vector<int>& widths, LineMetrics metrics, float lineSpacing,
                                     int alignment, ScreenBox box) {
  std::vector<engine::Vec2> corners;
  if (widths.empty()) return corners;
  if (alignment < 0 || alignment > 8) alignment = 0;
  if (!std::isfinite(lineSpacing)) lineSpacing = 1;
  float advance = static_cast<float>(metrics.skip) * std::abs(lineSpacing);
  float count = static_cast<float>(widths.size());
  // The last line adds its height, not a full advance: three lines of height 20 and skip 24 take
  // 68, so in a box 100 high a middle row starts 16 below the top.
  float blockHeight = advance * (count - 1) + static_cast<float>(metrics.height);
  int row = alignment / 3, column = alignment % 3;
  float top = row == 0   ? box.y
              : row == 1 ? box.y + (box.height - blockHeight) / 2
                         : box.y + box.height - blockHeight;
  for (size_t i = 0; i < widths.size(); ++i) {
    // With negative spacing the first of three lines gets slot 2, the lowest one.
    float slot = lineSpacing < 0 ? count - 1 - static_cast<float>(i) : static_cast<float>(i);
    float width = static_cast<float>(widths[i]);
    float left = column == 0   ? box.x
                 : column == 1 ? box.x + (box.width - width) / 2
                               : box.x + box.width - width;
    corners.push_back({std::round(left), std::round(top + slot * advance)});
  }
  return corners;
}

}  // namespace platform
