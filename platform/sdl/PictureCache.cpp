#include "platform/sdl/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/PictureResampling.h"
#include "platform/sdl/RasterArt.h"

namespace platform {

PictureCache::PictureCache(SDL_Renderer* renderer, engine::Log& log) : renderer_(renderer), log_(log) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    maxTextureWidth_ = info.max_texture_width;
    maxTextureHeight_ = info.max_texture_height;
  }
}

PictureCache::~PictureCache() {
  for (auto& [file, kept] : textures_)
    if (kept.texture) SDL_DestroyTexture(kept.texture);
}

PictureCache::Picture PictureCache::Get(const engine::SpriteAsset& sprite, const DrawnSize& drawnSize,
                                        Margins margins) {
  auto it = textures_.find(sprite.file);
  bool grown = false;
  if (it != textures_.end()) {
    Kept& kept = it->second;
    kept.lastDrawn = frame_;
    if (!kept.texture) return {};
    // Drawn larger than its texture holds (the window grew, or a zoom), a pixel of rounding allowed: read again
    // at the larger size. Drawn as a shape, a picture kept without its margins is read again whole.
    const auto drawn = drawnSize(kept.width, kept.height);
    const auto [textureWidth, textureHeight] = TextureSize(kept.width, kept.height, drawn, true);
    const bool wider = drawn.first > static_cast<float>(kept.textureWidth + 1) && textureWidth > kept.textureWidth;
    const bool taller =
        drawn.second > static_cast<float>(kept.textureHeight + 1) && textureHeight > kept.textureHeight;
    const bool trimmed = kept.part != PixelRect{0, 0, kept.textureWidth, kept.textureHeight};
    // Drawn at one size other than its texture's for a while (a zoom or an animation has settled): made again at
    // that size, so that it is drawn without scaling.
    if (drawn != kept.drawn) {
      kept.drawn = drawn;
      kept.drawnSince = frame_;
    }
    const bool settled = frame_ - kept.drawnSince >= kFramesKept &&
                         TextureSize(kept.width, kept.height, drawn, false) !=
                             std::pair{kept.textureWidth, kept.textureHeight};
    if (!wider && !taller && !settled && !(trimmed && margins == Margins::Whole)) return kept.picture();
    grown = wider || taller;
    SDL_DestroyTexture(kept.texture);
    textures_.erase(it);
  }
  Kept kept;
  if (sprite.file.empty())
    log_.Write("Cannot draw the picture " + sprite.path + ": it names no file");
  else if (!(kept = Load(sprite.file, drawnSize, grown, margins)).texture)
    log_.Write("Cannot draw the picture " + sprite.path + " (" + sprite.file + "): " + SDL_GetError());
  kept.lastDrawn = frame_;
  kept.drawn = drawnSize(kept.width, kept.height);
  kept.drawnSince = frame_;
  textures_.emplace(sprite.file, kept);
  return kept.picture();
}

void PictureCache::EndFrame() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.texture && frame_ - it->second.lastDrawn >= kFramesKept) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

namespace {

bool IsRasterArt(const std::string& file) {
  return file.size() > 7 && file.compare(file.size() - 7, 7, ".pixels") == 0;
}

}  // namespace

std::pair<int, int> PictureCache::TextureSize(int width, int height, std::pair<float, float> drawn,
                                              bool cover) const {
  int textureWidth = cover ? SideToCover(width, drawn.first) : SideToDraw(width, drawn.first);
  int textureHeight = cover ? SideToCover(height, drawn.second) : SideToDraw(height, drawn.second);
  // A picture larger than the renderer takes is made smaller rather than lost.
  if (maxTextureWidth_ > 0 && maxTextureHeight_ > 0 &&
      (textureWidth > maxTextureWidth_ || textureHeight > maxTextureHeight_)) {
    double scale = std::min(static_cast<double>(maxTextureWidth_) / textureWidth,
                            static_cast<double>(maxTextureHeight_) / textureHeight);
    textureWidth = std::max(1, static_cast<int>(textureWidth * scale));
    textureHeight = std::max(1, static_cast<int>(textureHeight * scale));
  }
  return {textureWidth, textureHeight};
}

SDL_Texture* PictureCache::Resampled(const Kept& kept, const std::function<bool(uint32_t* row)>& nextRow) {
  const PixelRect& part = kept.part;
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                           software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                           part.width, part.height);
  if (!texture) return nullptr;
  // A software renderer's texture is written in place; another's (a GPU's) is filled from a buffer of its size.
  void* locked = nullptr;
  int pitch = 0;
  std::vector<uint8_t> buffer;
  if (!software_ || SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0) {
    locked = nullptr;
    pitch = part.width * 4;
    buffer.resize(static_cast<size_t>(pitch) * static_cast<size_t>(part.height));
  }
  uint8_t* pixels = locked ? static_cast<uint8_t*>(locked) : buffer.data();
  BoxResampler resampler(kept.width, kept.height, kept.textureWidth, kept.textureHeight, pixels,
                         static_cast<size_t>(pitch), part);
  std::vector<uint32_t> row(static_cast<size_t>(kept.width));
  bool whole = true;
  for (int y = 0; y < kept.height && whole; ++y) {
    whole = nextRow(row.data());
    if (whole) resampler.AddRow(row.data());
  }
  if (locked) SDL_UnlockTexture(texture);
  if (!whole || (!locked && SDL_UpdateTexture(texture, nullptr, buffer.data(), pitch) != 0)) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

PictureCache::Kept PictureCache::Load(const std::string& file, const DrawnSize& drawnSize, bool cover,
                                      Margins margins) {
  Kept kept;
  // The sizes, then (a first pass over the picture) the part that shows.
  auto measure = [&](int width, int height, const std::function<bool(uint32_t* row)>& nextRow) {
    kept.width = width;
    kept.height = height;
    std::tie(kept.textureWidth, kept.textureHeight) = TextureSize(width, height, drawnSize(width, height), cover);
    kept.part = {0, 0, kept.textureWidth, kept.textureHeight};
    if (margins == Margins::Whole) return true;
    VisibleBounds visible(width);
    std::vector<uint32_t> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
      if (!nextRow(row.data())) return false;
      visible.AddRow(row.data());
    }
    // Only wide margins are left out (a figure's layers are mostly transparent): a trimmed texture drawn scaled
    // lands up to half a pixel off at its edges, which a picture with a thin margin would show for little gain.
    const PixelRect part = PartToKeep(visible.box(), width, height, kept.textureWidth, kept.textureHeight);
    if (int64_t{part.width} * part.height * 4 <= int64_t{kept.textureWidth} * kept.textureHeight * 3)
      kept.part = part;
    return true;
  };
  if (IsRasterArt(file)) {
    std::ifstream in(file, std::ios::binary);
    auto reader = std::make_optional<RasterArtReader>(in);
    auto nextRow = [&](uint32_t* row) {
      if (reader->NextRow(row)) return true;
      SDL_SetError("not a whole rasterised picture");
      return false;
    };
    if (!reader->ok()) {
      SDL_SetError("not a whole rasterised picture");
      return {};
    }
    if (!measure(reader->width(), reader->height(), nextRow)) return {};
    if (margins == Margins::Trimmed) {
      in.clear();
      in.seekg(0);
      reader.emplace(in);
    }
    kept.texture = Resampled(kept, nextRow);
  } else {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return {};
    SDL_LockSurface(rgba);
    int y = 0;
    auto nextRow = [&](uint32_t* row) {
      std::memcpy(row, static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y++) * rgba->pitch,
                  static_cast<size_t>(rgba->w) * 4);
      return true;
    };
    measure(rgba->w, rgba->h, nextRow);
    y = 0;
    kept.texture = Resampled(kept, nextRow);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
  }
  if (!kept.texture) return {};
  SDL_SetTextureBlendMode(kept.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(kept.texture, SDL_ScaleModeLinear);
  return kept;
}

}  // namespace platform
