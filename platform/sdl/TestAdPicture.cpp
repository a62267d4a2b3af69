/*
 * Paints a gradient with a strip along the bottom in memory, scales the logo onto it if it loads,
 * and saves the surface as a PNG.
 */
#include "platform/sdl/TestAdPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace platform {

namespace {
constexpr int kWidth = 600, kHeight = 314;  // 1.91 : 1
}

bool WriteTestAdPicture(const std::filesystem::path& file, const std::filesystem::path& logo, std::string* error) {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (!picture) {
    if (error) *error = SDL_GetError();
    return false;
  }
  for (int y = 0; y < kHeight; ++y) {  // rose at the top to plum at the bottom
    // Runs from 0 in the top row to 255 in the last, hence the divisor kHeight - 1; red, for one,
    // falls from 232 to 112.
    const int t = y * 255 / (kHeight - 1);
    SDL_Rect row{0, y, kWidth, 1};
    SDL_FillRect(picture, &row,
                 SDL_MapRGB(picture->format, static_cast<Uint8>(232 - t * 120 / 255), static_cast<Uint8>(93 - t * 50 / 255),
                            static_cast<Uint8>(117 + t * 20 / 255)));
  }
  SDL_Rect band{0, kHeight - 56, kWidth, 56};
  SDL_FillRect(picture, &band, SDL_MapRGB(picture->format, 255, 183, 3));
  if (SDL_Surface* art = IMG_Load(logo.string().c_str())) {
    SDL_Rect target{60, 20, kWidth - 120, (kWidth - 120) * art->h / std::max(1, art->w)};
    // A logo too tall at 480 wide is fitted by height: 512 by 512 becomes 224 by 224 at x 188 and
    // ends at y 244, above the strip that starts at 258.
    if (target.h > kHeight - 90) {
      target.h = kHeight - 90;
      target.w = target.h * art->w / std::max(1, art->h);
      target.x = (kWidth - target.w) / 2;
    }
    SDL_SetSurfaceBlendMode(art, SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(art, nullptr, picture, &target);
    SDL_FreeSurface(art);
  }
  const int status = IMG_SavePNG(picture, file.string().c_str());
  SDL_FreeSurface(picture);
  if (status != 0) {
    if (error) *error = "cannot write " + file.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace platform
