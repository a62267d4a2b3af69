// The story import against a bare simdjson parse of the same bytes, in MB/s of story documents on one core:
// the import (read, prepare, parse, read the passage records, complete them, write the chapter assets) is
// to reach at least 1/15 of the parse.
//
//   import_bench [--assets=DIR] [benchmark flags]
//
// The corpus is made once per run: 11 documents of 2000 passages for each of the ten languages (about
// 62 MB), in a temporary data folder. The import scene comes from the assets folder (--assets, else
// $HEARTLINE_ASSETS, else the project's assets).

#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/AssetsOption.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "host/HostComponents.h"
#include "story/JsonParserScript.h"
#include "story/RefScript.h"
#include "story/StoryComponents.h"
#include "story/StoryImport.h"
#include "tools/StoryGenerator.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLanguages[] = {"en", "it", "fr", "tr", "ru", "de", "pt", "es", "ar", "pl"};
constexpr int kChapters = 11;
constexpr int kPassagesPerFile = 2000;
constexpr uint64_t kSeed = 7;

std::string assetsFolder;

fs::path MakeTemporaryFolder(const char* name) {
  std::string folder = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  if (mkdtemp(folder.data()) == nullptr) {
    std::perror("import_bench: mkdtemp");
    std::exit(1);
  }
  return folder;
}

// The documents as `storygen --files 11 --passages 2000 --seed 7` writes them, in every language folder.
struct Corpus {
  fs::path dataFolder;
  fs::path outFolder;
  std::vector<std::string> documents;  // one language's documents; every language has the same bytes
  int64_t bytes = 0;                   // of all languages

  Corpus() : dataFolder(MakeTemporaryFolder("heartline-import-bench")), outFolder(dataFolder / "assets-out") {
    for (int chapter = 1; chapter <= kChapters; ++chapter)
      documents.push_back(storygen::GenerateStoryDocument(chapter, {kPassagesPerFile, kSeed}));
    for (const char* language : kLanguages) {
      fs::create_directories(dataFolder / language);
      for (int chapter = 1; chapter <= kChapters; ++chapter) {
        const std::string& document = documents[static_cast<size_t>(chapter - 1)];
        std::ofstream(dataFolder / language / ("CHAPTER" + std::to_string(chapter) + ".txt"),
                      std::ios::binary)
            .write(document.data(), static_cast<std::streamsize>(document.size()));
        bytes += static_cast<int64_t>(document.size());
      }
    }
  }
  ~Corpus() {
    std::error_code ec;
    fs::remove_all(dataFolder, ec);
  }
};

const Corpus& TheCorpus() {
  static const Corpus corpus;
  return corpus;
}

// Every passage field the import reads, as the story reader visits them.
size_t VisitPassages(simdjson::dom::parser& parser, const std::string& document, benchmark::State& state) {
  size_t touched = 0;
  simdjson::dom::element root;
  if (parser.parse(document).get(root)) {
    state.SkipWithError("simdjson could not parse a document");
    return 0;
  }
  for (const auto passage : root["passages"].get_array()) {
    for (const auto field : passage.get_object()) {
      if (field.key == "name" || field.key == "text") {
        touched += std::string_view(field.value.get_string()).size();
      } else if (field.key == "tags") {
        for (const auto tag : field.value.get_array()) touched += std::string_view(tag.get_string()).size();
      } else if (field.key == "links") {
        for (const auto link : field.value.get_array())
          touched += std::string_view(link["name"].get_string()).size();
      }
    }
  }
  return touched;
}

void BM_SimdjsonParse(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  simdjson::dom::parser parser;
  for (auto _ : state) {
    size_t touched = 0;
    for (size_t language = 0; language < std::size(kLanguages); ++language)
      for (const std::string& document : corpus.documents) touched += VisitPassages(parser, document, state);
    benchmark::DoNotOptimize(touched);
  }
  state.SetBytesProcessed(state.iterations() * corpus.bytes);
}
BENCHMARK(BM_SimdjsonParse)->Unit(benchmark::kMillisecond)->UseRealTime();

// What `heartline import --all` does, in this process: the import scene, then every file of every language.
// `replacing`: the assets of the run before are still there and each is replaced (a re-import); otherwise
// every run writes into an empty folder.
void WholeImport(benchmark::State& state, bool replacing) {
  const Corpus& corpus = TheCorpus();
  engine::RegisterEngineComponents();
  host::RegisterHostComponents();
  story::RegisterGameComponents();
  engine::EngineOptions options;
  options.assetsFolder = assetsFolder;
  options.dataFolder = corpus.dataFolder;
  engine::Engine engine(options);
  if (!engine.scenes().LoadScene("Scenes/Import")) {
    for (const auto& line : engine.log.Lines()) std::cerr << line << '\n';
    state.SkipWithError(("the import scene could not be loaded from " + assetsFolder).c_str());
    return;
  }
  auto* importer = engine.scene().FindComponent<story::JsonParserScript>(true);
  auto* stage = engine.scene().FindComponent<story::RefScript>(true);
  if (!importer || !stage) {
    state.SkipWithError("the import scene has no importer or no stage director");
    return;
  }
  story::StoryImport import(story::TemplatesOf(*importer), story::NamesOf(*stage), engine.resources());
  size_t passages = 0;
  std::error_code ec;
  fs::remove_all(corpus.outFolder, ec);
  for (auto _ : state) {
    if (!replacing) {
      state.PauseTiming();
      fs::remove_all(corpus.outFolder, ec);
      state.ResumeTiming();
    }
    for (const char* language : kLanguages) {
      for (int chapter = 1; chapter <= kChapters; ++chapter) {
        const story::ImportFileResult result =
            import.ImportFile(corpus.dataFolder.string(), language, chapter, corpus.outFolder.string());
        if (!result.made) {
          state.SkipWithError(result.line.c_str());
          return;
        }
        passages += kPassagesPerFile;
      }
    }
  }
  state.SetBytesProcessed(state.iterations() * corpus.bytes);
  state.counters["passages/s"] =
      benchmark::Counter(static_cast<double>(passages), benchmark::Counter::kIsRate);
}

void BM_WholeImport(benchmark::State& state) { WholeImport(state, false); }
BENCHMARK(BM_WholeImport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeReimport(benchmark::State& state) { WholeImport(state, true); }
BENCHMARK(BM_WholeReimport)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench::RunWithAssetsFolder(argc, argv, assetsFolder); }
