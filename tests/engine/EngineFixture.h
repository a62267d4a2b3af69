// A fresh engine per test, with a fixed frame time and a private data folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  EngineFixture() {
    dataFolder_ = std::filesystem::temp_directory_path() /
                  ("heartline-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(dataFolder_);
    RestartEngine();
  }
  ~EngineFixture() override {
    engine_.reset();
    std::filesystem::remove_all(dataFolder_);
  }

  // A new engine over the same data folder, the old one gone first: as between two runs of the game.
  void RestartEngine() {
    engine_.reset();
    EngineOptions options;
    options.dataFolder = dataFolder_;
    options.assetsFolder = std::filesystem::path(HEARTLINE_SOURCE_DIR) / "assets";
    engine_ = std::make_unique<Engine>(options);
  }

  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scene(); }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame(kFrame);
  }
  void RunSeconds(double seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    RunFrames(frames);
  }

 private:
  static inline int counter_ = 0;
  std::filesystem::path dataFolder_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine
