// What the desktop's stand-in host shows with the game: a banner strip below it, a full-window interstitial or
// a reward video with its skip control over it. The host decides what is shown and where its controls are;
// this only draws it.
#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "platform/sdl/PixelSnap.h"

struct SDL_Renderer;

namespace platform {

class TextRenderer;

struct HostOverlayView {
  enum class Screen { None, Interstitial, RewardVideo };
  bool banner = false;
  Screen screen = Screen::None;
  float progress = 0;  // 0 to 1 of the full-window screen
  int secondsLeft = 0;
  float bannerHeight = 0;  // a fraction of the window's height, below the game
  engine::Rect skipControl;  // fractions of the game's box, y from the bottom

  // Equal views draw the same pixels.
  uint64_t Signature() const;
};

// The overlay's colours, for the checks of screenshots.
namespace overlay_colors {
inline constexpr uint32_t kBanner = 0x1F3A5F, kInterstitial = 0x5A2A7A, kVideo = 0x0E1620, kSkip = 0xF2F2F2,
                          kProgress = 0xFFB703;
}

class HostOverlay {
 public:
  HostOverlay(SDL_Renderer* renderer, TextRenderer& texts) : renderer_(renderer), snap_(renderer), texts_(texts) {}
  // The banner in its strip of the window (pixels from the top-left of the current viewport).
  void DrawBanner(float x, float y, float width, float height);
  // A full-window screen over what the scene drew, in a game box of width x height pixels (the current
  // viewport); nothing when the view shows none.
  void DrawScreen(const HostOverlayView& view, int width, int height);

 private:
  void Fill(float x, float y, float width, float height, uint32_t rgb, uint8_t alpha = 255);
  void Label(const char* text, float x, float y, float width, float height, float pixelSize, uint32_t rgb,
             bool bold);

  SDL_Renderer* renderer_;
  PixelSnap snap_;
  TextRenderer& texts_;
};

}  // namespace platform
