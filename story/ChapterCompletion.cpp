#include "story/ChapterCompletion.h"

#include <unordered_map>

#include "engine/TextCase.h"
#include "story/MessageText.h"

namespace story {
namespace {

// Upper-cased, the name is START. Most names are ASCII and of another length, which needs no upper-casing.
bool IsStartName(std::string_view name) {
  bool ascii = true;
  for (const char c : name) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii && name.size() != 5) return false;
  return engine::ToUpperInvariant(name) == "START";
}

}  // namespace

CompletedChapter CompleteChapter(const StoryDocument& document, std::span<const PassageFields> fields,
                                 std::span<const std::string> templateLinks, const PassageTextOptions& options) {
  CompletedChapter chapter;
  const auto passages = document.Passages();
  const size_t count = std::min(passages.size(), fields.size());
  // The first passage of a name is the one its links lead to.
  std::unordered_map<std::string_view, int> byName;
  byName.reserve(count);
  for (size_t i = 0; i < count; ++i) byName.emplace(passages[i].name, static_cast<int>(i));

  chapter.passages.reserve(count);
  chapter.linkBegin.reserve(count + 1);
  for (size_t i = 0; i < count; ++i) {
    const PassageFields& record = fields[i];
    chapter.linkBegin.push_back(chapter.linkTargets.size());
    const auto problem = [&](std::string_view message) {
      chapter.problems.push_back(Joined({passages[i].name, ": ", message}));
    };
    const auto linkTo = [&](std::string_view target) {
      const auto found = byName.find(target);
      if (found == byName.end()) {
        problem(Joined({"link to missing passage ", Quoted(target)}));
        chapter.linkTargets.push_back(kNoPassage);
      } else {
        chapter.linkTargets.push_back(found->second);
      }
    };
    if (record.links) {
      for (const std::string& target : *record.links) linkTo(target);
    } else {
      for (const std::string& target : templateLinks) linkTo(target);
    }

    CompletionResult completed = CompletePassage(passages[i], record.tagValues, options);
    for (const std::string& error : completed.errors) problem(error);
    chapter.passages.push_back(std::move(completed.completion));
    if (IsStartName(passages[i].name)) chapter.firstPassage = static_cast<int>(i);
  }
  chapter.linkBegin.push_back(chapter.linkTargets.size());
  return chapter;
}

}  // namespace story
