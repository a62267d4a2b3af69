#include "platform/sdl/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "platform/sdl/RasterArt.h"

namespace platform {

PictureCache::PictureCache(SDL_Renderer* renderer, engine::Log& log) : renderer_(renderer), log_(log) {}

PictureCache::~PictureCache() {
  for (auto& [file, kept] : textures_)
    if (kept.texture) SDL_DestroyTexture(kept.texture);
}

SDL_Texture* PictureCache::Get(const engine::SpriteAsset& sprite) {
  if (auto it = textures_.find(sprite.file); it != textures_.end()) {
    it->second.lastDrawn = frame_;
    return it->second.texture;
  }
  SDL_Texture* texture = nullptr;
  if (sprite.file.empty())
    log_.Write("Cannot draw the picture " + sprite.path + ": it names no file");
  else if (!(texture = Load(sprite.file)))
    log_.Write("Cannot draw the picture " + sprite.path + " (" + sprite.file + "): " + SDL_GetError());
  textures_.emplace(sprite.file, Kept{texture, frame_});
  return texture;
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

SDL_Surface* LoadRasterArt(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  auto image = DecodeRasterArt(bytes.str());
  if (!image) {
    SDL_SetError("not a whole rasterised picture");
    return nullptr;
  }
  return SurfaceOf(*image);
}

}  // namespace

SDL_Texture* PictureCache::Load(const std::string& file) {
  SDL_Surface* surface = IsRasterArt(file) ? LoadRasterArt(file) : IMG_Load(file.c_str());
  if (!surface) return nullptr;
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
    if (!surface) return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace platform
