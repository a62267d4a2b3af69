/*
 * Checks once, at construction, for SDL's software renderer, and rounds a box's edges to whole
 * pixels.
 */
#include "platform/sdl/PixelSnap.h"

#include <SDL_render.h>

#include <cmath>

namespace platform {

PixelSnap::PixelSnap(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_FRect PixelSnap::ToPixelCentres(SDL_FRect box) {
  const float left = std::ceil(box.x - 0.5f), top = std::ceil(box.y - 0.5f);
  // The size comes from two rounded edges: x 10.5 and width 3 give 10 to 13.
  const float right = std::ceil(box.x + box.w - 0.5f), bottom = std::ceil(box.y + box.h - 0.5f);
  return {left, top, right - left, bottom - top};
}

}  // namespace platform
