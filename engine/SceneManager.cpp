#include "engine/SceneManager.h"

#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/FileContext.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"

namespace engine {

namespace {
bool ReadSceneDocument(Engine& engine, const std::string& path, nlohmann::json& document, std::string& error) {
  auto file = engine.resources().FileFor(path, {".json"});
  if (!file) {
    error = "no scene \"" + path + "\" in the assets";
    return false;
  }
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  try {
    document = ParseFileJson(std::move(text).str(), path);
  } catch (const LoadError& e) {
    error = e.what();
    return false;
  }
  return true;
}
}  // namespace

bool SceneManager::Switch(const std::string& path, const nlohmann::json& document) {
  auto next = std::make_unique<Scene>(engine_, path);
  try {
    // Build first, so a broken file leaves the running scene untouched.
    auto roots = BuildSceneObjects(engine_, document, path);
    auto kept = engine_.scene().TakePersistentObjects();
    engine_.ReplaceScene(std::move(next));
    Scene& scene = engine_.scene();
    for (auto& object : kept) scene.AdoptRoot(object);
    for (auto& object : kept) scene.DontDestroyOnLoad(object.get());
    for (auto& root : roots) scene.AttachRoot(root);
    for (auto& root : roots) scene.ActivateRoot(*root);
  } catch (const std::exception& e) {
    engine_.log.Write("Failed to load scene " + path + ": " + e.what());
    return false;
  }
  active_ = path;
  return true;
}

bool SceneManager::LoadScene(const std::string& path) {
  nlohmann::json document;
  std::string error;
  if (!ReadSceneDocument(engine_, path, document, error)) {
    engine_.log.Write("Failed to load scene " + path + ": " + error);
    return false;
  }
  return Switch(path, document);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& path) {
  auto operation = std::make_shared<AsyncOperation>();
  std::string error;
  if (!ReadSceneDocument(engine_, path, pendingDocument_, error)) {
    operation->error = error;
    operation->isDone = true;
    engine_.log.Write("Failed to load scene " + path + ": " + error);
    return operation;
  }
  pendingPath_ = path;
  pending_ = operation;
  framesLoading_ = 0;
  return operation;
}

void SceneManager::Advance() {
  if (!pending_) return;
  // Loading shows progress over a few frames, then waits at 0.9 until activation is allowed.
  constexpr int kLoadingFrames = 9;
  if (framesLoading_ < kLoadingFrames) {
    ++framesLoading_;
    pending_->progress = 0.9f * static_cast<float>(framesLoading_) / kLoadingFrames;
    return;
  }
  if (!pending_->allowSceneActivation) return;
  auto operation = std::move(pending_);
  pending_ = nullptr;
  if (!Switch(pendingPath_, pendingDocument_)) operation->error = "the scene could not be built";
  operation->progress = 1;
  operation->isDone = true;
  pendingDocument_ = nullptr;
}

}  // namespace engine
