/*
 * Builds the engine's services, steps them once per frame and takes them down in a fixed order.
 * The new engine becomes current before its services are made, and the destructor restores the
 * previous one last, so nested engines must end in reverse order. RunFrame settles time and clock
 * first, so handlers and scene phases all see the same instant.
 */
#include "engine/Engine.h"

#include <stdexcept>

#include "engine/EventSystem.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"

namespace engine {

namespace {
Engine* current = nullptr;
}

Engine::Engine(EngineOptions options) : random(options.randomSeed), options_(std::move(options)) {
  // Thrown before current changes, so a refused engine leaves the previous one in place.
  if (options_.dataFolder.empty()) throw std::invalid_argument("the engine needs a persistent data folder");
  previous_ = current;
  current = this;
  screen.width = options_.screenWidth;
  screen.height = options_.screenHeight;
  resources_ = std::make_unique<Resources>(*this, options_.assetsFolder);
  for (const auto& folder : options_.moreAssetFolders) resources_->AddFolder(folder);
  application_ = std::make_unique<Application>(options_.dataFolder);
  scene_ = std::make_unique<Scene>(*this, options_.sceneName);
  sceneManager_ = std::make_unique<SceneManager>(*this);
  eventSystem_ = std::make_unique<EventSystem>(*this);
}

Engine::~Engine() {
  sceneManager_->Abandon();  // a scene still loading, built while this engine is current
  scene_.reset();
  retired_.clear();
  resources_.reset();
  // Saved after the scenes are gone, so settings written during their destruction are kept.
  if (store_) store_->Save();
  shared_.Clear();  // while this engine is still the current one, for blocks whose fields reach it
  current = previous_;
}

Engine& Engine::Get() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

Engine* Engine::TryGet() { return current; }

SettingsStore& Engine::store() {
  if (!store_) {
    std::filesystem::path file = std::filesystem::path(application_->persistentDataPath()) / "settings.db";
    store_ = SettingsStore::Open(file, [this](std::string_view line) { log.Write(line); });
    // store_ stays null on failure, so the next call tries to open it again.
    if (!store_) throw std::runtime_error("the settings store cannot be opened in " + file.string());
  }
  return *store_;
}

int Engine::AddFrameStartHandler(std::function<void()> handler) {
  frameStart_.emplace_back(nextHandler_, std::move(handler));
  return nextHandler_++;
}

void Engine::RemoveFrameStartHandler(int id) {
  std::erase_if(frameStart_, [id](auto& entry) { return entry.first == id; });
}

void Engine::ReplaceScene(std::unique_ptr<Scene> next) {
  // The old scene may be running the code that asked for the switch: keep it until the frame ends.
  retired_.push_back(std::move(scene_));
  scene_ = std::move(next);
}

void Engine::RunFrame(float deltaTime) {
  time.unscaledDeltaTime = deltaTime;
  // With timeScale 0.5, a frame of 0.02 s moves game time by 0.01 s.
  time.deltaTime = deltaTime * time.timeScale;
  time.time += time.deltaTime;
  ++time.frameCount;
  clock.AdvanceGameTime(time.time);

  // Handlers may add or remove handlers while they run. One added now waits for the next frame,
  // and one removed now still runs in this one.
  auto handlers = frameStart_;
  for (auto& [id, handler] : handlers) handler();
  sceneManager_->Advance();
  application_->CompleteRequests(time.frameCount);

  // scene_ is read anew for each phase, so after a switch in mid-frame the remaining phases run on
  // the new scene.
  scene_->RunStartPhase();
  eventSystem_->Dispatch();
  scene_->RunUpdatePhase();
  scene_->RunTimedCalls(time.time);
  scene_->RunTimedSequences(time.time);
  if (render) render();
  scene_->RunEndOfFramePhase(time.frameCount);
  scene_->RunDestruction();
  input.EndFrame();
  retired_.clear();
}

}  // namespace engine
