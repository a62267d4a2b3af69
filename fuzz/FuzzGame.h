// What the fuzz targets that run the game share: a broken promise stops the run, and each input gets an engine of
// its own over the shipped assets, with a data folder of its own, so that no input leaves state for the next one.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/SceneFile.h"

namespace fuzz {

inline void Require(bool holds, const char* target, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "%s: %s\n", target, what);
  std::abort();
}

// A folder of this process for the target's files, emptied, and removed when the run ends: in memory when the
// machine has such a folder, as the settings store makes every write durable. One per process.
inline std::filesystem::path ScratchFolder(std::string_view target) {
  static std::filesystem::path folder;
  std::error_code ec;
  const std::filesystem::path shared = "/dev/shm";
  const std::filesystem::path base =
      std::filesystem::is_directory(shared, ec) ? shared : std::filesystem::temp_directory_path();
  folder = base / ("heartline-" + std::string(target) + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  return folder;
}

// A fresh engine over the project's assets (and `moreAssets` after them), with an empty store in `data`.
// Once per process: the game's component types registered and the target's scratch data folder.
struct GameSetup {
  std::filesystem::path data;
  explicit GameSetup(std::string_view target) : data(ScratchFolder(target)) { app::RegisterAllComponentTypes(); }
};

inline std::unique_ptr<engine::Engine> FreshEngine(const std::filesystem::path& data,
                                                   std::vector<std::filesystem::path> moreAssets = {}) {
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  engine::EngineOptions options;
  options.assetsFolder = HEARTLINE_SOURCE_DIR "/assets";
  options.moreAssetFolders = std::move(moreAssets);
  options.dataFolder = data;
  return std::make_unique<engine::Engine>(options);
}

// Starts the shipped main scene in the engine's empty scene, as loading it does; its file is read and parsed once
// per process, which is most of what loading it costs.
inline void StartMainScene(engine::Engine& engine) {
  static const nlohmann::json document = [] {
    std::ifstream in(HEARTLINE_SOURCE_DIR "/assets/Scenes/Main.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return engine::ParseFileJson(text.str(), "Scenes/Main");
  }();
  engine::LoadSceneFile(engine.scene(), document, "Scenes/Main");
}

// The input cut at NUL bytes, at most `count` parts (the last keeps any further NUL bytes).
inline std::vector<std::string_view> SplitAtNul(std::string_view bytes, size_t count) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < count) {
    const size_t end = bytes.find('\0');
    if (end == std::string_view::npos) break;
    parts.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 1);
  }
  parts.push_back(bytes);
  return parts;
}

}  // namespace fuzz
