// What makes an imported chapter playable beyond the passage records: which passage each link leads to, the
// choice panel, labels and prices of choice passages, the sound operations of the start and end events and
// the display of each line (speech, narration, phone message, call, thought). Worked out from the records the
// builder read, so the chapter asset can be written without building passage objects.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "story/ChapterConventions.h"
#include "story/PassageText.h"
#include "story/StoryDocument.h"

namespace story {

// The children a passage template has, by name.
inline constexpr const char* kContentDisplayName = "Content";
inline constexpr const char* kSpeakerDisplayName = "Speaker";
inline constexpr const char* kOptionsPanelName = "Options";

inline constexpr int kNoPassage = -1;

// Completes the passages of one document one by one, in any order, keeping the problems it finds. Each
// Complete replaces what the one before gave.
class ChapterCompletion {
 public:
  // `templateLinks`: the links a passage follows when its record got none (the passage template's).
  ChapterCompletion(const StoryDocument& document, std::span<const std::string> templateLinks,
                    const PassageTextOptions& options);
  ~ChapterCompletion();
  ChapterCompletion(const ChapterCompletion&) = delete;
  ChapterCompletion& operator=(const ChapterCompletion&) = delete;

  // The last passage named START in any case, or kNoPassage.
  int firstPassage() const { return firstPassage_; }

  // Passage `index` of the document with its record: its choice panel, prices, events and display.
  const PassageCompletion& Complete(size_t index, const PassageFields& record);
  // The passage each link of the passage completed last leads to (kNoPassage: no passage has that name).
  std::span<const int> linkTargets() const { return linkTargets_; }

  // Each "passage: message"; the chapter is only playable when there are none.
  const std::vector<std::string>& problems() const { return problems_; }
  void AddProblem(size_t index, std::string_view message);

 private:
  const StoryDocument& document_;
  std::span<const std::string> templateLinks_;
  PassageTextOptions options_;
  std::unordered_map<std::string_view, int> byName_;  // the passages by name, for following links
  int firstPassage_ = kNoPassage;
  CompletionResult result_;
  std::vector<int> linkTargets_;
  std::vector<std::string> problems_;
};

}  // namespace story
