// How an imported passage is made playable beyond its record: its choice panel and prices, the sound
// operations bound to its start and end events, and how its line is displayed. Shared by the import and the
// story checker.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "story/PassageText.h"
#include "story/StoryDocument.h"

namespace story {

inline constexpr size_t kMaxOptions = 3;
inline constexpr int kMaxPrice = 999;

enum class DisplayVariant { Normal, PhoneMessage, Call, Thought };

struct PassageCompletion {
  // Two or more links, or one labelled link, make a choice passage; otherwise the passage goes on with a tap.
  bool isChoice = false;
  std::vector<std::string> optionLabels;  // choice passages only, one per link, slot order
  std::array<int, kMaxOptions> prices{};  // gems per option slot; 0 is free
  // Operations of the passage (IncomingCall, StopRinging, SuspensfulMusic, ...) to bind, in order.
  std::vector<std::string_view> startOperations;
  std::vector<std::string_view> endOperations;
  DisplayVariant display = DisplayVariant::Normal;

  bool operator==(const PassageCompletion&) const = default;
};

struct CompletionResult {
  PassageCompletion completion;
  std::vector<std::string> errors;  // import errors; the passage cannot be made playable while there are any

  bool ok() const { return errors.empty(); }
};

struct PriceTag {
  size_t slot = 0;
  int gems = 0;
};

// The label a link shows: the part before the first "|" when that stands at position 1 or later, else the
// name.
std::string_view LinkLabel(std::string_view linkName);

// True for a tag written as a price tag: "PRICE" in any case, followed by anything.
bool IsPriceTag(std::string_view tag);

// "PRICE<slot>=<gems>" (any case), slot 0..2, gems 1..999; an error message naming the tag otherwise.
std::optional<PriceTag> ParsePriceTag(std::string_view tag, std::string* error = nullptr);

// `tagValues` are the passage's fields from ReadPassageFields. In Arabic the labels are shaped like a line.
CompletionResult CompletePassage(const DocumentPassage& passage, const PassageTagValues& tagValues,
                                 const PassageTextOptions& options = {});

}  // namespace story
