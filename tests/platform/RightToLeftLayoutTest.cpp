// Arabic passages and labels, shaped into display order, laid out so that they read from the top line down
// and every line is right-aligned: while a passage types and once it is complete.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "localisation/ArabicShaper.h"
#include "localisation/Utf8.h"
#include "localisation/tx_LOC.h"
#include "platform/sdl/TextLayout.h"

namespace platform {
namespace {

int TenPerCharacter(std::string_view text) {
  int characters = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  return characters * 10;
}

// Three lines of reading order at 150 pixels (15 characters) each.
const std::vector<std::string> kReadingLines = {"ذهبت سارة إلى", "المدرسة مبكرا", "لتلتقي بصديقتها"};
const std::string kPassage = kReadingLines[0] + " " + kReadingLines[1] + " " + kReadingLines[2];
constexpr int kWidth = 150;

std::vector<std::string> Shaped(const std::vector<std::string>& lines) {
  std::vector<std::string> shaped;
  for (const auto& line : lines) shaped.push_back(localisation::ShapeArabic(line));
  return shaped;
}

// What the passage display shows, as the stored chapter text holds it: the whole line shaped into display
// order.
TEST(RightToLeftLayout, AWrappedArabicPassageShowsItsFirstWordsOnTheTopLineRightAligned) {
  const std::string shown = localisation::ShapeArabic(kPassage);
  ASSERT_TRUE(IsRightToLeft(shown));
  const TextDirection direction = DirectionOf(shown, 1, /*upper left*/ 0);
  EXPECT_EQ(direction.wrapFrom, WrapFrom::kRight);
  EXPECT_EQ(direction.alignment, 2) << "upper left becomes upper right";
  const std::vector<std::string> lines = WrapText(shown, kWidth, TenPerCharacter, direction.wrapFrom);
  EXPECT_EQ(lines, Shaped(kReadingLines));

  std::vector<int> widths;
  for (const auto& line : lines) widths.push_back(TenPerCharacter(line));
  const ScreenBox box{10, 0, 200, 300};
  const auto corners = PlaceLines(widths, {20, 25}, 1, direction.alignment, box);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(corners[i].x + static_cast<float>(widths[i]), box.x + box.width)
        << "line " << i << " ends at the right";
    EXPECT_EQ(corners[i].y, 25.0f * static_cast<float>(i)) << "line " << i << " goes top down";
  }
}

// The typing adds letters in front of the display-order text: each step wraps into the lines read so far.
TEST(RightToLeftLayout, WhileItTypesTheLinesAlreadyShownStayInReadingOrder) {
  const std::u32string whole = localisation::DecodeUtf8(localisation::ShapeArabic(kPassage));
  const std::vector<std::string> complete = Shaped(kReadingLines);
  for (size_t typed = 1; typed <= whole.size(); ++typed) {
    const std::string shown = localisation::EncodeUtf8(whole.substr(whole.size() - typed));
    const auto lines = WrapText(shown, kWidth, TenPerCharacter, DirectionOf(shown, 1, 0).wrapFrom);
    ASSERT_LE(lines.size(), complete.size());
    for (size_t i = 0; i + 1 < lines.size(); ++i)
      EXPECT_EQ(lines[i], complete[i]) << typed << " letters typed";
  }
}

TEST(RightToLeftLayout, ALabelListedBottomUpReadsFromTheTopWithNegativeSpacing) {
  const std::string label = localisation::ShapeArabicLabel(kPassage);
  const TextDirection direction = DirectionOf(label, -1, /*middle centre*/ 4);
  EXPECT_EQ(direction.wrapFrom, WrapFrom::kLeft);
  EXPECT_EQ(direction.alignment, 4);
  const auto lines = WrapText(label, kWidth, TenPerCharacter, direction.wrapFrom);
  std::vector<int> widths;
  for (const auto& line : lines) widths.push_back(TenPerCharacter(line));
  const auto corners = PlaceLines(widths, {20, 25}, -1, direction.alignment, {0, 0, 200, 300});
  // From the top of the screen down, the lines read as written.
  std::vector<std::pair<float, std::string>> topDown;
  for (size_t i = 0; i < lines.size(); ++i) topDown.emplace_back(corners[i].y, lines[i]);
  std::sort(topDown.begin(), topDown.end());
  std::vector<std::string> read;
  for (auto& [y, line] : topDown) read.push_back(line);
  EXPECT_EQ(read, Shaped(kReadingLines));
}

TEST(RightToLeftLayout, LeftToRightTextIsLaidOutAsBefore) {
  EXPECT_FALSE(IsRightToLeft("Ciao, come stai? Привет! Zażółć"));
  const TextDirection direction = DirectionOf("one two three", 1, 0);
  EXPECT_EQ(direction.wrapFrom, WrapFrom::kLeft);
  EXPECT_EQ(direction.alignment, 0);
  EXPECT_EQ(DirectionOf("سلام", 1, 8).alignment, 8);
  EXPECT_EQ(DirectionOf("سلام", 1, 3).alignment, 5);
  EXPECT_EQ(WrapText("abcdefghij klm", 40, TenPerCharacter, WrapFrom::kRight),
            (std::vector<std::string>{"klm", "ij", "efgh", "abcd"}))
      << "a word too wide for the line is split, its rightmost piece first";
}

}  // namespace
}  // namespace platform
