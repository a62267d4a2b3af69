// Writes a chapter asset straight from the import's passage records: the chapter, passage and choice-panel
// templates once per file, then every passage as a copy of the passage template with only what its record and
// completion change ({"template", "remove", "set"}). Loaded, the file gives the chapter with passage i as
// child i after the chapter template's own children, in document order. This is the one place that says what
// an imported passage holds: the game's importer loads the same text.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "story/ChapterCompletion.h"
#include "story/PassageText.h"
#include "story/StoryDocument.h"

namespace engine {
class Event;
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
  // an error, or empty when they can be written. `resources` says which display pictures exist. Throws
  // engine::LoadError when a template refers to an object outside itself.
  std::string UseTemplates(const ImportTemplates& templates, engine::Resources& resources);
  // The links a passage follows when its record got none (the passage template's).
  std::span<const std::string> templateLinks() const;
  // How many children the chapter template has of its own: passage i is child chapterChildren() + i.
  size_t chapterChildren() const;

  // The asset of one chapter as a prefab file: {"templates": {...}, "prefab": chapter}, completing each
  // passage on the way; the chapter is only playable when `completion` found no problems.
  std::string_view Write(const std::string& chapterName, const StoryDocument& document,
                         std::span<const PassageFields> records, ChapterCompletion& completion);

 private:
  struct Facts;
  struct TemplateCall;

  static std::optional<std::vector<TemplateCall>> CallsOf(const engine::Event& event,
                                                          const engine::GameObject& root);

  void WritePassage(size_t index, const DocumentPassage& passage, const PassageFields& record,
                    ChapterCompletion& completion);
  void WriteChoicePanel(size_t passageChild, const PassageCompletion& completion);
  void WriteEvent(size_t passageChild, std::span<const TemplateCall> designed,
                  std::span<const std::string_view> operations);
  // "\"@0/<child><suffix>\"": a reference to a child of the chapter or to an object below it.
  void ChildPath(size_t child, std::string_view suffix = {});
  void Text(std::string_view text);

  std::unique_ptr<Facts> facts_;
  std::string out_;
};

}  // namespace story
