// One story document into its chapter asset: the per-file step of `heartline import`, shared with the import
// benchmark so that what is measured is what the command does.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace story {

class JsonParserScript;

struct ChapterImportResult {
  // "en/CHAPTER1.txt: made Chapters/local_en/enChapter1 (2000 passages)", or the file and what went wrong
  // (one line per problem).
  std::string line;
  bool made = false;
};

// Imports CHAPTER<n>.txt of `language` from the data folder with the importer of the running import scene,
// completes the chapter and stores it as <outFolder>/Chapters/local_<language>/<language>Chapter<n>.json
// (replaced in one step), written straight from the passage records: no chapter object is left behind.
ChapterImportResult ImportOneChapter(engine::Engine& engine, JsonParserScript& importer,
                                     const std::string& language, int n, const std::string& outFolder);

}  // namespace story
