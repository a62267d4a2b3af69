/*
 * Resolves the links of passages to passage indexes and gathers what stands in the way of playing
 * the chapter. The constructor indexes the names once; Complete then looks up the link targets and
 * leaves panel, prices, events and display to CompletePassage. Problems from both steps end up in
 * one list that only grows, so completing a passage twice lists its problems twice.
 */
#include "story/ChapterCompletion.h"

#include "engine/TextCase.h"
#include "story/MessageText.h"

namespace story {

ChapterCompletion::ChapterCompletion(const StoryDocument& document, std::span<const std::string> templateLinks,
                                     const PassageTextOptions& options)
    : document_(document), templateLinks_(templateLinks), options_(options) {
  const auto passages = document.Passages();
  byName_.reserve(passages.size());
  for (size_t i = 0; i < passages.size(); ++i) {
    byName_.try_emplace(passages[i].name, static_cast<int>(i));  // the first passage of a name wins
    // No break here: with "START" at 0 and "start" at 4, the result is 4.
    if (engine::UpperInvariantEquals(passages[i].name, "START")) firstPassage_ = static_cast<int>(i);
  }
}

ChapterCompletion::~ChapterCompletion() = default;

void ChapterCompletion::AddProblem(size_t index, std::string_view message) {
  problems_.push_back(Joined({document_.Passages()[index].name, ": ", message}));
}

const PassageCompletion& ChapterCompletion::Complete(size_t index, const PassageFields& record) {
  linkTargets_.clear();
  const auto linkTo = [&](std::string_view target) {
    const auto at = byName_.find(target);
    const int found = at == byName_.end() ? kNoPassage : at->second;
    if (found == kNoPassage) AddProblem(index, Joined({"link to missing passage ", Quoted(target)}));
    // A missing target still takes its place as kNoPassage, so that entry i keeps belonging to
    // link i.
    linkTargets_.push_back(found);
  };
  // A record with an empty list follows no links; only an absent list falls back to the
  // template's.
  if (record.links) {
    for (const std::string& target : *record.links) linkTo(target);
  } else {
    for (const std::string& target : templateLinks_) linkTo(target);
  }
  result_ = CompletePassage(document_.Passages()[index], record.tagValues, options_);
  for (const std::string& error : result_.errors) AddProblem(index, error);
  return result_.completion;
}

}  // namespace story
