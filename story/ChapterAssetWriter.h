// Writes a chapter asset straight from the import's passage records, without building passage objects: the
// chapter, passage and choice-panel templates once per file, then every passage as a copy of the passage
// template with only what its record and completion change ({"template", "remove", "set"}). Loaded, the file
// gives the chapter the builder and the completion would have made: passage i is child i, in document order.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PrefabWriter.h"
#include "story/ChapterCompletion.h"
#include "story/PassageText.h"
#include "story/StoryDocument.h"

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

namespace story {

struct ImportTemplates {
  const engine::GameObject* chapter = nullptr;  // required
  const engine::GameObject* passage = nullptr;  // required; carries the PassagScript
  const engine::GameObject* choicePanel = nullptr;  // three buttons Option0..2, each a Label and a price tag
};

class ChapterAssetWriter {
 public:
  ChapterAssetWriter();
  ~ChapterAssetWriter();
  ChapterAssetWriter(const ChapterAssetWriter&) = delete;
  ChapterAssetWriter& operator=(const ChapterAssetWriter&) = delete;

  // Takes the templates as they are now (the passage template as the builder lays each copy out). Returns
  // an error, or empty when they can be written. `resources` says which display pictures exist.
  std::string UseTemplates(const ImportTemplates& templates, engine::Resources& resources);
  // The links a passage follows when its record got none (the passage template's).
  std::span<const std::string> templateLinks() const;
  // Lets go of the template copies (the text buffer is kept for the next file).
  void ForgetTemplates();
  bool hasChoicePanel() const;

  // The asset of one chapter as a prefab file: {"templates": {...}, "prefab": chapter}, completing each
  // passage on the way; the chapter is only playable when `completion` found no problems. Throws
  // engine::LoadError when a template refers to an object outside itself.
  std::string_view Write(const std::string& chapterName, const StoryDocument& document,
                         std::span<const PassageFields> records, ChapterCompletion& completion);

 private:
  struct Facts;

  void WriteAsset(const std::string& chapterName, const StoryDocument& document,
                  std::span<const PassageFields> records, ChapterCompletion& completion);
  void Text(std::string_view text);
  void WritePassage(size_t index, const DocumentPassage& passage, const PassageFields& record,
                    ChapterCompletion& completion);
  void WriteChoicePanel(size_t passageChild, const PassageCompletion& completion);
  void PassagePath(size_t passageChild, std::string_view suffix = {});

  std::unique_ptr<Facts> facts_;
  engine::PrefabWriter writer_;
  bool wellFormed_ = true;  // texts are copied unchecked
  std::string paths_;            // each passage's reference text, back to back
  std::vector<size_t> pathEnds_;  // passage i's text is paths_[pathEnds_[i], pathEnds_[i + 1])
};

}  // namespace story
