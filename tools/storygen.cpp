// storygen: writes a large synthetic story (one document per chapter) for load tests and benchmarks.
//   storygen --files 110 --passages 2000 --out DIR   (about 65 MB)

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/StoryGenerator.h"

// Generates the chapters one after another, numbered from 1, and writes each to its own file, so
// only one document is held in memory at a time. The options, seed included, are shared by all
// chapters; the chapter number is the only argument that changes between calls. The first folder
// or file error ends the run with exit code 1, leaving the documents already written in place.
int main(int argc, char** argv) {
  CLI::App app{"Writes synthetic story documents CHAPTER1.txt ... CHAPTER<files>.txt into a folder."};
  int files = 11;
  storygen::StoryGenOptions options;
  std::string out;
  app.add_option("--files", files, "number of story documents")->check(CLI::Range(1, 100000));
  app.add_option("--passages", options.passages, "passages per document, START and CHAPTEREND included")
      ->check(CLI::Range(2, 10000000));
  app.add_option("--out", out, "output folder; created when missing")->required();
  app.add_option("--seed", options.seed, "the same seed gives the same documents");
  CLI11_PARSE(app, argc, argv);

  std::error_code error;
  // A folder that already exists is no error here.
  std::filesystem::create_directories(out, error);
  if (error) {
    std::fprintf(stderr, "storygen: cannot create %s: %s\n", out.c_str(), error.message().c_str());
    return 1;
  }
  uintmax_t bytes = 0;
  for (int chapter = 1; chapter <= files; ++chapter) {
    const std::string document = storygen::GenerateStoryDocument(chapter, options);
    const std::filesystem::path path =
        std::filesystem::path(out) / ("CHAPTER" + std::to_string(chapter) + ".txt");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(document.data(), static_cast<std::streamsize>(document.size()));
    // Closing before the test flushes the buffer, so a failure that shows only then, such as a
    // full disk, is caught too.
    file.close();
    if (!file) {
      std::fprintf(stderr, "storygen: cannot write %s\n", path.string().c_str());
      return 1;
    }
    bytes += document.size();
  }
  std::printf("storygen: wrote %d documents, %.1f MB, to %s\n", files, static_cast<double>(bytes) / 1e6,
              out.c_str());
  return 0;
}
