// The scene layer's costs: a frame of a large scene, activating a passage-sized object, a tap on a chapter's
// screen and finding a passage by name against the chapter's length, timed calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace {

class Spinner : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Spinner>& t) { t.Name("BenchSpinner").Op("Ping", &Spinner::Ping); }
  Spinner() { WantsUpdate(); }
  void Ping() { ++pings; }
  int pings = 0;
  float angle = 0;

 protected:
  void Update() override { angle += engine().time.deltaTime; }
};

class Quiet : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Quiet>& t) { t.Name("BenchQuiet"); }
};

std::unique_ptr<engine::Engine> MakeEngine() {
  engine::EngineOptions options;
  options.dataFolder = std::filesystem::temp_directory_path() / "heartline-bench";
  return std::make_unique<engine::Engine>(options);
}

void BM_FrameOfLargeScene(benchmark::State& state) {
  auto e = MakeEngine();
  const int objects = static_cast<int>(state.range(0));
  engine::GameObject* root = e->scene().CreateObject("Root");
  for (int i = 0; i < objects; ++i) {
    engine::GameObject* o = e->scene().CreateObject("O" + std::to_string(i), root);
    if (i % (objects / 50) == 0)
      o->AddComponent<Spinner>();
    else
      o->AddComponent<Quiet>();
  }
  e->RunFrame(1.0f / 60);
  for (auto _ : state) e->RunFrame(1.0f / 60);
  state.counters["updated"] = static_cast<double>(e->scene().UpdateListSize());
}
BENCHMARK(BM_FrameOfLargeScene)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A passage: an object with a text display, a choice panel of three labelled buttons and a price tag.
engine::GameObject* MakePassage(engine::Scene& scene, engine::GameObject* parent) {
  engine::GameObject* passage = scene.CreateObject("Passage", parent);
  passage->SetActive(false);
  passage->AddComponent<engine::RectTransform>();
  passage->AddComponent<Quiet>();
  for (const char* name : {"Content", "Speaker"}) {
    engine::GameObject* o = scene.CreateObject(name, passage);
    o->AddComponent<engine::RectTransform>();
    o->AddComponent<engine::Text>();
  }
  engine::GameObject* options = scene.CreateObject("Options", passage);
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* button = scene.CreateObject("Option" + std::to_string(i), options);
    button->AddComponent<engine::RectTransform>();
    engine::GameObject* label = scene.CreateObject("Label", button);
    label->AddComponent<engine::Text>();
  }
  return passage;
}

void BM_ActivateAndDeactivatePassage(benchmark::State& state) {
  auto e = MakeEngine();
  engine::GameObject* chapter = e->scene().CreateObject("Chapter");
  engine::GameObject* passage = MakePassage(e->scene(), chapter);
  for (auto _ : state) {
    passage->SetActive(true);
    passage->SetActive(false);
  }
}
BENCHMARK(BM_ActivateAndDeactivatePassage);

// A chapter of N passages on a canvas, one shown, with a picture taking the pointer in every option: a tap
// (press and release, a frame each) goes to the UI. Its cost is to stay the same for 200, 2,000 and 20,000
// passages, since the inactive ones are not looked at; `plain_walk_us` is the walk over every object.
void BM_TapOnChapterScreen(benchmark::State& state) {
  auto e = MakeEngine();
  engine::GameObject* canvas = e->scene().CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* chapter = e->scene().CreateObject("Chapter", canvas);
  chapter->AddComponent<engine::RectTransform>();
  const int passages = static_cast<int>(state.range(0));
  for (int i = 0; i < passages; ++i) {
    engine::GameObject* passage = MakePassage(e->scene(), chapter);
    for (auto& button : passage->FindChild("Options")->children()) button->AddComponent<engine::Image>();
  }
  chapter->Child(static_cast<size_t>(passages / 2))->SetActive(true);
  e->RunFrame(1.0f / 60);
  const engine::Vec2 middle{540, 960};
  for (auto _ : state) {
    e->input.PressPointer(middle);
    e->RunFrame(1.0f / 60);
    e->input.ReleasePointer(middle);
    e->RunFrame(1.0f / 60);
  }
  auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(e->events().RaycastUIVisitingEveryObject(middle));
  state.counters["plain_walk_us"] =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}
BENCHMARK(BM_TapOnChapterScreen)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Finding a passage of a chapter of N by name, as the headless script's paths and a resume point do: the same
// at every length, since the chapter indexes its children's names; `walk_ns` is the walk over the children.
void BM_FindPassageByName(benchmark::State& state) {
  auto e = MakeEngine();
  engine::GameObject* chapter = e->scene().CreateObject("Chapter");
  const int passages = static_cast<int>(state.range(0));
  for (int i = 0; i < passages; ++i) e->scene().CreateObject("c001_p" + std::to_string(i), chapter)->SetActive(false);
  const std::string last = "c001_p" + std::to_string(passages - 1);
  for (auto _ : state) benchmark::DoNotOptimize(chapter->FindChild(last));
  auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(chapter->FindChildByWalk(last));
  state.counters["walk_ns"] =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}
BENCHMARK(BM_FindPassageByName)->Arg(200)->Arg(2000)->Arg(20000);

void BM_ScheduleAndFireTimedCalls(benchmark::State& state) {
  auto e = MakeEngine();
  auto* spinner = e->scene().CreateObject("Timer")->AddComponent<Spinner>();
  const int calls = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < calls; ++i) spinner->Invoke("Ping", 0.0f);
    e->RunFrame(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * calls);
}
BENCHMARK(BM_ScheduleAndFireTimedCalls)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
