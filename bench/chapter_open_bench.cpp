// Opening a chapter of 2,000 passages as the game does it: the asset read from the disk cache
// (`Resources::LoadPrefab`, its passages left to be built when first needed), the playable copy
// (`Scene::Instantiate`, what `StartChapter` makes) and its first passage built. Its yardstick is a bare simdjson
// parse of the asset's bytes, printed in the same run; the open is to stay within 3 of those. The steps are
// timed one by one as well, with what the passages cost when built: each as it is first shown, or all at load.
//
//   chapter_open_bench [--assets=DIR] [benchmark flags]
//
// The chapter is made once per run: `storygen` document 1 of 2000 passages, seed 7, imported with the import
// scene of the assets folder (--assets, else $HEARTLINE_ASSETS, else the project's assets) into a temporary
// folder.

#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/AssetsOption.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "host/HostComponents.h"
#include "story/ChapterScript.h"
#include "story/JsonParserScript.h"
#include "story/RefScript.h"
#include "story/StoryComponents.h"
#include "story/StoryImport.h"
#include "tools/StoryGenerator.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPassages = 2000;
constexpr const char* kAssetPath = "Chapters/local_en/enChapter1";

std::string assetsFolder;

struct Chapter {
  fs::path folder;
  std::string bytes;  // the asset as stored
  std::string error;

  Chapter() {
    std::string name = (fs::temp_directory_path() / "heartline-open-bench-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) {
      error = "mkdtemp failed";
      return;
    }
    folder = name;
    fs::create_directories(folder / "data" / "en");
    std::ofstream(folder / "data" / "en" / "CHAPTER1.txt", std::ios::binary)
        << storygen::GenerateStoryDocument(1, {kPassages, 7});
    engine::EngineOptions options;
    options.assetsFolder = assetsFolder;
    options.dataFolder = folder / "home";
    engine::Engine engine(options);
    if (!engine.scenes().LoadScene("Scenes/Import")) {
      error = "the import scene could not be loaded from " + assetsFolder;
      return;
    }
    auto* importer = engine.scene().FindComponent<story::JsonParserScript>(true);
    auto* stage = engine.scene().FindComponent<story::RefScript>(true);
    if (!importer || !stage) {
      error = "the import scene has no importer or no stage director";
      return;
    }
    story::StoryImport import(story::TemplatesOf(*importer), story::NamesOf(*stage), engine.resources());
    auto result = import.ImportFile((folder / "data").string(), "en", 1, (folder / "assets").string());
    if (!result.made) {
      error = result.line;
      return;
    }
    std::ifstream in(folder / "assets" / (std::string(kAssetPath) + ".json"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    bytes = std::move(text).str();
  }
  ~Chapter() {
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(folder, ec);
  }
};

const Chapter& TheChapter() {
  static const Chapter chapter = [] {
    engine::RegisterEngineComponents();
    host::RegisterHostComponents();
    story::RegisterGameComponents();
    return Chapter();
  }();
  return chapter;
}

// An engine whose resources find the chapter, as the game's with the imported assets.
std::unique_ptr<engine::Engine> GameEngine(const Chapter& chapter) {
  engine::EngineOptions options;
  options.assetsFolder = assetsFolder;
  options.dataFolder = chapter.folder / "home";
  auto engine = std::make_unique<engine::Engine>(options);
  engine->resources().AddFolder(chapter.folder / "assets");
  return engine;
}

bool Ready(benchmark::State& state, const Chapter& chapter) {
  if (!chapter.error.empty()) state.SkipWithError(chapter.error.c_str());
  return chapter.error.empty();
}

void BM_SimdjsonParseOfAsset(benchmark::State& state) {
  const Chapter& chapter = TheChapter();
  if (!Ready(state, chapter)) return;
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(chapter.bytes).get(root)) {
      state.SkipWithError("simdjson could not parse the asset");
      return;
    }
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(chapter.bytes.size()));
}
BENCHMARK(BM_SimdjsonParseOfAsset)->Unit(benchmark::kMillisecond)->UseRealTime();

// The asset read, the playable copy made and its first passage built. The asset and the copy of the run before
// are destroyed untimed: the game keeps a chapter's asset once read, so an open never frees one.
void BM_OpenChapter(benchmark::State& state) {
  const Chapter& chapter = TheChapter();
  if (!Ready(state, chapter)) return;
  auto engine = GameEngine(chapter);
  for (auto _ : state) {
    state.PauseTiming();
    engine->resources().ForgetPrefab(kAssetPath);
    state.ResumeTiming();
    engine::GameObject* asset = engine->resources().LoadPrefab(kAssetPath);
    if (!asset) {
      state.SkipWithError("the chapter asset did not load");
      return;
    }
    engine::GameObject* copy = engine->scene().Instantiate(*asset);
    auto* script = copy->GetComponent<story::ChapterScript>();
    if (!script || !script->firstPassage) {
      state.SkipWithError("the chapter has no first passage");
      return;
    }
    script->firstPassage->EnsureBuilt();
    state.PauseTiming();
    engine->scene().DestroyImmediate(copy);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(chapter.bytes.size()));
}
BENCHMARK(BM_OpenChapter)->Unit(benchmark::kMillisecond)->UseRealTime();

// The steps one by one: the asset read and built, the copy. Beside them the plain reader, which parses the
// asset into a document first and builds the objects from that (the fast reader's oracle in the tests).
void BM_PlainReaderDocumentParse(benchmark::State& state) {
  const Chapter& chapter = TheChapter();
  if (!Ready(state, chapter)) return;
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseFileJson(chapter.bytes, kAssetPath));
}
BENCHMARK(BM_PlainReaderDocumentParse)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadAsset(benchmark::State& state) {
  const Chapter& chapter = TheChapter();
  if (!Ready(state, chapter)) return;
  auto engine = GameEngine(chapter);
  for (auto _ : state) {
    state.PauseTiming();
    engine->resources().ForgetPrefab(kAssetPath);
    state.ResumeTiming();
    benchmark::DoNotOptimize(engine->resources().LoadPrefab(kAssetPath));
  }
}
BENCHMARK(BM_LoadAsset)->Unit(benchmark::kMillisecond)->UseRealTime();

// The asset with every passage built as it is read: what an open cost before passages waited.
void BM_LoadAssetWhole(benchmark::State& state) {
  const Chapter& chapter = TheChapter();
  if (!Ready(state, chapter)) return;
  auto engine = GameEngine(chapter);
  for (auto _ : state) {
    std::shared_ptr<engine::GameObject> asset = engine::LoadPrefabText(*engine, chapter.bytes, kAssetPath);
    state.PauseTiming();
    asset.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadAssetWhole)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadAssetWithPlainReader(benchmark::State& state) {
  const Chapter& chapter = TheChapter();
  if (!Ready(state, chapter)) return;
  auto engine = GameEngine(chapter);
  for (auto _ : state) {
    std::shared_ptr<engine::GameObject> asset =
        engine::LoadPrefabFile(*engine, engine::ParseFileJson(chapter.bytes, kAssetPath), kAssetPath);
    state.PauseTiming();
    asset.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadAssetWithPlainReader)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlayableCopy(benchmark::State& state) {
  const Chapter& chapter = TheChapter();
  if (!Ready(state, chapter)) return;
  auto engine = GameEngine(chapter);
  engine::GameObject* asset = engine->resources().LoadPrefab(kAssetPath);
  for (auto _ : state) {
    engine::GameObject* copy = engine->scene().Instantiate(*asset);
    state.PauseTiming();
    engine->scene().DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlayableCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every passage of the playable copy built, as a player who saw them all would have them built one by one:
// per passage, what a line's step now pays the first time it is shown.
void BM_BuildEveryPassageOfTheCopy(benchmark::State& state) {
  const Chapter& chapter = TheChapter();
  if (!Ready(state, chapter)) return;
  auto engine = GameEngine(chapter);
  engine::GameObject* asset = engine->resources().LoadPrefab(kAssetPath);
  for (auto _ : state) {
    state.PauseTiming();
    engine::GameObject* copy = engine->scene().Instantiate(*asset);
    state.ResumeTiming();
    for (size_t i = 0; i < copy->ChildCount(); ++i) copy->Child(i)->EnsureBuilt();
    state.PauseTiming();
    engine->scene().DestroyImmediate(copy);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPassages);
}
BENCHMARK(BM_BuildEveryPassageOfTheCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench::RunWithAssetsFolder(argc, argv, assetsFolder); }
