/*
 * Turns the options of a play run into a live engine: it settles the folders and the host, refuses
 * runs that cannot work, loads the first scene and hands over to a script or to the window loop,
 * whose result becomes the exit status. RunPlay owns the engine and the host bridge for the whole
 * run, while AdManager is given a bare pointer to that bridge, set before the scene loads and
 * taken back before RunPlay returns. The state providers are registered before the engine is
 * built.
 */
#include "app/PlayCommand.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/ComponentTypes.h"
#include "app/DefaultScene.h"
#include "app/HeadlessScript.h"
#include "app/LanguageState.h"
#include "app/StoryState.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "host/AdManager.h"
#include "host/DesktopHostBridge.h"
#include "host/HostMessagePump.h"
#include "host/PrintingBridge.h"
#include "platform/sdl/TestAdPicture.h"

namespace app {

// A variable that is set but empty counts as unset. With neither variable the folder is relative,
// so it depends on where the program was started.
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/heartline";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/heartline";
  return ".heartline-data";
}

std::string DefaultAssetsDir() {
  if (const char* env = std::getenv("HEARTLINE_ASSETS"); env && *env) return env;
  return std::string(HEARTLINE_SOURCE_DIR) + "/assets";
}

std::string GeneratedAssetsDir() {
  if (const char* env = std::getenv("HEARTLINE_GENERATED_ASSETS"); env && *env) return env;
  return HEARTLINE_GENERATED_ASSETS;
}

namespace {

int RunHeadless(engine::Engine& engine, host::HostBridge& bridge, const PlayOptions& options) {
  // The script's own lines are flushed, so a reader sees each as it is printed; log lines wait for the next.
  auto print = [](const std::string& line) { std::cout << line << '\n' << std::flush; };
  HeadlessScript script(engine, bridge, print);
  if (options.script.empty()) {
    // With no script, sixty frames run before the report, so it shows the scene after its start
    // and not as it was just loaded.
    script.Execute("frames 60");
    script.Execute("state");
    return 0;
  }
  return script.RunFile(options.script);
}

std::unique_ptr<host::HostBridge> MakeDesktopHost(engine::Engine& engine, const std::filesystem::path& assets) {
  host::DesktopHostOptions options;
  options.analyticsFile = std::filesystem::path(engine.application().persistentDataPath()) / "analytics.jsonl";
  // The logo's path is captured by value: the callback moves into the bridge with the options and
  // outlives this function's `assets` reference.
  options.writeNativeAdPicture = [logo = assets / "UI" / "Logo.svg"](const std::filesystem::path& file,
                                                                      std::string* error) {
    return platform::WriteTestAdPicture(file, logo, error);
  };
  return std::make_unique<host::DesktopHostBridge>(engine, std::move(options));
}

}  // namespace

int RunPlay(const PlayOptions& options) {
  const std::string hostKind = options.host.empty() ? (options.headless ? "none" : "desktop") : options.host;
  if (!options.headless && RefuseWithoutDisplay()) return 2;
  // Headless output is written in the C library's usual blocks, not a write per log line (a reader on a pipe
  // still gets it as it goes); exit, the script's own lines and anything written to standard error (tied to
  // it) flush it.
  if (options.headless) std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
  if (hostKind == "desktop" && options.headless) {
    std::cerr << "heartline play: --host desktop shows its advertisements in a window; headless runs take "
                 "--host none or record\n";
    return 2;
  }
  RegisterAllComponentTypes();
  // The initialiser of a static runs once per process, so a second RunPlay does not add the
  // provider again, which would print its lines twice.
  static bool storyState = (AddStoryStateProvider(), true);
  (void)storyState;
  // Added after the story's provider, so its lines follow the story's in the report.
  static bool languageState = (AddLanguageStateProvider(), true);
  (void)languageState;
  engine::EngineOptions engineOptions;
  engineOptions.assetsFolder = options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
  for (const std::string& folder : options.moreAssets) engineOptions.moreAssetFolders.push_back(folder);
  // The generated chapters join only when the default assets are used, and come after the folders
  // of moreAssets. A caller who names assetsDir has to list them in moreAssets to get them.
  if (options.assetsDir.empty()) engineOptions.moreAssetFolders.push_back(GeneratedAssetsDir());
  engineOptions.dataFolder = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  engineOptions.screenWidth = options.width;
  engineOptions.screenHeight = options.height;
  engineOptions.randomSeed = options.seed;
  engine::Engine engine(engineOptions);
  engine.log.SetSink([](std::string_view line) { std::cout << line << '\n'; });

  std::unique_ptr<host::HostBridge> bridge;
  // Any kind other than record or desktop, not just none, ends at the bridge of no host.
  if (hostKind == "record")
    bridge = std::make_unique<host::PrintingBridge>(
        [](const std::string& call) { std::cout << HeadlessScript::kPrefix << "host " << call << '\n'; });
  else if (hostKind == "desktop")
    bridge = MakeDesktopHost(engine, engineOptions.assetsFolder);
  else
    bridge = std::make_unique<host::NoHostBridge>();
  host::AdManager::SetBridge(bridge.get());
  host::HostMessagePump pump(engine, *bridge);

  if (options.headless) {
    // Headless runs are the same every time: a fixed clock and time zone unless the script changes them.
    int64_t start = 0;
    engine::ParseIsoTicks("2026-01-01T12:00:00", start);
    engine.clock.SetUtc(start, 0);
    engine.clock.SetFixedOffset(0);
  }
  std::string scene = FirstScene(engine, options.scene);
  if (!engine.scenes().LoadScene(scene)) {
    std::cerr << "heartline: the scene " << scene << " could not be loaded (see the log above)\n";
    // The bridge is destroyed on return, so AdManager has to let go of it on this path as well as
    // on the normal one.
    host::AdManager::SetBridge(nullptr);
    return 1;
  }
  int status = options.headless ? RunHeadless(engine, *bridge, options) : RunWindowed(engine, options);
  host::AdManager::SetBridge(nullptr);
  return status;
}

}  // namespace app
