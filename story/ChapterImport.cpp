/*
 * Turns one story document into a stored chapter asset. The importer is started and engine frames
 * are run until its outcome is finished; the writer then makes the asset text from the importer's
 * records, and a temporary file carries it into place. The document comes from the importer's
 * shared _data, so nothing of it may be read before the outcome is checked. Failures checked for
 * here come back as text in the result, with made left false.
 */
#include "story/ChapterImport.h"

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/FileContext.h"
#include "story/ChapterAssetWriter.h"
#include "story/ChapterCompletion.h"
#include "story/JsonParserScript.h"

namespace story {

namespace fs = std::filesystem;

namespace {

constexpr int kFramesPerImport = 600;  // a read completes in the next frame; this only guards against a hang

// The result of create_directories is not looked at by itself: a folder that could not be made
// shows up when the temporary file fails to open. The rename then reuses ec.
bool WriteFile(const fs::path& path, std::string_view text, std::string& error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  fs::path temporary = path;
  temporary += ".tmp";
  {
    // The block closes the stream before the rename, and the explicit flush brings a write error
    // out while it can still be reported.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
      error = "cannot write " + temporary.string();
      return false;
    }
  }
  // Replaced in one step, so an interrupted import never leaves half an asset behind.
  fs::rename(temporary, path, ec);
  if (ec) {
    error = "cannot replace " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// The import's records are all the asset needs: no chapter or passage objects are made for it.
class RecordsOnly {
 public:
  explicit RecordsOnly(JsonParserScript& importer) : importer_(importer), was_(importer.buildPassageObjects) {
    importer_.buildPassageObjects = false;
  }
  ~RecordsOnly() { importer_.buildPassageObjects = was_; }
  RecordsOnly(const RecordsOnly&) = delete;
  RecordsOnly& operator=(const RecordsOnly&) = delete;

 private:
  JsonParserScript& importer_;
  bool was_;
};

// A line break goes before each problem but the first, so there is none at the end: label "x" with
// problems "a" and "b" gives "x: a", a break, "x: b". No problems give an empty string.
std::string Lines(const std::string& label, const std::vector<std::string>& problems) {
  std::string lines;
  for (const std::string& problem : problems) {
    if (!lines.empty()) lines += '\n';
    lines += label;
    lines += ": ";
    lines += problem;
  }
  return lines;
}

}  // namespace

ChapterImportResult ImportOneChapter(engine::Engine& engine, JsonParserScript& importer,
                                     const std::string& language, int n, const std::string& outFolder) {
  const std::string label = language + "/CHAPTER" + std::to_string(n) + ".txt";
  {
    // The import carries on in the frames run below, so this guard has to outlive the loop and not
    // just the ImportChapter call.
    RecordsOnly recordsOnly(importer);
    importer.chaptersToImport = language;
    importer.ImportChapter(n);
    // At 1/60 a frame, 600 frames are ten seconds of engine time. A failed import ends the loop
    // early too, because Fail also sets finished.
    for (int frame = 0; frame < kFramesPerImport && !importer.lastOutcome().finished; ++frame)
      engine.RunFrame(1.0f / 60);
  }
  const auto& outcome = importer.lastOutcome();
  if (!outcome.finished) return {label + ": the import did not finish", false};
  if (!outcome.error.empty()) return {label + ": " + outcome.error, false};

  // One writer for every file: its buffer, a few megabytes, is not made anew each time.
  static thread_local ChapterAssetWriter writer;
  // The writer outlives this call, while the templates come from this importer. The destructor
  // drops them on each way out, early returns and exceptions included.
  struct Forget {
    ~Forget() { writer.ForgetTemplates(); }
  } forget;
  const std::string templateProblem = writer.UseTemplates(
      {importer.passageParent.get(), importer.passageTemplate.get(), importer.choicePanelTemplate.get()},
      engine.resources());
  if (!templateProblem.empty()) return {label + ": " + templateProblem, false};

  const StoryDocument& document = *JsonParserScript::_data;
  const std::vector<PassageFields>& records = importer.passageRecords();
  ChapterCompletion completion(document, writer.templateLinks(), importer.textOptions());
  const std::string resource = "Chapters/local_" + language + "/" + language + "Chapter" + std::to_string(n);
  ChapterImportResult result;
  try {
    std::string error;
    // Completion problems are read only after Write has used the completion, so a chapter with
    // problems is written out in memory but never reaches WriteFile.
    const std::string_view text = writer.Write(importer.chapterName, document, records, completion);
    if (!completion.problems().empty()) {
      result.line = Lines(label, completion.problems());
    } else if (WriteFile(fs::path(outFolder) / (resource + ".json"), text, error)) {
      result.line = label + ": made " + resource + " (" + std::to_string(records.size()) + " passages)";
      result.made = true;
    } else {
      result.line = label + ": " + error;
    }
  } catch (const engine::LoadError& e) {
    result.line = label + ": " + e.what();
  }
  return result;
}

}  // namespace story
