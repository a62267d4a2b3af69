// A private folder of assets and data for tests that need real files: written by the test, removed
// afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"

namespace engine {

class TempAssets {
 public:
  explicit TempAssets(const std::string& name)
      : folder_(std::filesystem::temp_directory_path() /
                ("heartline-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
  }
  ~TempAssets() { std::filesystem::remove_all(folder_); }
  TempAssets(const TempAssets&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  // `relative` starts at the folder: "assets/BGS/CAFE.png", "data/en/CHAPTER1.txt".
  void Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path file = folder_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // Engine options with "assets" as the assets folder and "data" as the persistent data folder.
  EngineOptions Options() const {
    EngineOptions options;
    options.assetsFolder = folder_ / "assets";
    options.dataFolder = folder_ / "data";
    return options;
  }
  // The start of a PNG file: enough for the picture's size to be read.
  static std::string Png(int width, int height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (int v : {width, height})
      for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((v >> shift) & 0xff);
    return bytes;
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace engine
