/*
 * Replaces the running scene either within one call or over several frames, and both ways end in
 * Activate. A background load lives in loading_, which holds at most one, and moves on one step
 * per Advance: read the file, build roots until the frame's share is reached, resolve references,
 * then switch scenes. Its AsyncOperation is shared with the starter, who reads progress and the
 * outcome there and may hold back the switch. Errors while reading or building reach the log and
 * leave the running scene in place.
 */
#include "engine/SceneManager.h"


#include "engine/Engine.h"
#include "engine/FileBytes.h"
#include "engine/FileContext.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"

namespace engine {

namespace {

// Shares of the 0.9 a load reports before activation: reading and parsing the file, then building its roots.
constexpr float kReadShare = 0.1f;
constexpr float kLoadedProgress = 0.9f;

bool ReadSceneDocument(Engine& engine, const std::string& path, nlohmann::json& document, std::string& error) {
  auto file = engine.resources().FileFor(path, {".json"});
  if (!file) {
    error = "no scene \"" + path + "\" in the assets";
    return false;
  }
  try {
    // A file that cannot be read is parsed as empty text, which is not JSON, so it ends in the
    // same LoadError path as a broken one.
    document = ParseFileJson(ReadWholeFile(*file).value_or(""), path);
  } catch (const LoadError& e) {
    error = e.what();
    return false;
  }
  return true;
}

}  // namespace

// Kept behind a pointer, so moving loading_ into a local leaves the document at the address the
// builder was given.
struct SceneManager::Loading {
  std::string path;
  std::shared_ptr<AsyncOperation> operation;
  bool read = false;
  nlohmann::json document;                    // declared before the builder, which reads it
  std::unique_ptr<SceneFileBuilder> builder;  // null until the file is read, and again once it is built
  std::vector<std::shared_ptr<GameObject>> roots;
  bool built = false;  // every object exists, references set: only the activation is left
};

SceneManager::SceneManager(Engine& engine) : engine_(engine), names_(engine.resources()) {}
SceneManager::~SceneManager() = default;

bool SceneManager::Activate(const std::string& path, std::vector<std::shared_ptr<GameObject>> roots) {
  auto next = std::make_unique<Scene>(engine_, path);
  try {
    // Persistent objects leave the old scene before it is replaced, then are adopted and marked
    // again in the new one.
    auto kept = engine_.scene().TakePersistentObjects();
    engine_.ReplaceScene(std::move(next));
    Scene& scene = engine_.scene();
    for (auto& object : kept) scene.AdoptRoot(object);
    for (auto& object : kept) scene.DontDestroyOnLoad(object.get());
    // Every root is attached before the first is activated, so activation code can already find
    // the other roots.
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
  std::vector<std::shared_ptr<GameObject>> roots;
  // Built first, so a broken file leaves the running scene untouched.
  try {
    if (ReadSceneDocument(engine_, path, document, error)) roots = BuildSceneObjects(engine_, document, path);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!error.empty()) {
    engine_.log.Write("Failed to load scene " + path + ": " + error);
    return false;
  }
  return Activate(path, std::move(roots));
}

// Hands back an operation that is already done, so callers handle a refusal like any failed load.
// loading_ is untouched, and a load under way goes on.
std::shared_ptr<AsyncOperation> SceneManager::Refuse(const std::string& what, const std::string& error) {
  auto operation = std::make_shared<AsyncOperation>();
  operation->error = error;
  operation->isDone = true;
  engine_.log.Write("Failed to load scene " + what + ": " + error);
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& path) {
  if (loading_) return Refuse(path, "the scene " + loading_->path + " is still loading");
  if (!engine_.resources().FileFor(path, {".json"}))
    return Refuse(path, "no scene \"" + path + "\" in the assets");
  loading_ = std::make_unique<Loading>();
  loading_->path = path;
  loading_->operation = std::make_shared<AsyncOperation>();
  return loading_->operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsyncNamed(std::string_view name) {
  std::string error;
  std::optional<std::string> path = names_.PathOf(name, error);
  if (!path) return Refuse(std::string(name), error);
  return LoadSceneAsync(*path);
}

void SceneManager::BuildStep(Loading& load) {
  AsyncOperation& operation = *load.operation;
  if (!load.read) {
    load.read = true;
    std::string error;
    if (!ReadSceneDocument(engine_, load.path, load.document, error)) throw LoadError(error);
    load.builder = std::make_unique<SceneFileBuilder>(engine_, load.document, load.path);
    operation.progress = kLoadedProgress * kReadShare;
    return;
  }
  SceneFileBuilder& builder = *load.builder;
  int objects = 0;
  // The limit is checked before each root, not after: with three roots of 40 objects, the first
  // frame builds two (80 objects) and progress becomes 0.9 * (0.1 + 0.9 * 2/3) = 0.63. A scene
  // without roots skips both checks and goes straight to Finish.
  while (objects < kObjectsPerFrame && builder.rootsBuilt() < builder.rootCount())
    objects += builder.BuildNext();
  if (builder.rootsBuilt() < builder.rootCount()) {
    const float built = static_cast<float>(builder.rootsBuilt()) / static_cast<float>(builder.rootCount());
    operation.progress = kLoadedProgress * (kReadShare + (1 - kReadShare) * built);
    return;
  }
  load.roots = builder.Finish();
  // The builder goes first because it reads from the document; the tree is then freed rather than
  // kept while activation is held back.
  load.builder.reset();
  load.document = nullptr;
  load.built = true;
  operation.progress = kLoadedProgress;
}

void SceneManager::Advance() {
  if (!loading_) return;
  Loading& load = *loading_;
  if (!load.built) {
    try {
      BuildStep(load);
    } catch (const std::exception& e) {
      auto failed = std::move(loading_);
      failed->operation->error = e.what();
      failed->operation->isDone = true;
      engine_.log.Write("Failed to load scene " + failed->path + ": " + e.what());
    }
    // Even when this step finished the build, the switch waits for the next frame: the starter sees 0.9 once.
    return;
  }
  if (!load.operation->allowSceneActivation) return;
  // Emptied before activating, so code run by the activation may start another background load
  // without being refused.
  auto done = std::move(loading_);
  if (Activate(done->path, std::move(done->roots))) {
    done->operation->progress = 1;
  } else {
    done->operation->error = "the scene could not be activated (the log says why)";
  }
  done->operation->isDone = true;
}

void SceneManager::Abandon() { loading_.reset(); }

}  // namespace engine
