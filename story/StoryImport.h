// The story import as one pipeline, in this order: read a story document, prepare its text (spelling,
// background codes, character names), parse it, read every passage's record, then complete the chapter and
// write its asset. `heartline import` and the import benchmark run it file by file; the game's importer
// (JsonParserScript) runs the same steps and loads the asset they write.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "story/ChapterAssetWriter.h"
#include "story/NameSet.h"
#include "story/PassageText.h"
#include "story/StoryCheck.h"
#include "story/StoryDocument.h"

namespace engine {
class Resources;
}

namespace story {

class JsonParserScript;
class RefScript;

// The name sets the preparation exchanges: the documents are written with `defaults`.
struct ImportNames {
  NameSet defaults;
  std::vector<std::pair<std::string, NameSet>> byLanguage;  // two-letter code, names

  // The names of a language; none when the stage has no set for it (the default names are then removed).
  const NameSet* For(std::string_view language) const;
  // What the checker judges a document of `language` with: these names (English ones for an unknown language).
  CheckContext CheckContextFor(std::string_view language) const;
};

struct ImportFileResult {
  // "en/CHAPTER1.txt: made Chapters/local_en/enChapter1 (2000 passages)", with the blocks of passages that were
  // dropped; or the file and what went wrong (one line per problem).
  std::string line;
  bool made = false;
};

class StoryImport {
 public:
  // The templates are copied as they are now. setupError() says when nothing can be imported with them.
  StoryImport(const ImportTemplates& templates, ImportNames names, engine::Resources& resources);
  const std::string& setupError() const { return setupError_; }

  // Every step for CHAPTER<n>.txt of `language` in `dataFolder`, stored as
  // <outFolder>/Chapters/local_<language>/<language>Chapter<n>.json (replaced in one step). Only a chapter
  // that can be played is stored: a document with any error of the story checker is refused, with the
  // checker's lines ("en/CHAPTER1.txt: Hello: error: ...").
  ImportFileResult ImportFile(const std::string& dataFolder, const std::string& language, int n,
                              const std::string& outFolder);

  // --- the steps, in order ---
  // The prepared text of a document of `language`: FixLucasSpelling, FixBGNames, ReplaceNames (not in Arabic).
  std::string Prepare(std::string text, std::string_view language) const;
  // Parses a prepared text; false with document().Error() when it cannot be read.
  bool Parse(std::string_view text);
  // Reads every passage's record; Arabic lines and names are shaped.
  void ReadRecords(std::string_view language);
  // The chapter asset of the records, completing every passage; problems() says what keeps it from playing.
  std::string_view Write(const std::string& chapterName);

  const StoryDocument& document() const { return *document_; }
  // The document, shared with whoever keeps it after the import (the game's importer does).
  std::shared_ptr<StoryDocument> sharedDocument() const { return document_; }
  std::span<const PassageFields> records() const { return records_; }
  const std::vector<std::string>& problems() const { return problems_; }
  // One "passage \"A\": tags dropped (...)" for each block the document lost.
  std::vector<std::string> DroppedBlockLines() const;
  size_t chapterChildren() const { return writer_.chapterChildren(); }
  PassageTextOptions TextOptions(std::string_view language) const;

 private:
  ImportNames names_;
  std::string setupError_;
  ChapterAssetWriter writer_;
  std::shared_ptr<StoryDocument> document_ = std::make_shared<StoryDocument>();
  std::vector<PassageFields> records_;
  std::string language_;  // of the records
  std::vector<std::string> problems_;
};

// What the import takes from the import scene: the templates of its importer, the name sets of its stage.
ImportTemplates TemplatesOf(const JsonParserScript& importer);
ImportNames NamesOf(const RefScript& stage);

// The two-letter language codes of the game.
bool IsKnownLanguageCode(std::string_view code);

}  // namespace story
