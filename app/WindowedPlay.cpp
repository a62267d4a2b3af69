/*
 * Runs the game in a desktop window, either in real time or driven by a script through the same
 * frames as a headless run. RunWindowed builds the window first, then the sound, the link opener
 * and, when the host bridge is the desktop one, the part that shows the host's windows. With a
 * script it adds commands for screenshots, mouse events and pixel checks, and ties the script's
 * frames to the window's event polling and drawing. Failures come back as exit statuses with a
 * message on standard error.
 */
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/DesktopHostWindow.h"
#include "app/HeadlessScript.h"
#include "app/PlayCommand.h"
#include "engine/Engine.h"
#include "host/AdManager.h"
#include "host/DesktopHostBridge.h"
#include "platform/sdl/FrameLoop.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/UrlOpener.h"

namespace app {

namespace {

// `used` must cover the whole text, so "640px" is refused although it starts with a number. `what`
// names the argument in the message, which all failures share, from letters to a value above
// 65535.
int PixelArgument(const std::string& text, const char* what) {
  try {
    size_t used = 0;
    int value = std::stoi(text, &used);
    if (used == text.size() && value >= 0 && value <= 65535) return value;
  } catch (const std::exception&) {
  }
  throw std::invalid_argument(std::string("expected ") + what + " in pixels, got \"" + text + "\"");
}

// "RRGGBB" in hexadecimal.
engine::Color ColorArgument(const std::string& text) {
  // Length and digits are checked first, which rules out a sign or a 0x prefix and means
  // std::stoul below cannot fail.
  if (text.size() == 6 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
    const unsigned long rgb = std::stoul(text, nullptr, 16);
    // Each pair of digits is shifted down, masked to 0 to 255 and scaled to 0 to 1: FF8000 gives
    // 1, about 0.502 and 0. Alpha is fixed at 1.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1};
  }
  throw std::invalid_argument("expected a colour as RRGGBB, got \"" + text + "\"");
}

double PercentArgument(const std::string& text) {
  try {
    size_t used = 0;
    double value = std::stod(text, &used);
    // The comparisons also refuse "nan", which std::stod accepts but which is neither at least 0
    // nor at most 100.
    if (used == text.size() && value >= 0 && value <= 100) return value;
  } catch (const std::exception&) {
  }
  throw std::invalid_argument("expected a percentage from 0 to 100, got \"" + text + "\"");
}

// Commands that only a window has: screenshots, the mouse at pixels of the window (rows from the top, as in
// the screenshots) and checks of what the window shows.
void AddWindowCommands(platform::SdlWindow& window) {
  // The commands hold the window by reference and are registered with HeadlessScript as a class,
  // not with one script, so they must not be run once the window is gone.
  HeadlessScript::AddCommand("screenshot", "screenshot FILE.png",
                             [&window](HeadlessScript& script, const std::vector<std::string>& args) {
                               if (args.size() != 1) throw std::invalid_argument("screenshot takes a file name");
                               std::string error;
                               if (!window.SaveScreenshot(args[0], &error)) throw std::invalid_argument(error);
                               script.Print("screenshot " + args[0]);
                             });
  const std::pair<const char*, platform::PointerPhase> mouse[] = {{"mouse-move", platform::PointerPhase::Move},
                                                                  {"mouse-down", platform::PointerPhase::Press},
                                                                  {"mouse-up", platform::PointerPhase::Release}};
  // One handler serves all three commands. It takes its own copy of `phase`, since the table is
  // local and ends with this function.
  for (const auto& [name, phase] : mouse)
    HeadlessScript::AddCommand(name, std::string(name) + " X Y",
                               [&window, phase](HeadlessScript& script, const std::vector<std::string>& args) {
                                 if (args.size() != 2) throw std::invalid_argument("give the pixel as X Y");
                                 window.PushMouse(phase, PixelArgument(args[0], "X"), PixelArgument(args[1], "Y"));
                                 // A frame follows the event at once, so the next line of the
                                 // script already finds the game's reaction to it.
                                 script.Frames(1);
                               });
  HeadlessScript::AddCommand(
      "expect-pixels", "expect-pixels LEFT TOP WIDTH HEIGHT RRGGBB MIN% [MAX%]",
      [&window](HeadlessScript& script, const std::vector<std::string>& args) {
        if (args.size() != 6 && args.size() != 7) throw std::invalid_argument("wrong number of arguments");
        const int left = PixelArgument(args[0], "LEFT"), top = PixelArgument(args[1], "TOP");
        const int width = PixelArgument(args[2], "WIDTH"), height = PixelArgument(args[3], "HEIGHT");
        const engine::Color color = ColorArgument(args[4]);
        const double least = PercentArgument(args[5]);
        const double most = args.size() == 7 ? PercentArgument(args[6]) : 100;
        // ShareNear gives a fraction, and the limits are percentages: 0.25 becomes 25.
        const double share = window.Capture().ShareNear(left, top, width, height, color) * 100;
        const std::string what = "pixels " + args[0] + " " + args[1] + " " + args[2] + " " + args[3] + " near " +
                                 args[4] + ": " + std::to_string(static_cast<int>(share)) + "%";
        // The exact share is compared, while the message shows it cut to a whole number: 49.9
        // fails a minimum of 50 and is printed as 49%. Both limits are inclusive. A failed check
        // is a runtime_error, unlike the invalid_argument of a badly written command.
        if (share < least || share > most)
          throw std::runtime_error(what + ", expected " + args[5] + "% to " + (args.size() == 7 ? args[6] : "100") + "%");
        script.Print(what);
      });
}

constexpr const char* kHowWithoutDisplay =
    "without a display run `heartline play --headless --script FILE`, or the window under Xvfb: "
    "`xvfb-run -a heartline play`";


// The icon comes from the same assets folder that RunPlay chooses. The error_code form of exists
// does not throw on an unreadable folder, and a missing icon gives an empty path.
std::filesystem::path IconFile(const PlayOptions& options) {
  const std::filesystem::path assets = options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
  std::error_code ec;
  if (std::filesystem::exists(assets / "UI" / "Icon.svg", ec)) return assets / "UI" / "Icon.svg";
  return {};
}

}  // namespace

// SDL would fall back on a video driver that draws nowhere the player can see; an explicit SDL_VIDEODRIVER is
// taken as meant.
bool RefuseWithoutDisplay() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  // One non-empty variable is enough. A variable set to nothing counts as unset, so DISPLAY= alone
  // still leads to the refusal.
  if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER")) return false;
  std::cerr << "heartline: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): " << kHowWithoutDisplay << '\n';
  return true;
}

int RunWindowed(engine::Engine& engine, const PlayOptions& options) {
#ifdef __GLIBC__
  // Pictures pass through buffers of megabytes while they load. Mapped on their own, they go back to the system
  // when freed; otherwise the C library raises its threshold after the first and keeps their pages in the heap
  // (about 15 MiB more at the end of a chapter).
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  try {
    // A phone-shaped window at half the reference size unless --screen asks otherwise.
    int width = options.width, height = options.height;
    if (width == 1080 && height == 1920) {
      width = 540;
      height = 960;
    }
    platform::SdlWindowOptions windowOptions;
    windowOptions.width = width;
    windowOptions.height = height;
    windowOptions.icon = IconFile(options);
    windowOptions.renderer = platform::AskedRendererChoice(options.renderer);
    platform::SdlWindow window(engine, windowOptions);
    std::unique_ptr<platform::SdlAudio> audio;
    // Sound has its own try: without an audio device the game still opens and plays, and `audio`
    // stays null. Were the error left to the outer handler, it would be reported as a missing
    // window.
    try {
      audio = std::make_unique<platform::SdlAudio>(engine);
    } catch (const platform::SdlError& e) {
      std::cerr << "heartline: no sound (" << e.what() << ")\n";
    }
    platform::InstallUrlOpener(engine);
    // Stays empty unless the bridge is the desktop one, since the cast gives null for the others.
    // Being declared after the window, it is destroyed before it.
    std::optional<DesktopHostWindow> desktopHost;
    if (auto* desktop = dynamic_cast<host::DesktopHostBridge*>(host::AdManager::bridge()))
      desktopHost.emplace(engine, window, *desktop);
    if (!options.script.empty()) {
      // A script in a window: the same fixed frames as a headless run, drawn and shown, with the window's
      // own commands.
      AddWindowCommands(window);
      auto print = [](const std::string& line) { std::cout << line << '\n'; };
      HeadlessScript script(engine, *host::AdManager::bridge(), print);
      // These hooks tie the script's frames to the window: events are polled before a frame, so
      // pushed mouse events can reach it, and the picture is shown after it.
      script.beforeFrame = [&window] { window.PollEvents(); };
      script.afterFrame = [&window] { window.Present(); };
      // A scripted run ends here, so options.seconds and options.screenshot have no effect on it;
      // a script takes its pictures with the screenshot command.
      return script.RunFile(options.script);
    }
    platform::RunWindowed(engine, window, options.seconds);
    // Taken after the loop has returned but while the window still exists. A picture that cannot
    // be saved gives status 1, apart from the 2 of a window that could not be had.
    if (!options.screenshot.empty()) {
      std::string error;
      if (!window.SaveScreenshot(options.screenshot, &error)) {
        std::cerr << "heartline: " << error << '\n';
        return 1;
      }
    }
    return 0;
  } catch (const platform::SdlError& e) {
    // SDL errors from anywhere in the block arrive here, apart from those of opening the sound,
    // which are dealt with above.
    std::cerr << "heartline: no window (" << e.what() << "): " << kHowWithoutDisplay << '\n';
    return 2;
  }
}

}  // namespace app
