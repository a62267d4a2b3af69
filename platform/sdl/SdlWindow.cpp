/*
 * Owns the SDL window and renderer and drives them around the engine's frame. PollEvents fits the
 * game's box to the window and forwards events, the engine then calls RenderStep through
 * `engine_.render`, and Present shows the result. RenderStep skips drawing when the signature
 * matches the last one, unless `exposed_` asks for a redraw; `drawn_` carries that decision to
 * Present. SyncScreenSize computes the box that drawing and pointer conversion use. Capture draws
 * outside this cycle.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "platform/sdl/DrawSignature.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/SdlInput.h"

namespace platform {

engine::Color CapturedFrame::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 1};
  // Row 2, column 3 of a frame 10 wide starts at (2 * 10 + 3) * 4 = 92.
  size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, rgba[at + 3] / 255.0f};
}

double CapturedFrame::ShareNear(int left, int top, int boxWidth, int boxHeight, engine::Color color,
                                float tolerance) const {
  // A box with left -5 and width 10 keeps columns 0 to 4, and the share is taken of the pixels
  // kept, not of the whole box asked for. Alpha is not compared.
  const int x0 = std::max(0, left), y0 = std::max(0, top);
  const int x1 = std::min(width, left + boxWidth), y1 = std::min(height, top + boxHeight);
  if (x1 <= x0 || y1 <= y0) return 0;
  size_t near = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      engine::Color c = At(x, y);
      if (std::abs(c.r - color.r) <= tolerance && std::abs(c.g - color.g) <= tolerance &&
          std::abs(c.b - color.b) <= tolerance)
        ++near;
    }
  return static_cast<double>(near) / (static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0));
}

SdlWindow::SdlWindow(engine::Engine& engine, SdlWindowOptions options) : engine_(engine) {
  if (options.width <= 0 || options.height <= 0)
    throw SdlError("a window needs a positive size, not " + std::to_string(options.width) + "x" +
                   std::to_string(options.height));
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Android: deliver the back key instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw SdlError::Last("SDL video does not start");
  if (TTF_Init() != 0) {
    // `subsystemsOpen_` is still false and a throwing constructor runs no destructor, so the
    // subsystems are closed here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw SdlError(std::string("SDL_ttf does not start: ") + TTF_GetError());
  }
  subsystemsOpen_ = true;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    engine_.log.Write(std::string("SDL_image has no PNG support: ") + IMG_GetError());

  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) {
    if (ResolveRendererChoice(options.renderer, ProbeGraphics()) == RendererChoice::Accelerated)
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
      // Otherwise SDL backs the software renderer's window surface with a GL texture: GL after all.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!renderer_) {
    // Built before Close, whose SDL calls could replace the error text.
    SdlError error = SdlError::Last(window_ ? "SDL cannot draw in the window" : "SDL cannot open a window");
    Close();
    throw error;
  }
  aspect_ = static_cast<float>(options.width) / static_cast<float>(options.height);
  if (!options.icon.empty()) {
    if (SDL_Surface* icon = IMG_Load(options.icon.string().c_str())) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    } else {
      engine_.log.Write("The window's icon " + options.icon.string() + " cannot be read: " + IMG_GetError());
    }
  }
  scene_ = std::make_unique<SceneRenderer>(renderer_, engine_.log, options.fontFolder);
  hostOverlay_ = std::make_unique<HostOverlay>(renderer_, scene_->texts());
  input_ = std::make_unique<SdlInput>();
  // Needs `scene_` for its viewport, and gives the engine a screen size before the first frame.
  SyncScreenSize();
  engine_.render = [this] { RenderStep(); };
}

void SdlWindow::SetInputFilter(InputFilter filter) { input_->SetFilter(std::move(filter)); }

void SdlWindow::DrawAll() {
  scene_->Draw(engine_);
  if (!overlay_) return;
  HostOverlayView view = overlay_();
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // Clip and viewport persist in the renderer. The banner lies below the game's box, so it is
  // drawn with the whole window as viewport; the overlay's screen then measures from the box's
  // corner.
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (bannerPixels_ > 0) {
    SDL_RenderSetViewport(renderer_, nullptr);
    hostOverlay_->DrawBanner(0, static_cast<float>(height - bannerPixels_), static_cast<float>(width),
                             static_cast<float>(bannerPixels_));
  }
  const SDL_Rect game{gameLeft_, gameTop_, engine_.screen.width, engine_.screen.height};
  SDL_RenderSetViewport(renderer_, &game);
  hostOverlay_->DrawScreen(view, engine_.screen.width, engine_.screen.height);
}

void SdlWindow::RenderStep() {
  uint64_t signature = DrawSignature(engine_);
  // With the scene unchanged, a changed overlay signature changes the result: multiplying by an
  // odd number and XOR are both one-to-one.
  if (overlay_) signature ^= overlay_().Signature() * 0x9E3779B97F4A7C15ull;
  // `exposed_` starts true, so the first frame is drawn whatever its signature.
  if (!exposed_ && signature == lastSignature_) {
    drawn_ = false;
    return;
  }
  DrawAll();
  lastSignature_ = signature;
  exposed_ = false;
  drawn_ = true;
}

void SdlWindow::SetShake(engine::Vec2 offset) {
  if (offset == shake_) return;
  // Home is read only when a shake starts; read midway it would include the offset and the window
  // would drift. From (100, 50), offset {4.4, 0} puts x at 104, {-3, 0} at 97 and {0, 0} back at
  // 100.
  if (shake_ == engine::Vec2{}) SDL_GetWindowPosition(window_, &homeX_, &homeY_);
  shake_ = offset;
  SDL_SetWindowPosition(window_, homeX_ + static_cast<int>(std::lround(offset.x)),
                        homeY_ + static_cast<int>(std::lround(offset.y)));
}

void SdlWindow::PushMouse(PointerPhase phase, int x, int y) {
  const WindowGeometry g = geometry();
  // Events carry window units, which differ from drawable pixels on high-density screens.
  const int unitX = g.pixelWidth > 0 ? x * g.windowWidth / g.pixelWidth : x;
  const int unitY = g.pixelHeight > 0 ? y * g.windowHeight / g.pixelHeight : y;
  // Zeroed, so `which` is not SDL_TOUCH_MOUSEID and SdlInput::Apply accepts the event as a real
  // mouse's.
  SDL_Event event{};
  if (phase == PointerPhase::Move) {
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(window_);
    event.motion.state = input_->pressed() ? SDL_BUTTON_LMASK : 0;
    event.motion.x = unitX;
    event.motion.y = unitY;
  } else {
    event.type = phase == PointerPhase::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(window_);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = phase == PointerPhase::Press ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = unitX;
    event.button.y = unitY;
  }
  SDL_PushEvent(&event);
}

WindowGeometry SdlWindow::geometry() const {
  WindowGeometry g;
  SDL_GetWindowSize(window_, &g.windowWidth, &g.windowHeight);
  SDL_GetRendererOutputSize(renderer_, &g.pixelWidth, &g.pixelHeight);
  g.gameLeft = gameLeft_;
  g.gameTop = gameTop_;
  g.gameWidth = engine_.screen.width;
  g.gameHeight = engine_.screen.height;
  return g;
}

SdlWindow::~SdlWindow() { Close(); }

void SdlWindow::Close() {
  // The hook is installed after `scene_`; when construction failed earlier, `engine_.render` is
  // left as it was.
  if (scene_) engine_.render = nullptr;
  // Goes before the scene, whose text renderer it was given.
  hostOverlay_.reset();
  scene_.reset();  // its textures belong to the renderer
  input_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  if (subsystemsOpen_) {
    IMG_Quit();
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    subsystemsOpen_ = false;
  }
}

// The game keeps its shape: the largest box of it that fits the window, centred, in whole pixels.
// A banner takes a strip at the bottom and the game stands above it.
void SdlWindow::SyncScreenSize() {
  int width = 0, height = 0;
  // A failed query or an empty window keeps the previous box, which also avoids dividing by zero
  // below.
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return;
  const HostOverlayView view = overlay_ ? overlay_() : HostOverlayView{};
  // The banner's height is a share of the window's, at most half. A 1000 x 960 window with 0.1
  // gives 96 pixels and leaves 864.
  const int banner = static_cast<int>(std::lround(static_cast<float>(height) * view.bannerHeight));
  bannerPixels_ = view.banner ? std::clamp(banner, 0, height / 2) : 0;
  const int fullHeight = height;
  height -= bannerPixels_;
  int boxWidth = width, boxHeight = height;
  const float windowAspect = static_cast<float>(width) / static_cast<float>(height);
  // Too wide gets bars at the sides, too tall above and below. With aspect 540 / 960 = 0.5625, a
  // 1000 x 864 area gives a box 864 * 0.5625 = 486 pixels wide, starting at (1000 - 486) / 2 =
  // 257.
  if (windowAspect > aspect_)
    boxWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * aspect_)));
  else
    boxHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) / aspect_)));
  // At that aspect a 541 x 960 window computes a box 540 wide; the spare column goes to the game.
  if (std::abs(boxWidth - width) <= 1 && std::abs(boxHeight - height) <= 1) {  // rounding, not a bar
    boxWidth = width;
    boxHeight = height;
  }
  gameLeft_ = (width - boxWidth) / 2;
  gameTop_ = (height - boxHeight) / 2;
  // Measured against the full height, so a banner forces a real viewport; width 0 would let the
  // scene cover its strip.
  const bool whole = boxWidth == width && boxHeight == fullHeight;
  scene_->SetViewport(gameLeft_, gameTop_, whole ? 0 : boxWidth, boxHeight);
  if (engine_.screen.width != boxWidth || engine_.screen.height != boxHeight) exposed_ = true;
  engine_.screen.width = boxWidth;
  engine_.screen.height = boxHeight;
}

void SdlWindow::PollEvents() {
  SyncScreenSize();
  // One geometry serves the whole batch, even if a resize is among the events.
  const WindowGeometry frame = geometry();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_WINDOWEVENT) {
      const auto what = event.window.event;
      // After these the window's contents may be lost or its size changed, so an equal signature
      // must not skip the next draw.
      if (what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SHOWN || what == SDL_WINDOWEVENT_RESTORED ||
          what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_MAXIMIZED)
        exposed_ = true;
    }
    input_->Apply(event, engine_.input, engine_.application(), frame);
  }
  SyncScreenSize();  // the window may have been resized
}

void SdlWindow::Present() {
  if (drawn_) SDL_RenderPresent(renderer_);
}

CapturedFrame SdlWindow::Capture() {
  // Leaves `drawn_`, `exposed_` and `lastSignature_` alone, so the render step's bookkeeping stays
  // as it was.
  DrawAll();
  CapturedFrame frame;
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return frame;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  SDL_RenderSetViewport(renderer_, nullptr);  // a read is measured from the viewport: the whole window, bars too
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0)
    return frame;
  // Set after the read succeeds: a width of 0 tells SaveScreenshot there is no picture.
  frame.width = width;
  frame.height = height;
  frame.rgba = std::move(pixels);
  return frame;
}

bool SdlWindow::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& reason) {
    if (error) *error = "cannot save the screenshot " + file.string() + ": " + reason;
    return false;
  };
  CapturedFrame frame = Capture();
  if (frame.width == 0) return fail(SDL_GetError());
  // The surface borrows the pixels of `frame`, which must outlive it; freeing the surface does not
  // free them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(frame.rgba.data(), frame.width, frame.height, 32,
                                                            frame.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return fail(SDL_GetError());
  int status = IMG_SavePNG(surface, file.string().c_str());
  SDL_FreeSurface(surface);
  if (status != 0) return fail(IMG_GetError());
  return true;
}

int SdlWindow::pixelWidth() const {
  int width = 0;
  SDL_GetRendererOutputSize(renderer_, &width, nullptr);
  return width;
}

int SdlWindow::pixelHeight() const {
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, nullptr, &height);
  return height;
}

std::string SdlWindow::rendererName() const {
  // A std::string cannot be built from null, so a missing name falls back to an empty one.
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

}  // namespace platform
