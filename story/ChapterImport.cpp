#include "story/ChapterImport.h"

#include <filesystem>
#include <fstream>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PrefabWriter.h"
#include "engine/Scene.h"
#include "story/ChapterCompletion.h"
#include "story/JsonParserScript.h"

namespace story {

namespace fs = std::filesystem;

namespace {

constexpr int kFramesPerImport = 600;  // a read completes in the next frame; this only guards against a hang

bool WriteFile(const fs::path& path, std::string_view text, std::string& error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  fs::path temporary = path;
  temporary += ".tmp";
  {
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

}  // namespace

ChapterImportResult ImportOneChapter(engine::Engine& engine, JsonParserScript& importer,
                                     const std::string& language, int n, const std::string& outFolder) {
  const std::string label = language + "/CHAPTER" + std::to_string(n) + ".txt";
  importer.chaptersToImport = language;
  importer.ImportChapter(n);
  for (int frame = 0; frame < kFramesPerImport && !importer.lastOutcome().finished; ++frame)
    engine.RunFrame(1.0f / 60);
  const auto& outcome = importer.lastOutcome();
  engine::GameObject* chapter = outcome.chapter.get();
  if (!outcome.finished) return {label + ": the import did not finish", false};
  if (!chapter) return {label + ": " + outcome.error, false};

  ChapterImportResult result;
  std::vector<std::string> errors =
      CompleteChapter(*chapter, *JsonParserScript::_data, importer.gatheredTagValues(),
                      importer.textOptions(), importer.choicePanelTemplate.get());
  if (!errors.empty()) {
    result.line = label + ": " + errors.front();
    for (size_t i = 1; i < errors.size(); ++i) result.line += "\n" + label + ": " + errors[i];
  } else {
    const std::string resource =
        "Chapters/local_" + language + "/" + language + "Chapter" + std::to_string(n);
    // The copy made to play it takes the main camera of its scene; the stored asset names none.
    if (auto* canvas = chapter->GetComponent<engine::Canvas>()) canvas->worldCamera = nullptr;
    std::string error;
    // One writer for every file: its buffer, a few megabytes, is not made anew each time.
    static thread_local engine::PrefabWriter writer;
    writer.Clear();
    try {
      writer.WritePrefab(*chapter);
      if (WriteFile(fs::path(outFolder) / (resource + ".json"), writer.text(), error)) {
        result.line =
            label + ": made " + resource + " (" + std::to_string(chapter->ChildCount()) + " passages)";
        result.made = true;
      } else {
        result.line = label + ": " + error;
      }
    } catch (const std::exception& e) {
      result.line = label + ": " + e.what();
    }
  }
  engine.scene().DestroyImmediate(chapter);
  return result;
}

}  // namespace story
