#include <iostream>
#include <memory>

#include "app/HeadlessScript.h"
#include "host/AdManager.h"

#include "app/PlayCommand.h"
#include "engine/Engine.h"
#include "platform/sdl/FrameLoop.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/UrlOpener.h"

namespace app {

int RunWindowed(engine::Engine& engine, const PlayOptions& options) {
  try {
    // A phone-shaped window at half the reference size unless --screen asks otherwise.
    int width = options.width, height = options.height;
    if (width == 1080 && height == 1920) {
      width = 540;
      height = 960;
    }
    platform::SdlWindow window(engine, {width, height});
    std::unique_ptr<platform::SdlAudio> audio;
    try {
      audio = std::make_unique<platform::SdlAudio>(engine);
    } catch (const platform::SdlError& e) {
      std::cerr << "heartline: no sound (" << e.what() << ")\n";
    }
    platform::InstallUrlOpener(engine);
    if (!options.script.empty()) {
      // A script in a window: the same fixed frames as a headless run, drawn, with screenshots on request.
      HeadlessScript::AddCommand("screenshot", "screenshot FILE.png",
                                 [&window](HeadlessScript& script, const std::vector<std::string>& args) {
                                   if (args.size() != 1) throw std::invalid_argument("screenshot takes a file name");
                                   std::string error;
                                   if (!window.SaveScreenshot(args[0], &error)) throw std::invalid_argument(error);
                                   script.Print("screenshot " + args[0]);
                                 });
      auto print = [](const std::string& line) { std::cout << line << '\n'; };
      HeadlessScript script(engine, *host::AdManager::bridge(), print);
      return script.RunFile(options.script);
    }
    platform::RunWindowed(engine, window, options.seconds);
    if (!options.screenshot.empty()) {
      std::string error;
      if (!window.SaveScreenshot(options.screenshot, &error)) {
        std::cerr << "heartline: " << error << '\n';
        return 1;
      }
    }
    return 0;
  } catch (const platform::SdlError& e) {
    std::cerr << "heartline: no window: " << e.what() << "\n(run `heartline play --headless` without a display)\n";
    return 2;
  }
}

}  // namespace app
