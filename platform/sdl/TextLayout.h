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

// Lines at the text's line breaks, then wherever the next word would pass `maxWidth` (the space at a break is
// dropped). A word wider than the whole width is split between characters. No wrapping when maxWidth <= 0.
std::vector<std::string> WrapText(std::string_view text, int maxWidth, const MeasureText& measure);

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
