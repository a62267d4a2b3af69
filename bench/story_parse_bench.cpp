// Story import throughput in MB/s over a generated corpus: simdjson alone, StoryDocument, StoryDocument with
// the passage fields and completion of every passage, and all of that after the import's text preparation;
// and the text preparation on its own.
// The whole import is measured by import_bench.

#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "story/ChapterConventions.h"
#include "story/NameReplacement.h"
#include "story/PassageText.h"
#include "story/StoryDocument.h"
#include "tools/StoryGenerator.h"

namespace {

// With kPassagesPerFile this makes 24 * 2000 = 48,000 passages, all held in memory.
constexpr int kFiles = 24;
constexpr int kPassagesPerFile = 2000;

// `bytes` is the summed size of `documents`, the base of every MB/s figure here; the two must grow
// together.
struct Corpus {
  std::vector<std::string> documents;
  int64_t bytes = 0;
};

// Written to a temporary folder and read back, as the import reads story files.
Corpus MakeCorpus() {
  // Kept as a string, not a path, because mkdtemp writes the real name over the six X characters
  // in place.
  std::string folder = (std::filesystem::temp_directory_path() / "heartline-story-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    std::perror("story_parse_bench: mkdtemp");
    // No benchmark state exists here to report an error through, so a failure ends the program.
    std::exit(1);
  }
  Corpus corpus;
  for (int chapter = 1; chapter <= kFiles; ++chapter) {
    const std::filesystem::path path =
        std::filesystem::path(folder) / ("CHAPTER" + std::to_string(chapter) + ".txt");
    const std::string document = storygen::GenerateStoryDocument(chapter, {kPassagesPerFile, 7});
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened for reading below.
    std::ofstream(path, std::ios::binary) << document;
    std::ifstream file(path, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    corpus.documents.push_back(contents.str());
    corpus.bytes += static_cast<int64_t>(corpus.documents.back().size());
  }
  // The text is in memory by now, so the timed loops read no files.
  std::filesystem::remove_all(folder);
  return corpus;
}

// Built on the first call and shared by all benchmarks. They call it before their timed loop, so
// generating and reading the files is not measured.
const Corpus& TheCorpus() {
  static const Corpus corpus = MakeCorpus();
  return corpus;
}

const story::NameSet kFrench{"Noémie", "Émilie", "Léo", "Michel", "Papi", "Luc", "Cathy"};

// The preparation alone: "fr" has every step, "ar" only the spelling and background fixes.
void TextPreparation(benchmark::State& state, std::string_view language) {
  const Corpus& corpus = TheCorpus();
  for (auto _ : state) {
    size_t prepared = 0;
    for (const std::string& source : corpus.documents)
      prepared += story::PrepareStoryText(source, language, story::DefaultNameSet(), kFrench).size();
    // Keeping the summed sizes alive stops the compiler from dropping the preparation as unused
    // work.
    benchmark::DoNotOptimize(prepared);
  }
  // Counts the bytes of the source text, not of the prepared text, so that the rates of all
  // benchmarks here share one base.
  state.SetBytesProcessed(state.iterations() * corpus.bytes);
}
// Listed as TextPreparation/AllSteps; the last argument arrives as `language`.
BENCHMARK_CAPTURE(TextPreparation, AllSteps, "fr")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TextPreparation, FixesOnly, "ar")->Unit(benchmark::kMillisecond);

// The baseline for the StoryDocument benchmarks: it parses the same corpus and only adds up the
// lengths of names, texts, tags and link names, building nothing from them.
void SimdjsonBareParse(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  // Lives outside the loop so that its buffers are reused between documents. Elements point into
  // the parser and are valid only until its next parse, so each document is walked before the next
  // is parsed.
  simdjson::dom::parser parser;
  for (auto _ : state) {
    size_t touched = 0;
    for (const std::string& document : corpus.documents) {
      simdjson::dom::element root;
      if (parser.parse(document).get(root)) state.SkipWithError("parse failed");
      for (const auto passage : root["passages"].get_array()) {
        for (const auto field : passage.get_object()) {
          if (field.key == "name" || field.key == "text") {
            // The conversion throws simdjson_error if the value is not a string, so the generated
            // corpus has to keep these field types.
            touched += std::string_view(field.value.get_string()).size();
          } else if (field.key == "tags") {
            for (const auto tag : field.value.get_array())
              touched += std::string_view(tag.get_string()).size();
          } else if (field.key == "links") {
            for (const auto link : field.value.get_array()) {
              touched += std::string_view(link["name"].get_string()).size();
            }
          }
        }
      }
    }
    benchmark::DoNotOptimize(touched);
  }
  state.SetBytesProcessed(state.iterations() * corpus.bytes);
}
BENCHMARK(SimdjsonBareParse)->Unit(benchmark::kMillisecond);

// Runs over the same bytes as SimdjsonBareParse, so the gap between the two rates is the
// difference between a bare walk and a full Read.
void StoryDocumentRead(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  story::StoryDocument reader;
  for (auto _ : state) {
    size_t passages = 0;
    for (const std::string& document : corpus.documents) {
      if (!reader.Read(document)) state.SkipWithError(reader.Error().c_str());
      passages += reader.Passages().size();
    }
    benchmark::DoNotOptimize(passages);
  }
  state.SetBytesProcessed(state.iterations() * corpus.bytes);
}
BENCHMARK(StoryDocumentRead)->Unit(benchmark::kMillisecond);

// Does the per-passage work for the document the reader holds. CompletePassage needs the tag
// values that ReadPassageFields found, so the order is fixed.
size_t BuildFields(const story::StoryDocument& reader) {
  size_t built = 0;
  for (const story::DocumentPassage& passage : reader.Passages()) {
    const story::PassageFields fields = story::ReadPassageFields(passage);
    const story::CompletionResult completion = story::CompletePassage(passage, fields.tagValues);
    // A passage without text adds nothing. The total mixes text bytes with label counts; it only
    // gives the caller a value that depends on the work.
    built += fields.text ? fields.text->size() : 0;
    built += completion.completion.optionLabels.size();
  }
  return built;
}

// Adds BuildFields to what StoryDocumentRead measures. It has to run inside the loop over
// documents, while the reader still holds the current one.
void StoryDocumentAndPassageText(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  story::StoryDocument reader;
  for (auto _ : state) {
    size_t built = 0;
    for (const std::string& document : corpus.documents) {
      if (!reader.Read(document)) state.SkipWithError(reader.Error().c_str());
      built += BuildFields(reader);
    }
    benchmark::DoNotOptimize(built);
  }
  state.SetBytesProcessed(state.iterations() * corpus.bytes);
}
BENCHMARK(StoryDocumentAndPassageText)->Unit(benchmark::kMillisecond);

// The longest chain measured here: preparation, Read and BuildFields for each document. Set beside
// StoryDocumentAndPassageText, it shows what preparation adds.
void PreparedTextDocumentAndPassageText(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  story::StoryDocument reader;
  for (auto _ : state) {
    size_t built = 0;
    for (const std::string& document : corpus.documents) {
      // Stays alive until BuildFields is done, so anything in the reader that refers to this text
      // remains valid.
      const std::string text = story::PrepareStoryText(document, "fr", story::DefaultNameSet(), kFrench);
      if (!reader.Read(text)) state.SkipWithError(reader.Error().c_str());
      built += BuildFields(reader);
    }
    benchmark::DoNotOptimize(built);
  }
  // Still the raw corpus size, although Read gets the prepared text; this keeps the rate
  // comparable with the benchmarks above.
  state.SetBytesProcessed(state.iterations() * corpus.bytes);
}
BENCHMARK(PreparedTextDocumentAndPassageText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
