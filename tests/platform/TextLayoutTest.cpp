/*
 * Checks text layout with a fake font, so every expected position can be worked out by hand.
 * WrapText gets the text, a width and the measuring function and returns the lines. PlaceLines
 * gets only line widths, metrics, spacing, alignment and a box, and returns one corner per line.
 * Both tests run a table of cases.
 */
#include <gtest/gtest.h>

#include "platform/sdl/TextLayout.h"

namespace platform {
namespace {

// Ten pixels per character, counting UTF-8 characters rather than bytes.
int TenPerCharacter(std::string_view text) {
  int characters = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "\xC3\xA9" counts once and
  // measures 10.
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  return characters * 10;
}

using Lines = std::vector<std::string>;

TEST(WrapText, BreaksAtSpacesLineBreaksAndInsideWordsTooWideForTheLine) {
  struct Case {
    const char* text;
    int width;
    Lines lines;
  };
  const Case cases[] = {
      {"one two three", 80, {"one two", "three"}},
      {"one two three", 130, {"one two three"}},
      {"a\nb c", 100, {"a", "b c"}},
      {"a\r\nb", 100, {"a", "b"}},
      {"first\n\nthird", 100, {"first", "", "third"}},
      {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
      {"ab cdefghij", 40, {"ab", "cdef", "ghij"}},
      {"abcdefg hi", 60, {"abcdef", "g hi"}},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 20, {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
      {"no wrapping at all without a width", 0, {"no wrapping at all without a width"}},
      {"", 100, {""}},
      {"x", 5, {"x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
    EXPECT_EQ(WrapText(c.text, c.width, TenPerCharacter), c.lines);
  }
}

TEST(PlaceLines, AlignsTheBlockInTheBoxAndStacksNegativeSpacingUpwards) {
  // Two lines make a block 20 + 25 = 45 high. Centred in the box it starts at (105 - 45) / 2 = 30,
  // and the 50 wide line at (200 - 50) / 2 = 75.
  const LineMetrics metrics{20, 25};
  const ScreenBox box{0, 0, 200, 105};
  const std::vector<int> widths{50, 100};
  using Corners = std::vector<engine::Vec2>;
  // Alignment counts row by row, three to a row: 2 is upper right, 6 lower left.
  struct Case {
    int alignment;
    float spacing;
    Corners corners;
  };
  const Case cases[] = {
      {0, 1, {{0, 0}, {0, 25}}},       // upper left
      {4, 1, {{75, 30}, {50, 55}}},    // the block, 45 high, centred
      {8, 1, {{150, 60}, {100, 85}}},  // lower right
      {2, 2, {{150, 0}, {100, 50}}},   // double spacing
      {0, -1, {{0, 25}, {0, 0}}},      // the first line at the bottom of the block
      {6, -1, {{0, 85}, {0, 60}}},     // lower left, bottom up
      {42, 1, {{0, 0}, {0, 25}}},      // an unknown alignment reads as upper left
  };

  for (const Case& c : cases) {
    SCOPED_TRACE("alignment " + std::to_string(c.alignment) + ", spacing " + std::to_string(c.spacing));
    EXPECT_EQ(PlaceLines(widths, metrics, c.spacing, c.alignment, box), c.corners);
  }
  EXPECT_TRUE(PlaceLines({}, metrics, 1, 0, box).empty());
}

}  // namespace
}  // namespace platform
