// `heartline play`: the game in a window, or headless and driven by a script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

struct PlayOptions {
  bool headless = false;
  std::string script;  // file, or "-" for standard input; headless only
  std::string dataDir;
  std::string assetsDir;
  std::vector<std::string> moreAssets;  // searched after assetsDir (e.g. a folder of imported chapters)
  std::string scene;   // resource path of the first scene
  int width = 1080, height = 1920;
  std::string host;  // desktop | none | record; empty: desktop in a window, none headless
  uint64_t seed = 1;
  double seconds = 0;  // windowed: quit after this many seconds (0: run until closed)
  std::string screenshot;  // windowed: save the last frame as this PNG
  std::string renderer;    // windowed: auto | accelerated | software; empty: $HEARTLINE_RENDERER, else auto
};

int RunPlay(const PlayOptions& options);
// The windowed loop of the desktop build (real time, until the window closes).
int RunWindowed(engine::Engine& engine, const PlayOptions& options);
// Without a display to open a window on: says so, with how to run headless or under Xvfb, and returns true.
bool RefuseWithoutDisplay();

// The data folder used when none is given: $XDG_DATA_HOME/heartline or ~/.local/share/heartline.
std::string DefaultDataDir();
std::string DefaultAssetsDir();
// Where the build puts the chapter assets it imports from the story documents.
std::string GeneratedAssetsDir();

}  // namespace app
