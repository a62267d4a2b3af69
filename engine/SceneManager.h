// Loading scenes by resource path ("Scenes/Main"), at once or asynchronously with progress and held-back
// activation: the new scene replaces the running one only once activation is allowed.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;

struct AsyncOperation {
  float progress = 0;                // 0.9 while loaded and held back, 1 when done
  bool allowSceneActivation = true;  // false holds the loaded scene back
  bool isDone = false;
  std::string error;                 // set when the scene could not be loaded
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}
  // Replaces the running scene now; false (and a log line) when the scene file is missing or broken.
  bool LoadScene(const std::string& path);
  // Reads the scene file now and switches at the start of a later frame, once allowSceneActivation is set.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& path);
  // Called by the engine at the start of each frame.
  void Advance();
  const std::string& activeScenePath() const { return active_; }

 private:
  bool Switch(const std::string& path, const nlohmann::json& document);
  Engine& engine_;
  std::string active_;
  std::string pendingPath_;
  nlohmann::json pendingDocument_;
  std::shared_ptr<AsyncOperation> pending_;
  int framesLoading_ = 0;
};

}  // namespace engine
