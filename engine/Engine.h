// The running engine: one scene at a time and the services every component reaches (log, time, input,
// screen, clock, random numbers, resources, the settings store, the application), and the game's shared state
// for the run. Exactly one Engine is current at a time; components reach it through Engine::Get().
//
// Frame order (RunFrame): frame-start handlers (host messages), the background scene load's step, Start
// phase, pointer events, Update, timed calls, timed sequences, render, end-of-frame sequences, destruction.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SharedState.h"
#include "engine/Time.h"

namespace engine {

class Scene;
class SettingsStore;
class AudioBackend;
class EventSystem;
class SceneManager;

struct EngineOptions {
  std::filesystem::path assetsFolder = "assets";
  std::vector<std::filesystem::path> moreAssetFolders;  // searched after assetsFolder, in order
  std::filesystem::path dataFolder;                     // the persistent data folder; required
  int screenWidth = 1080;
  int screenHeight = 1920;
  uint64_t randomSeed = 1;
  std::string sceneName = "Scene";
};

struct Screen {
  int width = 1080;
  int height = 1920;
};

class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;

  // The current engine; throws std::logic_error when none exists.
  static Engine& Get();
  static Engine* TryGet();

  Log log;
  Time time;
  Input input;
  Screen screen;
  LocalClock clock;
  Random random;

  Scene& scene() { return *scene_; }
  Resources& resources() { return *resources_; }
  Application& application() { return *application_; }
  SceneManager& scenes() { return *sceneManager_; }
  EventSystem& events() { return *eventSystem_; }
  // The settings store in the persistent data folder, opened on first use.
  SettingsStore& store();
  AudioBackend* audio() const { return audio_; }
  void SetAudioBackend(AudioBackend* backend) { audio_ = backend; }
  // The game's shared-state block of type Block for this run, made on first use and destroyed with the
  // engine (after the scene): state that outlives scene changes and never outlives the engine.
  template <class Block>
  Block& shared() {
    return shared_.Get<Block>();
  }

  // Runs one frame of `deltaTime` seconds of game time (scaled by time.timeScale).
  void RunFrame(float deltaTime);
  // Called at the start of every frame, before any component; host messages are delivered here.
  int AddFrameStartHandler(std::function<void()> handler);
  void RemoveFrameStartHandler(int id);
  // Called after timed sequences and before end-of-frame sequences: the platform draws here.
  std::function<void()> render;

  // Replaces the scene (keeping objects marked DontDestroyOnLoad); used by SceneManager.
  void ReplaceScene(std::unique_ptr<Scene> next);
  float aspect() const { return screen.height ? static_cast<float>(screen.width) / screen.height : 1.0f; }

 private:
  EngineOptions options_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Application> application_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<SceneManager> sceneManager_;
  std::unique_ptr<EventSystem> eventSystem_;
  std::unique_ptr<SettingsStore> store_;
  SharedState shared_;
  AudioBackend* audio_ = nullptr;
  std::vector<std::pair<int, std::function<void()>>> frameStart_;
  int nextHandler_ = 1;
  std::vector<std::unique_ptr<Scene>> retired_;
  Engine* previous_ = nullptr;
};

}  // namespace engine
