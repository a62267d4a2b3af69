// Breaking a text into lines that fit a width, and placing the lines in a box by alignment and line spacing.
// Free of SDL, so the rules can be checked with any measure.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace platform {

// A rectangle in window pixels, y down from the top-left corner (as SDL draws).
struct ScreenBox {
  float x = 0, y = 0, width = 0, height = 0;
};

// The width of a run of UTF-8 text in pixels.
using MeasureText = std::function<int(std::string_view)>;

// Whether a text runs right to left: it holds a Hebrew or Arabic letter, as every Arabic text the game shows
// does (shaped into display order, the first words read at the right end of each line).
bool IsRightToLeft(std::string_view text);

// Which end of a paragraph the first line is taken from: the left for left-to-right text, the right for a
// right-to-left paragraph in display order, so the first words read are on the top line.
enum class WrapFrom { kLeft, kRight };

// Lines at the text's line breaks, then wherever the next word would pass `maxWidth` (the space at a break is
// dropped). A word wider than the whole width is split between characters. No wrapping when maxWidth <= 0.
// Each line keeps the order of the text; only the choice of words per line depends on `from`.
std::vector<std::string> WrapText(std::string_view text, int maxWidth, const MeasureText& measure,
                                  WrapFrom from = WrapFrom::kLeft);

// How a text in display order is laid out. Right to left: every line right-aligned (a left alignment becomes
// right, centred stays centred); with line spacing >= 0 a paragraph wraps from its right end and lines go top
// down; with negative spacing (a text whose lines are listed bottom up, as Arabic labels are) it wraps from the
// left and PlaceLines stacks the lines upwards, so the first words read are on top either way.
struct TextDirection {
  WrapFrom wrapFrom = WrapFrom::kLeft;
  int alignment = 0;
};
TextDirection DirectionOf(std::string_view text, float lineSpacing, int alignment);

struct LineMetrics {
  int height = 0;  // the font's height
  int skip = 0;    // the distance between baselines at line spacing 1
};

// Top-left corners of lines of the given widths in `box`, by engine::Text alignment (0..8; others read as
// upper left) and line spacing. With negative spacing the first line sits at the bottom of the block and the
// others stack upwards.
std::vector<engine::Vec2> PlaceLines(const std::vector<int>& widths, LineMetrics metrics, float lineSpacing,
                                     int alignment, ScreenBox box);

}  // namespace platform
