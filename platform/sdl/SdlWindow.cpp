#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/Engine.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/SdlInput.h"

namespace platform {

engine::Color CapturedFrame::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 1};
  size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, rgba[at + 3] / 255.0f};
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
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw SdlError(std::string("SDL_ttf does not start: ") + TTF_GetError());
  }
  subsystemsOpen_ = true;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    engine_.log.Write(std::string("SDL_image has no PNG support: ") + IMG_GetError());

  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    SdlError error = SdlError::Last(window_ ? "SDL cannot draw in the window" : "SDL cannot open a window");
    Close();
    throw error;
  }
  scene_ = std::make_unique<SceneRenderer>(renderer_, engine_.log, options.fontFolder);
  input_ = std::make_unique<SdlInput>();
  SyncScreenSize();
  engine_.render = [this] { scene_->Draw(engine_); };
}

SdlWindow::~SdlWindow() { Close(); }

void SdlWindow::Close() {
  if (scene_) engine_.render = nullptr;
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

void SdlWindow::SyncScreenSize() {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) == 0 && width > 0 && height > 0) {
    engine_.screen.width = width;
    engine_.screen.height = height;
  }
}

void SdlWindow::PollEvents() {
  SyncScreenSize();
  WindowGeometry geometry;
  SDL_GetWindowSize(window_, &geometry.windowWidth, &geometry.windowHeight);
  geometry.pixelWidth = engine_.screen.width;
  geometry.pixelHeight = engine_.screen.height;
  SDL_Event event;
  while (SDL_PollEvent(&event)) input_->Apply(event, engine_.input, engine_.application(), geometry);
  SyncScreenSize();  // the window may have been resized
}

void SdlWindow::Present() { SDL_RenderPresent(renderer_); }

CapturedFrame SdlWindow::Capture() {
  scene_->Draw(engine_);
  CapturedFrame frame;
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return frame;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0)
    return frame;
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
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

}  // namespace platform
