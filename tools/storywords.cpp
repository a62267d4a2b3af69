// storywords: for every chapter of every language, the fewest and the most words a player reads on a path
// from START to the chapter end (tools/StoryWords.h says what counts), one table per language.
//   storywords assets/story                 every language folder in it
//   storywords assets/story --lang en pl    only these

#include "tools/StoryWords.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "story/StoryCheck.h"

namespace {

namespace fs = std::filesystem;

// Chapters are numbered from 1 up; the first number without a document ends the language.
constexpr int kMaxChapters = 11;

std::string Grouped(size_t value) {
  std::string digits = std::to_string(value);
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"The fewest and the most words read on a path through each chapter, per language."};
  std::string folder;
  std::vector<std::string> languages;
  app.add_option("folder", folder, "story folder holding <code>/CHAPTER<n>.txt")->required();
  app.add_option("--lang", languages, "language codes (default: every language folder there)");
  CLI11_PARSE(app, argc, argv);
  if (languages.empty())
    for (std::string_view code : story::kLanguageCodes)
      if (fs::is_directory(fs::path(folder) / code)) languages.emplace_back(code);
  if (languages.empty()) {
    std::fprintf(stderr, "storywords: no language folder in %s\n", folder.c_str());
    return 1;
  }

  int problems = 0;
  bool first = true;
  for (const std::string& language : languages) {
    std::printf("%s%s\n\n| Chapter | Fewest words | Most words |\n|---|---|---|\n", first ? "" : "\n",
                language.c_str());
    first = false;
    int chapters = 0;
    for (int chapter = 1; chapter <= kMaxChapters; ++chapter) {
      const fs::path file = fs::path(folder) / language / ("CHAPTER" + std::to_string(chapter) + ".txt");
      std::ifstream in(file, std::ios::binary);
      if (!in) break;
      ++chapters;
      std::ostringstream text;
      text << in.rdbuf();
      std::string error;
      const auto graph = storywords::ReadChapterGraph(text.str(), &error);
      const auto words = graph ? storywords::CountPathWords(*graph) : std::nullopt;
      if (!words) {
        std::printf("| %d | - | - |\n", chapter);
        std::fprintf(stderr, "storywords: %s: %s\n", file.string().c_str(),
                     graph ? "no chapter end can be reached from START" : error.c_str());
        ++problems;
        continue;
      }
      std::printf("| %d | %s | %s%s |\n", chapter, Grouped(words->fewest).c_str(),
                  words->mostIsExact ? "" : "at least ", Grouped(words->most).c_str());
    }
    if (chapters == 0) {
      std::fprintf(stderr, "storywords: no CHAPTER1.txt in %s\n",
                   (fs::path(folder) / language).string().c_str());
      ++problems;
    }
  }
  return problems ? 1 : 0;
}
