// Makes an imported chapter object playable: links become references to the next passages, choice passages get
// their panel, labels and price tags, start and end events ring and play suspense, and each passage's line
// gets the display of its kind (speech, narration, phone message, call, thought).
#pragma once

#include <string>
#include <vector>

#include "story/PassageText.h"
#include "story/StoryDocument.h"

namespace engine {
class GameObject;
}

namespace story {

// The children a passage template has, by name.
inline constexpr const char* kContentDisplayName = "Content";
inline constexpr const char* kSpeakerDisplayName = "Speaker";
inline constexpr const char* kOptionsPanelName = "Options";

// Completes every passage of `chapter` (built from `document`, passage i being child i). Returns the problems,
// each "passage: message"; the chapter is only playable when there are none.
// `tagValues` are the values the builder gathered from each passage's tags, in document order. Each choice
// passage gets a copy of `choicePanel` (three option buttons, each a Label and a PriceTag holding a Price).
std::vector<std::string> CompleteChapter(engine::GameObject& chapter, const StoryDocument& document,
                                         const std::vector<PassageTagValues>& tagValues,
                                         const PassageTextOptions& options, const engine::GameObject* choicePanel);

}  // namespace story
