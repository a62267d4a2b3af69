/*
 * Paints the host's banner and full-window screens from plain filled boxes and centred text, back
 * to front, so later calls cover earlier ones. DrawBanner and DrawScreen work out their layout as
 * fractions of the size they are given and pass it to Fill, which snaps and blends a box, and
 * Label, which hands a line to the text renderer. Nothing is remembered between draws: the view
 * carries all that changes, and its signature condenses that into one number for comparing views.
 */
#include "platform/sdl/HostOverlay.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/Text.h"
#include "platform/sdl/TextRenderer.h"

namespace platform {

namespace {

// The old hash is shifted into the new value, so the order of calls matters: the same two numbers
// mixed the other way round generally give another result.
uint64_t Mix(uint64_t hash, uint64_t value) {
  hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
  return hash;
}

// Copies the float's exact representation instead of converting it, so fractions such as 0.25 and
// 0.5 do not both collapse to 0.
uint64_t Bits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

engine::Color FromRgb(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, 1};
}

}  // namespace

uint64_t HostOverlayView::Signature() const {
  uint64_t hash = Mix(banner ? 1 : 2, static_cast<uint64_t>(screen));
  // Progress and seconds count only while a screen is up, so leftover values do not change the
  // signature of a view that shows none. Progress goes in as whole thousandths: 0.5004 and 0.5009
  // both give 500.
  if (screen != Screen::None) {
    // The progress bar moves by whole pixels at most a thousand times over the screen's length.
    hash = Mix(hash, static_cast<uint64_t>(std::clamp(progress, 0.0f, 1.0f) * 1000));
    // The seconds are printed on the screen, so a new value must change the signature even if the
    // progress step has not.
    hash = Mix(hash, static_cast<uint64_t>(secondsLeft));
  }
  for (float f : {bannerHeight, skipControl.x, skipControl.y, skipControl.width, skipControl.height})
    hash = Mix(hash, Bits(f));
  return hash;
}

void HostOverlay::Fill(float x, float y, float width, float height, uint32_t rgb, uint8_t alpha) {
  // Blend mode and colour are state of the shared renderer, so they are set before every box;
  // without blending, the translucent strips would come out solid.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, alpha);
  const SDL_FRect box = snap_({x, y, width, height});
  SDL_RenderFillRectF(renderer_, &box);
}

void HostOverlay::Label(const char* text, float x, float y, float width, float height, float pixelSize,
                        uint32_t rgb, bool bold) {
  engine::Text label;
  label.text = text;
  // The size is cut to whole pixels and kept at 1 or more, so a very small window never asks for a
  // font of size 0.
  label.fontSize = std::max(1, static_cast<int>(pixelSize));
  label.bold = bold;
  label.color = FromRgb(rgb);
  label.alignment = engine::Text::kMiddleCenter;
  texts_.Draw(label, {x, y, width, height}, 1);
}

void HostOverlay::DrawBanner(float x, float y, float width, float height) {
  using namespace overlay_colors;
  Fill(x, y, width, height, kBanner);
  // A lighter line along the top edge: 2 pixels for a banner 72 high, and still 1 when it is lower
  // than 36.
  Fill(x, y, width, std::max(1.0f, height / 36), 0xFFFFFF, 160);
  Fill(x + height * 0.2f, y + height * 0.3f, height * 0.55f, height * 0.4f, kProgress);
  // Uses the same box as the fill before it, which centres the text in the badge. Change both
  // together.
  Label("Ad", x + height * 0.2f, y + height * 0.3f, height * 0.55f, height * 0.4f, height * 0.28f, 0x1F1F1F, true);
  Label("Test banner advertisement", x, y, width, height, height * 0.32f, 0xFFFFFF, false);
}

void HostOverlay::DrawScreen(const HostOverlayView& view, int width, int height) {
  if (view.screen == HostOverlayView::Screen::None) return;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // A box given in fractions with y from the bottom, in pixels from the top.
  auto box = [&](engine::Rect r) {
    // For example, y 0.9 and height 0.08 in a box 1000 pixels high give a top edge at (1 - 0.9 -
    // 0.08) * 1000 = 20.
    return SDL_FRect{r.x * w, (1 - r.y - r.height) * h, r.width * w, r.height * h};
  };
  using namespace overlay_colors;
  const bool video = view.screen == HostOverlayView::Screen::RewardVideo;
  Fill(0, 0, w, h, video ? kVideo : kInterstitial);
  const float unit = h / 100;  // a hundredth of the height, so the screen looks the same at any size
  const std::string left = std::to_string(view.secondsLeft) + " s";
  if (video) {
    // The "video": a picture frame whose bars move as it plays.
    const float frameX = w * 0.08f, frameY = h * 0.3f, frameW = w * 0.84f, frameH = h * 0.3f;
    Fill(frameX, frameY, frameW, frameH, 0x23344A);
    for (int i = 0; i < 5; ++i) {
      // Each bar crosses the frame three times over the video, a fifth of a crossing ahead of the
      // one above. At progress 0.5 bar 3 has 1.5 + 0.6 = 2.1, and dropping the whole part leaves
      // 0.1.
      float phase = view.progress * 3 + static_cast<float>(i) * 0.2f;
      phase -= static_cast<float>(static_cast<int>(phase));
      // The phase stays below 1, so the left edge stays below 0.9 of the frame and a bar 0.1 wide
      // does not run out of it.
      Fill(frameX + frameW * phase * 0.9f, frameY + frameH * (0.15f + 0.14f * static_cast<float>(i)), frameW * 0.1f,
           frameH * 0.1f, i % 2 ? 0xE76F51 : 0x2A9D8F);
    }
    Label("Reward video", 0, h * 0.16f, w, unit * 8, unit * 4.5f, 0xFFFFFF, true);
    Label("Watch to the end for your reward", 0, h * 0.64f, w, unit * 5, unit * 2.4f, 0xDDDDDD, false);
    Label(left.c_str(), 0, h * 0.7f, w, unit * 5, unit * 2.6f, 0xFFFFFF, false);
    SDL_FRect skip = box(view.skipControl);
    Fill(skip.x, skip.y, skip.w, skip.h, kSkip);
    Label("Skip \xE2\x9C\x95", skip.x, skip.y, skip.w, skip.h, skip.h * 0.42f, 0x101010, true);
  } else {
    Fill(w * 0.1f, h * 0.25f, w * 0.8f, h * 0.42f, 0xFFFFFF, 40);
    Label("Test advertisement", 0, h * 0.33f, w, unit * 8, unit * 4.2f, 0xFFFFFF, true);
    Label("This is where a phone shows a full-screen ad", 0, h * 0.43f, w, unit * 5, unit * 2.2f, 0xEEEEEE,
          false);
    const std::string closes = "Closes in " + left + " \xC2\xB7 tap to close";
    Label(closes.c_str(), 0, h * 0.55f, w, unit * 5, unit * 2.4f, 0xFFFFFF, false);
  }
  // How far it has run.
  Fill(0, h - unit * 1.2f, w, unit * 1.2f, 0x000000, 120);
  // Clamped so that progress outside 0 to 1 cannot give a negative width or one beyond the window.
  Fill(0, h - unit * 1.2f, w * std::clamp(view.progress, 0.0f, 1.0f), unit * 1.2f, kProgress);
}

}  // namespace platform
