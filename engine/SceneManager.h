// Loading scenes by resource path ("Scenes/Main") or by their name in the scene-name table ("mainScene"), at
// once or in the background with held-back activation: a background load reads and builds the file a part
// per frame, and the new scene replaces the running one at the start of a frame once activation is allowed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneNames.h"

namespace engine {

class Engine;
class GameObject;

// A background load as its starter sees it.
struct AsyncOperation {
  float progress = 0;                // 0.9 once everything but the activation is done; 1 when active
  bool allowSceneActivation = true;  // false holds the loaded scene back at 0.9
  bool isDone = false;               // active, or failed (see error)
  std::string error;                 // why the scene could not be loaded; it is then never activated
};

class SceneManager {
 public:
  // Objects a background load builds per frame, counted by root subtree: a root is never split, so one larger
  // than this takes a frame of its own.
  static constexpr int kObjectsPerFrame = 64;

  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Replaces the running scene now; false (and a log line) when the scene file is missing or broken.
  bool LoadScene(const std::string& path);
  // Starts a background load: the file is read and parsed at the start of the next frame and its objects are
  // built over the frames after. A missing file, or another load under way, ends the operation at once.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& path);
  // The same for a scene of the scene-name table; any other name ends the operation at once with an error.
  std::shared_ptr<AsyncOperation> LoadSceneAsyncNamed(std::string_view name);
  // Called by the engine at the start of each frame: the load under way takes its step.
  void Advance();
  // Drops a load under way with the objects it built (the engine's teardown).
  void Abandon();
  const std::string& activeScenePath() const { return active_; }
  bool loading() const { return loading_ != nullptr; }

 private:
  struct Loading;
  bool Activate(const std::string& path, std::vector<std::shared_ptr<GameObject>> roots);
  std::shared_ptr<AsyncOperation> Refuse(const std::string& what, const std::string& error);
  void BuildStep(Loading& load);

  Engine& engine_;
  SceneNames names_;
  std::string active_;
  std::unique_ptr<Loading> loading_;
};

}  // namespace engine
