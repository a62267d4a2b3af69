// The build's rasterised art reads back as exactly the pixels SDL_image makes of the drawing at start-up, and
// a damaged file is refused rather than drawn wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/RasterArt.h"

namespace platform {
namespace {

// Every row through the reader, as `DecodeRasterArt` gives the whole picture; nothing when a row is refused.
std::optional<RasterImage> ReadRowByRow(const std::string& bytes) {
  // Declared before the reader, so it outlives the reader that draws from it.
  std::istringstream in(bytes);
  RasterArtReader reader(in);
  // The width and height are used only once the header has been accepted, since the row buffer is
  // sized from them.
  if (!reader.ok()) return std::nullopt;
  RasterImage image{reader.width(), reader.height(), {}};
  std::vector<uint32_t> row(size_t(reader.width()));
  for (int y = 0; y < reader.height(); ++y) {
    // The same buffer takes each row in turn, so its pixels are appended to the image before the
    // next call overwrites them.
    if (!reader.NextRow(row.data())) return std::nullopt;
    image.pixels.insert(image.pixels.end(), row.begin(), row.end());
  }
  return image;
}

TEST(RasterArt, DrawingsReadBackAsTheirRasterisedPixels) {
  const std::filesystem::path art = std::filesystem::path(HEARTLINE_SOURCE_DIR) / "assets";
  for (const char* drawing : {"UI/MenuBackground.svg", "UI/Logo.svg", "Characters/Emily/HAPPY.svg"}) {
    SCOPED_TRACE(drawing);
    auto rasterised = RasteriseWithSdlImage((art / drawing).string());
    ASSERT_TRUE(rasterised);
    const std::string bytes = EncodeRasterArt(*rasterised);
    // The right side counts four-byte pixels, not bytes, so fewer bytes than pixels means less
    // than a quarter of the raw size.
    EXPECT_LT(bytes.size(), rasterised->pixels.size()) << "flat art takes under a quarter of its raw pixels";
    auto decoded = DecodeRasterArt(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, rasterised->width);
    EXPECT_EQ(decoded->height, rasterised->height);
    EXPECT_EQ(decoded->pixels, rasterised->pixels);
    auto rows = ReadRowByRow(bytes);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->pixels, rasterised->pixels);
  }
}

TEST(RasterArt, DamagedFilesAreRefused) {
  RasterImage image{3, 2, {1, 1, 1, 2, 2, 7}};
  const std::string good = EncodeRasterArt(image);
  ASSERT_TRUE(DecodeRasterArt(good));
  EXPECT_EQ(DecodeRasterArt(good)->pixels, image.pixels);
  ASSERT_TRUE(ReadRowByRow(good));
  EXPECT_EQ(ReadRowByRow(good)->pixels, image.pixels);

  std::string wrongMark = good;
  wrongMark[0] = 'X';
  // The last pixel, 7, is a run of its own, so dropping the final 8 bytes leaves five pixels where
  // 3 x 2 needs six.
  std::string tooFewPixels = good.substr(0, good.size() - 8);
  // Repeating that last run gives seven pixels, one more than the picture holds.
  std::string tooManyPixels = good + good.substr(good.size() - 8);
  std::string cutInARun = good.substr(0, good.size() - 3);
  std::string zeroRun = good;
  // The first run starts at byte 12, after the mark, the width at byte 4 and the height; zeroing
  // its first four bytes gives it a length of 0.
  zeroRun.replace(12, 4, std::string(4, '\0'));
  std::string noWidth = good;
  noWidth.replace(4, 4, std::string(4, '\0'));
  for (const std::string& bad : {wrongMark, tooFewPixels, tooManyPixels, cutInARun, zeroRun, noWidth,
                                 std::string("HLPX"), std::string()}) {
    EXPECT_FALSE(DecodeRasterArt(bad)) << bad.size();
    // ReadRowByRow asks for no row beyond the height, so a surplus run has to be refused by the
    // last row at the latest.
    EXPECT_FALSE(ReadRowByRow(bad)) << bad.size();
  }
}

}  // namespace
}  // namespace platform
