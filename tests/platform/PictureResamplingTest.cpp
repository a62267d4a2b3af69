// A texture is first made at the size it is drawn and, drawn larger, made again at the smallest side of the ladder
// that covers it; its pixels are the area average of the picture's, the same whatever the sizes as the plain sum
// over every pixel each one covers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/sdl/PictureResampling.h"

namespace platform {
namespace {

TEST(PictureResampling, ATextureIsFirstMadeAtTheSizeItIsDrawn) {
  struct Case {
    int side;
    float drawn;
    int texture;
  };
  for (const Case& c : std::vector<Case>{
           {1080, 900, 900},
           {1080, 900.4f, 900},
           {1080, 1500, 1080},  // drawn larger than itself: its own side
           {1080, 100, 135},    // never below an eighth
           {1080, 0, 135},
           {2, 1, 1},
       }) {
    SCOPED_TRACE(testing::Message() << c.side << " drawn " << c.drawn);
    EXPECT_EQ(SideToDraw(c.side, c.drawn), c.texture);
  }
}

TEST(PictureResampling, ASideIsTheSmallestOfTheLadderThatCoversItsDrawnSize) {
  struct Case {
    int side;
    float drawn;
    int texture;
  };
  for (const Case& c : std::vector<Case>{
           {1080, 540, 540},     // a background in the half-size window: an exact halving
           {1920, 960.4f, 960},  // a pixel of rounding allowed
           {1080, 900, 908},     // a quarter octave below its own side
           {1920, 1600, 1614},
           {1080, 1080, 1080},
           {1080, 2160, 1080},   // drawn larger than itself: its own side
           {600, 300, 300},
           {1200, 346, 356},
           {1080, 10, 135},      // never below an eighth
           {3, 1, 1},            // nor below a pixel
           {1, 0, 1},
       }) {
    SCOPED_TRACE(testing::Message() << c.side << " drawn " << c.drawn);
    EXPECT_EQ(SideToCover(c.side, c.drawn), c.texture);
  }
  for (int side : {7, 300, 1080, 1920})
    for (int step = 1; step <= kMostLadderSteps; ++step) {
      EXPECT_LE(SideAtStep(side, step), SideAtStep(side, step - 1));
      EXPECT_GE(SideAtStep(side, step) * 6 / 5 + 1, SideAtStep(side, step - 1)) << "steps of a fifth at most";
    }
}

uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const uint8_t bytes[4] = {r, g, b, a};
  uint32_t pixel;
  std::memcpy(&pixel, bytes, 4);
  return pixel;
}

std::vector<uint8_t> Resample(const std::vector<uint32_t>& pixels, int width, int height, int toWidth,
                              int toHeight) {
  std::vector<uint8_t> out(size_t(toWidth) * size_t(toHeight) * 4, 0xEE);
  BoxResampler resampler(width, height, toWidth, toHeight, out.data(), size_t(toWidth) * 4);
  for (int row = 0; row < height; ++row) resampler.AddRow(pixels.data() + size_t(row) * size_t(width));
  return out;
}

// The plain definition: every texture pixel is the mean of the picture's pixels weighted by the area of each
// that it covers (in units where a picture pixel is `to` long and a texture pixel `from`), rounded half up.
std::vector<uint8_t> PlainAreaMean(const std::vector<uint32_t>& pixels, int width, int height, int toWidth,
                                   int toHeight) {
  auto overlap = [](int64_t from, int64_t to, int64_t i, int64_t o) {
    int64_t start = std::max(i * to, o * from), end = std::min((i + 1) * to, (o + 1) * from);
    return std::max<int64_t>(0, end - start);
  };
  std::vector<uint8_t> out;
  const uint64_t total = uint64_t(width) * uint64_t(height);
  for (int oy = 0; oy < toHeight; ++oy)
    for (int ox = 0; ox < toWidth; ++ox)
      for (size_t c = 0; c < 4; ++c) {
        uint64_t sum = 0;
        for (int y = 0; y < height; ++y)
          for (int x = 0; x < width; ++x) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(&pixels[size_t(y) * size_t(width) + size_t(x)]);
            sum += uint64_t(overlap(width, toWidth, x, ox) * overlap(height, toHeight, y, oy)) * bytes[c];
          }
        out.push_back(uint8_t((sum + total / 2) / total));
      }
  return out;
}

TEST(PictureResampling, EveryPixelIsTheAreaMeanOfWhatItCovers) {
  struct Case {
    int width, height, toWidth, toHeight;
  };
  for (const Case& c : std::vector<Case>{
           {8, 4, 8, 4},    // its own size: the same pixels
           {8, 4, 4, 2},    // an exact halving
           {7, 5, 3, 4},
           {13, 9, 5, 2},
           {45, 31, 37, 26},  // a quarter octave down
           {16, 3, 1, 1},
       }) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " to " << c.toWidth << "x" << c.toHeight);
    std::vector<uint32_t> pixels(size_t(c.width) * size_t(c.height));
    for (size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = Rgba(uint8_t(i * 37), uint8_t(255 - i * 11), uint8_t(i * i), uint8_t(i % 3 ? 255 : 0));
    const std::vector<uint8_t> resampled = Resample(pixels, c.width, c.height, c.toWidth, c.toHeight);
    EXPECT_EQ(resampled, PlainAreaMean(pixels, c.width, c.height, c.toWidth, c.toHeight));
    if (c.toWidth == c.width && c.toHeight == c.height) {
      std::vector<uint8_t> same(pixels.size() * 4);
      std::memcpy(same.data(), pixels.data(), same.size());
      EXPECT_EQ(resampled, same);
    }
  }
}

TEST(PictureResampling, AHalvingIsTheRoundedMeanOfTwoByTwoPixels) {
  const std::vector<uint32_t> pixels = {
      Rgba(0, 0, 0, 0),     Rgba(4, 8, 12, 255), Rgba(100, 0, 0, 255), Rgba(100, 0, 0, 255),
      Rgba(8, 16, 24, 255), Rgba(0, 0, 0, 255),  Rgba(0, 200, 1, 255), Rgba(0, 200, 1, 255),  // a mean of 0.5 rounds up
  };
  EXPECT_EQ(Resample(pixels, 4, 2, 2, 1), (std::vector<uint8_t>{3, 6, 9, 191, 50, 100, 1, 255}));
}

TEST(PictureResampling, APartIsThatWindowOfTheWholeResult) {
  std::vector<uint32_t> pixels(13 * 9);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = Rgba(uint8_t(i * 29), uint8_t(i * 3), 7, uint8_t(i * 5));
  const std::vector<uint8_t> whole = Resample(pixels, 13, 9, 7, 5);
  const PixelRect part{2, 1, 3, 3};
  std::vector<uint8_t> out(size_t(part.width) * size_t(part.height) * 4);
  BoxResampler resampler(13, 9, 7, 5, out.data(), size_t(part.width) * 4, part);
  for (int row = 0; row < 9; ++row) resampler.AddRow(pixels.data() + size_t(row) * 13);
  std::vector<uint8_t> window;
  for (int y = part.top; y < part.top + part.height; ++y)
    window.insert(window.end(), whole.begin() + (y * 7 + part.left) * 4,
                  whole.begin() + (y * 7 + part.left + part.width) * 4);
  EXPECT_EQ(out, window);
}

TEST(PictureResampling, ThePartKeptHoldsEveryPixelThatShows) {
  // 20 x 12, transparent but for a block; at each texture size, nothing outside the part kept may show.
  struct Case {
    int blockLeft, blockTop, blockWidth, blockHeight;
  };
  for (const Case& c : std::vector<Case>{{7, 3, 4, 5}, {0, 0, 1, 1}, {19, 11, 1, 1}, {0, 5, 20, 2}}) {
    std::vector<uint32_t> pixels(20 * 12, Rgba(90, 90, 90, 0));
    for (int y = c.blockTop; y < c.blockTop + c.blockHeight; ++y)
      for (int x = c.blockLeft; x < c.blockLeft + c.blockWidth; ++x)
        pixels[size_t(y) * 20 + size_t(x)] = Rgba(200, 10, 10, 255);
    VisibleBounds visible(20);
    for (int row = 0; row < 12; ++row) visible.AddRow(pixels.data() + size_t(row) * 20);
    EXPECT_EQ(visible.box(), (PixelRect{c.blockLeft, c.blockTop, c.blockWidth, c.blockHeight}));
    for (auto [toWidth, toHeight] : std::vector<std::pair<int, int>>{{20, 12}, {10, 6}, {13, 7}, {3, 2}}) {
      SCOPED_TRACE(testing::Message() << "block at " << c.blockLeft << "," << c.blockTop << " to " << toWidth
                                      << "x" << toHeight);
      const PixelRect part = PartToKeep(visible.box(), 20, 12, toWidth, toHeight);
      EXPECT_GE(part.left, 0);
      EXPECT_GE(part.top, 0);
      EXPECT_LE(part.left + part.width, toWidth);
      EXPECT_LE(part.top + part.height, toHeight);
      const std::vector<uint8_t> whole = Resample(pixels, 20, 12, toWidth, toHeight);
      for (int y = 0; y < toHeight; ++y)
        for (int x = 0; x < toWidth; ++x) {
          const bool inside =
              x >= part.left && x < part.left + part.width && y >= part.top && y < part.top + part.height;
          if (!inside) {
            EXPECT_EQ(whole[(size_t(y) * size_t(toWidth) + size_t(x)) * 4 + 3], 0) << x << "," << y;
          }
        }
    }
  }
  EXPECT_EQ(PartToKeep({}, 20, 12, 10, 6), (PixelRect{0, 0, 1, 1})) << "nothing shows: a pixel";
  EXPECT_EQ(PartToKeep({7, 3, 4, 5}, 20, 12, 20, 12), (PixelRect{6, 2, 6, 7})) << "a pixel of margin around";
}

}  // namespace
}  // namespace platform
