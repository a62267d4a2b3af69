/*
 * Packs pictures into runs of equal pixels and unpacks them again, either whole from memory or row
 * by row from a stream; it also copies pixels between SDL surfaces and RasterImage. Both ways of
 * reading limit the sides to kMaxSide and refuse a run that would pass the picture's end before
 * any of its pixels are written. A pixel changes between file word and memory order on its way in
 * and out.
 */
#include "platform/sdl/RasterArt.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace platform {

namespace {

constexpr std::string_view kMark = "HLPX";
constexpr size_t kHeaderSize = 12;
constexpr uint32_t kMaxSide = 16384;

void PutWord(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

uint32_t WordAt(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  // Goes from the highest byte down to the lowest: 01 02 00 00 reads as 513.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

// The words of the file are little endian; the pixels in memory are RGBA bytes, whatever the machine's order.
uint32_t PixelFromWord(uint32_t word) {
  // The shifts take the bytes in file order and memcpy lays them down in that order, so the result
  // is the same number on a little endian machine and a byte-swapped one on a big endian machine.
  unsigned char rgba[4] = {static_cast<unsigned char>(word), static_cast<unsigned char>(word >> 8),
                           static_cast<unsigned char>(word >> 16), static_cast<unsigned char>(word >> 24)};
  uint32_t pixel;
  std::memcpy(&pixel, rgba, 4);
  return pixel;
}

uint32_t WordFromPixel(uint32_t pixel) {
  unsigned char rgba[4];
  std::memcpy(rgba, &pixel, 4);
  return uint32_t{rgba[0]} | uint32_t{rgba[1]} << 8 | uint32_t{rgba[2]} << 16 | uint32_t{rgba[3]} << 24;
}

}  // namespace

std::string EncodeRasterArt(const RasterImage& image) {
  std::string out(kMark);
  PutWord(out, static_cast<uint32_t>(image.width));
  PutWord(out, static_cast<uint32_t>(image.height));
  // Runs go on across row ends: a 4 x 2 picture of one colour is a single pair with count 8, 20
  // bytes in all with the header.
  for (size_t i = 0; i < image.pixels.size();) {
    size_t run = 1;
    while (i + run < image.pixels.size() && image.pixels[i + run] == image.pixels[i] &&
           run < std::numeric_limits<uint32_t>::max())
      ++run;
    PutWord(out, static_cast<uint32_t>(run));
    PutWord(out, WordFromPixel(image.pixels[i]));
    i += run;
  }
  return out;
}

std::optional<RasterImage> DecodeRasterArt(std::string_view bytes) {
  // The size is checked first, so the words at 4 and 8 exist and the loop below finds only whole
  // pairs.
  if (bytes.size() < kHeaderSize || bytes.substr(0, 4) != kMark || (bytes.size() - kHeaderSize) % 8 != 0)
    return std::nullopt;
  RasterImage image;
  uint32_t width = WordAt(bytes, 4), height = WordAt(bytes, 8);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  const size_t total = size_t{width} * height;
  image.pixels.reserve(total);
  for (size_t at = kHeaderSize; at < bytes.size(); at += 8) {
    uint32_t run = WordAt(bytes, at);
    // Compared with the room left rather than added up, so a huge count cannot overflow, and the
    // pixels never outgrow the reserved space.
    if (run == 0 || run > total - image.pixels.size()) return std::nullopt;
    image.pixels.insert(image.pixels.end(), run, PixelFromWord(WordAt(bytes, at + 4)));
  }
  if (image.pixels.size() != total) return std::nullopt;
  return image;
}

RasterArtReader::RasterArtReader(std::istream& in) : in_(in) {
  char mark[4] = {};
  uint32_t width = 0, height = 0;
  // An early return leaves ok_ false, and NextRow then refuses at its first call.
  if (!in_.read(mark, 4) || std::string_view(mark, 4) != kMark || !ReadWord(width) || !ReadWord(height)) return;
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return;
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  pixelsLeft_ = uint64_t{width} * height;
  ok_ = true;
}

bool RasterArtReader::ReadWord(uint32_t& word) {
  unsigned char bytes[4];
  if (!in_.read(reinterpret_cast<char*>(bytes), 4)) return false;
  word = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
  return true;
}

// A run may span rows, so runLeft_ and runPixel_ carry over between calls: at width 4, a run of 6
// fills the first row and the first 2 pixels of the second. A failure is final, and may leave the
// row partly filled.
bool RasterArtReader::NextRow(uint32_t* row) {
  if (!ok_ || rowsRead_ >= height_) return ok_ = false;
  for (int x = 0; x < width_;) {
    if (runLeft_ == 0) {
      uint32_t word = 0;
      if (!ReadWord(runLeft_) || !ReadWord(word) || runLeft_ == 0 || runLeft_ > pixelsLeft_) return ok_ = false;
      // The whole run is charged when it is read, not as it is drawn, so all the runs together
      // cannot exceed the picture.
      pixelsLeft_ -= runLeft_;
      runPixel_ = PixelFromWord(word);
    }
    const int take = static_cast<int>(std::min<uint64_t>(runLeft_, static_cast<uint64_t>(width_ - x)));
    std::fill(row + x, row + x + take, runPixel_);
    x += take;
    runLeft_ -= static_cast<uint32_t>(take);
  }
  // After the last row nothing may follow.
  if (++rowsRead_ == height_ && in_.peek() != std::char_traits<char>::eof()) return ok_ = false;
  return true;
}

std::optional<RasterImage> RasteriseWithSdlImage(const std::string& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  RasterImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(size_t(rgba->w) * size_t(rgba->h));
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be wider than its pixels, while RasterImage
  // has no padding.
  for (int row = 0; row < rgba->h; ++row)
    std::memcpy(image.pixels.data() + size_t(row) * size_t(rgba->w),
                static_cast<const char*>(rgba->pixels) + size_t(row) * size_t(rgba->pitch), size_t(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

// The image must hold width times height pixels; their number is not checked here.
SDL_Surface* SurfaceOf(const RasterImage& image) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_LockSurface(surface);
  for (int row = 0; row < image.height; ++row)
    std::memcpy(static_cast<char*>(surface->pixels) + size_t(row) * size_t(surface->pitch),
                image.pixels.data() + size_t(row) * size_t(image.width), size_t(image.width) * 4);
  SDL_UnlockSurface(surface);
  return surface;
}

}  // namespace platform
