// The game on Android: SDL's activity calls SDL_main (SDL.h renames main) once its surface exists.
#include <SDL.h>

#include <exception>
#include <memory>
#include <string>

#include "app/ComponentTypes.h"
#include "app/DefaultScene.h"
#include "app/android/AndroidBridge.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "host/AdManager.h"
#include "host/HostMessagePump.h"
#include "platform/sdl/FrameLoop.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// Builds the engine on the app's internal storage folder, connects its log, links, ads and host
// messages to Android through SDL and the bridge, then plays the first scene until the frame loop
// ends. The engine comes first because the pump, window and audio are all made from it, and as
// locals they are destroyed in reverse order, before it. The main function finds the folder and
// turns a missing one, or a std::exception that gets out, into a log line and status 1.
int PlayGame(const std::string& appFolder) {
  app::RegisterAllComponentTypes();
  engine::EngineOptions options;
  // The activity copies the packaged assets here (the engine reads files, not the APK's assets).
  options.assetsFolder = appFolder + "/assets";
  options.dataFolder = appFolder + "/data";
  engine::Engine engine(options);
  engine.log.SetSink([](std::string_view line) {
    // A string_view need not end in a null character, so its length goes in as the precision,
    // which printf-style formats take as an int.
    SDL_Log("%.*s", static_cast<int>(line.size()), line.data());
  });
  engine.application().urlOpener = [](const std::string& address) { SDL_OpenURL(address.c_str()); };

  std::unique_ptr<host::HostBridge> bridge = app::MakeAndroidBridge();
  host::AdManager::SetBridge(bridge.get());
  host::HostMessagePump pump(engine, *bridge);

  platform::SdlWindowOptions windowOptions;
  windowOptions.fontFolder = appFolder + "/assets/fonts";
  platform::SdlWindow window(engine, windowOptions);
  // Held by pointer so that the game can run without sound: it stays null when the constructor
  // throws SdlError.
  std::unique_ptr<platform::SdlAudio> audio;
  try {
    audio = std::make_unique<platform::SdlAudio>(engine);
  } catch (const platform::SdlError& e) {
    SDL_Log("heartline: no sound (%s)", e.what());
  }

  std::string scene = app::FirstScene(engine);
  int status = 1;
  if (engine.scenes().LoadScene(scene)) {
    platform::RunWindowed(engine, window);
    status = 0;
  } else {
    SDL_Log("heartline: the scene %s could not be loaded", scene.c_str());
  }
  // AdManager was given a raw pointer, so it is cleared before the unique_ptr destroys the bridge
  // on return.
  host::AdManager::SetBridge(nullptr);
  return status;
}

}  // namespace

int main(int, char*[]) {
  const char* appFolder = SDL_AndroidGetInternalStoragePath();
  if (!appFolder) {
    SDL_Log("heartline: no app data folder: %s", SDL_GetError());
    return 1;
  }
  try {
    return PlayGame(appFolder);
  } catch (const std::exception& e) {
    SDL_Log("heartline: %s", e.what());
    return 1;
  }
}
