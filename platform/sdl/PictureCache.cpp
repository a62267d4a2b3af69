#include "platform/sdl/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "engine/Log.h"
#include "platform/sdl/PictureHalving.h"
#include "platform/sdl/RasterArt.h"

namespace platform {

PictureCache::PictureCache(SDL_Renderer* renderer, engine::Log& log) : renderer_(renderer), log_(log) {}

PictureCache::~PictureCache() {
  for (auto& [file, kept] : textures_)
    if (kept.texture) SDL_DestroyTexture(kept.texture);
}

PictureCache::Picture PictureCache::Get(const engine::SpriteAsset& sprite, const DrawnSize& drawnSize) {
  auto it = textures_.find(sprite.file);
  if (it != textures_.end()) {
    Kept& kept = it->second;
    kept.lastDrawn = frame_;
    if (!kept.texture) return {};
    auto [drawnWidth, drawnHeight] = drawnSize(kept.width, kept.height);
    if (HalvingsToCover(kept.width, kept.height, drawnWidth, drawnHeight) >= kept.halvings)
      return {kept.texture, kept.width, kept.height};
    // Drawn larger than its texture holds (the window grew, or a zoom): read again at the larger size.
    SDL_DestroyTexture(kept.texture);
    textures_.erase(it);
  }
  Kept kept;
  if (sprite.file.empty())
    log_.Write("Cannot draw the picture " + sprite.path + ": it names no file");
  else if (!(kept = Load(sprite.file, drawnSize)).texture)
    log_.Write("Cannot draw the picture " + sprite.path + " (" + sprite.file + "): " + SDL_GetError());
  kept.lastDrawn = frame_;
  textures_.emplace(sprite.file, kept);
  return {kept.texture, kept.width, kept.height};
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

std::optional<RasterImage> ReadRasterArt(const std::string& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  std::string bytes;
  if (in) {
    bytes.resize(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  auto image = in ? DecodeRasterArt(bytes) : std::nullopt;
  if (!image) SDL_SetError("not a whole rasterised picture");
  return image;
}

// The picture's pixels, halved `halvings` times, as one RGBA surface; each copy before it freed at once.
SDL_Surface* HalvedPicture(const std::string& file, int& width, int& height, const PictureCache::DrawnSize& drawnSize,
                           int& halvings) {
  if (IsRasterArt(file)) {
    std::optional<RasterImage> image = ReadRasterArt(file);
    if (!image) return nullptr;
    width = image->width;
    height = image->height;
    auto [drawnWidth, drawnHeight] = drawnSize(width, height);
    halvings = HalvingsToCover(width, height, drawnWidth, drawnHeight);
    return HalvedSurface(image->pixels.data(), width, height, width, halvings);
  }
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return nullptr;
  width = loaded->w;
  height = loaded->h;
  auto [drawnWidth, drawnHeight] = drawnSize(width, height);
  halvings = HalvingsToCover(width, height, drawnWidth, drawnHeight);
  if (halvings == 0) return loaded;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return nullptr;
  SDL_LockSurface(rgba);
  SDL_Surface* halved =
      HalvedSurface(static_cast<const uint32_t*>(rgba->pixels), width, height, rgba->pitch / 4, halvings);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return halved;
}

}  // namespace

PictureCache::Kept PictureCache::Load(const std::string& file, const DrawnSize& drawnSize) {
  Kept kept;
  SDL_Surface* surface = HalvedPicture(file, kept.width, kept.height, drawnSize, kept.halvings);
  if (!surface) return {};
  // A picture larger than the renderer takes is scaled down rather than lost.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
      info.max_texture_height > 0 &&
      (surface->w > info.max_texture_width || surface->h > info.max_texture_height)) {
    double scale = std::min(static_cast<double>(info.max_texture_width) / surface->w,
                            static_cast<double>(info.max_texture_height) / surface->h);
    int width = std::max(1, static_cast<int>(surface->w * scale));
    int height = std::max(1, static_cast<int>(surface->h * scale));
    SDL_Surface* smaller = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (smaller) {
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
      SDL_BlitScaled(surface, nullptr, smaller, nullptr);
    }
    SDL_FreeSurface(surface);
    surface = smaller;
    if (!surface) return {};
  }
  kept.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!kept.texture) return {};
  SDL_SetTextureBlendMode(kept.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(kept.texture, SDL_ScaleModeLinear);
  return kept;
}

}  // namespace platform
