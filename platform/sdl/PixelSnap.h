// Where a box of fractional pixels lands in the window. A GPU fills the pixels whose centres the box covers; SDL's
// software renderer instead cuts the box's corner and its size to whole pixels each on its own, which loses up to a
// pixel at the right and bottom edges and moves texts left. Snapped boxes give it the pixels a GPU would fill.
#pragma once

#include <SDL_rect.h>

struct SDL_Renderer;

namespace platform {

class PixelSnap {
 public:
  // Snaps for SDL's software renderer only; a GPU's boxes are left as they are.
  explicit PixelSnap(SDL_Renderer* renderer);
  SDL_FRect operator()(SDL_FRect box) const { return software_ ? ToPixelCentres(box) : box; }
  // The box of whole pixels whose centres `box` covers, the left and top edges included.
  static SDL_FRect ToPixelCentres(SDL_FRect box);

 private:
  bool software_ = false;
};

}  // namespace platform
