// A picture kept at the size the window draws it. A texture is first made at the pixels its picture is drawn over
// (never larger than the picture, nor smaller than an eighth of it), so that it is drawn without scaling. One drawn
// larger later is read again at the smallest of a ladder of sizes (the picture's own, then a quarter octave
// smaller each step) that covers the larger size: at most a fifth larger than drawn, so a picture that grows on
// screen is read again only every fifth larger. The pixels are an area (box) average of the picture's: each
// texture pixel is the mean of what it covers, which is what the screen shows of the picture at that size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Quarter octaves a side may be made smaller: down to an eighth of the picture's own side.
constexpr int kMostLadderSteps = 12;

// The side of `side` pixels `steps` quarter octaves smaller (at least 1 pixel; whole halvings are exact).
int SideAtStep(int side, int steps);
// The side a texture is first made at for a `side` drawn over `drawn` pixels: that many, rounded, within the ladder's
// smallest side and `side`.
int SideToDraw(int side, float drawn);
// The smallest side of the ladder that covers `drawn` screen pixels, a pixel of rounding allowed; the picture's
// own side when it is drawn at that size or larger.
int SideToCover(int side, float drawn);

// A box of pixels: the picture's, or a texture's.
struct PixelRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The box of a picture's pixels that show (alpha above 0), given its rows top to bottom.
class VisibleBounds {
 public:
  explicit VisibleBounds(int width) : width_(width) {}
  void AddRow(const uint32_t* row);
  // Empty (no width) when nothing shows.
  PixelRect box() const;

 private:
  int width_, rows_ = 0;
  int left_ = -1, right_ = -1, top_ = -1, bottom_ = -1;  // inclusive, -1 before anything shows
};

// The part of a `textureWidth` x `textureHeight` texture of a `width` x `height` picture that holds its `visible`
// pixels, with a pixel of transparency around them for filtering; at least a pixel.
PixelRect PartToKeep(PixelRect visible, int width, int height, int textureWidth, int textureHeight);

// Resamples RGBA rows of `fromWidth` x `fromHeight` pixels to `toWidth` x `toHeight` (each at most the picture's)
// as they come, top to bottom, so the whole picture is never held at its own size. Weights are whole numbers:
// the result is exact, and an exact halving is the rounded mean of 2 x 2 pixels.
class BoxResampler {
 public:
  // The result's `part` (all of it by default) is written to `to`, rows `toPitch` bytes apart.
  BoxResampler(int fromWidth, int fromHeight, int toWidth, int toHeight, uint8_t* to, size_t toPitch,
               PixelRect part = {});
  // The next of the `fromHeight` rows, `fromWidth` RGBA pixels.
  void AddRow(const uint32_t* row);

 private:
  struct ColumnShare {
    int to = 0;            // the texture column the picture's column falls in
    uint32_t first = 0;    // its share of that column
    uint32_t second = 0;   // its share of the next column, where it straddles two
  };
  void EmitRow(int row);

  int fromWidth_, fromHeight_, toWidth_, toHeight_;
  uint8_t* to_;
  size_t toPitch_;
  PixelRect part_;
  int rowsIn_ = 0;
  std::vector<ColumnShare> columns_;
  std::vector<uint32_t> line_;      // the row in hand, resampled across
  std::vector<uint64_t> current_;   // the texture row being summed
};

}  // namespace platform
