// A picture is halved only while it still covers the pixels it is drawn over, and each halving is the average of
// 2 x 2 pixels, so the smaller texture shows what the larger one showed drawn at half its size.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/sdl/PictureHalving.h"

namespace platform {
namespace {

TEST(PictureHalving, HalvesWhileThePictureStillCoversItsDrawnSize) {
  struct Case {
    int width, height;
    float drawnWidth, drawnHeight;
    int halvings;
  };
  for (const Case& c : std::vector<Case>{
           {1080, 1920, 540, 960, 1},      // a background in the half-size window
           {1080, 1920, 540.6f, 960.4f, 1},  // a pixel of rounding allowed
           {1080, 1920, 600, 960, 0},      // drawn wider than half: kept whole
           {1080, 1920, 1080, 1920, 0},
           {1080, 1920, 2160, 3840, 0},    // drawn larger than itself
           {300, 750, 75, 187, 2},
           {1080, 1920, 10, 10, kMaxHalvings},
           {3, 3, 1, 1, 1},                // never below a pixel a side
           {1, 8, 1, 1, 0},
       }) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " drawn " << c.drawnWidth << "x"
                                    << c.drawnHeight);
    EXPECT_EQ(HalvingsToCover(c.width, c.height, c.drawnWidth, c.drawnHeight), c.halvings);
  }
}

uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const uint8_t bytes[4] = {r, g, b, a};
  uint32_t pixel;
  std::memcpy(&pixel, bytes, 4);
  return pixel;
}

std::vector<uint8_t> BytesOf(SDL_Surface* surface) {
  std::vector<uint8_t> bytes;
  for (int row = 0; row < surface->h; ++row) {
    const auto* from = static_cast<const uint8_t*>(surface->pixels) + size_t(row) * size_t(surface->pitch);
    bytes.insert(bytes.end(), from, from + size_t(surface->w) * 4);
  }
  return bytes;
}

TEST(PictureHalving, EachHalvingAveragesTwoByTwoPixels) {
  // 5 x 2 with a row pitch of 6 pixels (the sixth is padding and must not be read).
  const uint32_t pad = Rgba(255, 255, 255, 255);
  const std::vector<uint32_t> pixels = {
      Rgba(0, 0, 0, 0),     Rgba(4, 8, 12, 255), Rgba(100, 0, 0, 255), Rgba(100, 0, 0, 255), Rgba(9, 9, 9, 9), pad,
      Rgba(8, 16, 24, 255), Rgba(0, 0, 0, 255),  Rgba(0, 200, 0, 255), Rgba(0, 200, 0, 255), Rgba(9, 9, 9, 9), pad,
  };
  SDL_Surface* half = HalvedSurface(pixels.data(), 5, 2, 6, 1);
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->w, 2);
  EXPECT_EQ(half->h, 1);
  EXPECT_EQ(BytesOf(half), (std::vector<uint8_t>{3, 6, 9, 191, 50, 100, 0, 255}));
  SDL_FreeSurface(half);

  SDL_Surface* whole = HalvedSurface(pixels.data(), 5, 2, 6, 0);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->w, 5);
  std::vector<uint8_t> expected;
  for (int row = 0; row < 2; ++row)
    for (int x = 0; x < 5; ++x) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(&pixels[size_t(row) * 6 + size_t(x)]);
      expected.insert(expected.end(), bytes, bytes + 4);
    }
  EXPECT_EQ(BytesOf(whole), expected);
  SDL_FreeSurface(whole);
}

TEST(PictureHalving, TwiceHalvedIsTheHalfHalvedAgain) {
  std::vector<uint32_t> pixels(8 * 4);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = Rgba(uint8_t(i * 7), uint8_t(255 - i * 5), uint8_t(i * i), uint8_t(128 + i));
  SDL_Surface* half = HalvedSurface(pixels.data(), 8, 4, 8, 1);
  SDL_Surface* quarter = HalvedSurface(pixels.data(), 8, 4, 8, 2);
  ASSERT_NE(half, nullptr);
  ASSERT_NE(quarter, nullptr);
  std::vector<uint8_t> halfBytes = BytesOf(half);
  std::vector<uint32_t> halfPixels(halfBytes.size() / 4);
  std::memcpy(halfPixels.data(), halfBytes.data(), halfBytes.size());
  SDL_Surface* again = HalvedSurface(halfPixels.data(), half->w, half->h, half->w, 1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(quarter->w, 2);
  EXPECT_EQ(quarter->h, 1);
  EXPECT_EQ(BytesOf(quarter), BytesOf(again));
  SDL_FreeSurface(half);
  SDL_FreeSurface(quarter);
  SDL_FreeSurface(again);
}

}  // namespace
}  // namespace platform
