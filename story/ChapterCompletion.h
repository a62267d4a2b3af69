// What makes an imported chapter playable beyond the passage records: which passage each link leads to, the
// choice panel, labels and prices of choice passages, the sound operations of the start and end events and
// the display of each line (speech, narration, phone message, call, thought). Worked out from the records the
// builder read, so the chapter asset can be written without building passage objects.
#pragma once

#include <span>
#include <string>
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

struct CompletedChapter {
  std::vector<PassageCompletion> passages;  // document order
  // The passage index each link leads to (kNoPassage: no passage has that name), all passages back to back:
  // passage i's links are linkTargets[linkBegin[i]] .. linkTargets[linkBegin[i + 1] - 1].
  std::vector<int> linkTargets;
  std::vector<size_t> linkBegin;
  int firstPassage = kNoPassage;  // the last passage named START in any case
  // Each "passage: message"; the chapter is only playable when there are none.
  std::vector<std::string> problems;

  std::span<const int> LinksOf(size_t passage) const {
    return std::span<const int>(linkTargets).subspan(linkBegin[passage], linkBegin[passage + 1] - linkBegin[passage]);
  }
};

// `fields` are the records read from `document` (ReadPassageFields, document order); a passage whose record
// got no links follows `templateLinks`, as its object would keep the template's.
CompletedChapter CompleteChapter(const StoryDocument& document, std::span<const PassageFields> fields,
                                 std::span<const std::string> templateLinks, const PassageTextOptions& options);

}  // namespace story
