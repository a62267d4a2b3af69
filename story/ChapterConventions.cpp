/*
 * Turns the links, tags and tag values of one passage into its choice panel, prices, sound
 * operations and display. CompletePassage builds the option labels first, because each price is
 * then checked against them. Errors are collected and the work goes on, so one call reports every
 * bad price tag along with too many links, and the completion is filled even when there are
 * errors.
 */
#include "story/ChapterConventions.h"

#include <charconv>
#include <initializer_list>

#include "engine/TextCase.h"
#include "story/MessageText.h"

namespace story {
namespace {

struct CallBinding {
  std::string_view tag;
  std::string_view startOperation;
};

// Tags are compared exactly, case included. The operation names are views of literals, so they
// stay valid in a completion after the call returns.
constexpr std::array<CallBinding, 4> kCallBindings = {{
    {"INCOMING", "IncomingCall"},
    {"OUTGOING", "OutgoingCall"},
    {"SCHOOLRINGING", "SchoolRing"},
    {"KNOCKING", "Knocking"},
}};

}  // namespace

// "Go|Shop" gives "Go", while "|Shop" comes back whole, since its label would be empty. The result
// is a view into the argument and lives no longer than that text.
std::string_view LinkLabel(std::string_view linkName) {
  const size_t bar = linkName.find('|');
  if (bar != std::string_view::npos && bar >= 1) return linkName.substr(0, bar);
  return linkName;
}

bool IsPriceTag(std::string_view tag) {
  // Most tags are plain ASCII words that do not begin with a "p".
  if (tag.empty() || (tag[0] != 'P' && tag[0] != 'p' && static_cast<unsigned char>(tag[0]) < 0x80))
    return false;
  // Only the start of the tag decides, so a long tag isn't converted in full.
  return engine::ToUpperInvariant(tag.substr(0, std::min<size_t>(tag.size(), 16))).starts_with("PRICE");
}

// "price2=15" becomes "PRICE2=15"; the rest "2=15" splits at the first "=" into slot 2 and 15
// gems. Error messages quote the tag as it was written, not the upper-case copy.
std::optional<PriceTag> ParsePriceTag(std::string_view tag, std::string* error) {
  const auto fail = [&](std::string_view why) -> std::optional<PriceTag> {
    if (error) *error = Joined({"price tag ", Quoted(tag), ": ", why});
    return std::nullopt;
  };
  const std::string upper = engine::ToUpperInvariant(tag);
  if (!upper.starts_with("PRICE")) return fail("not a price tag");
  const std::string_view rest = std::string_view(upper).substr(5);
  const size_t equals = rest.find('=');
  if (equals == std::string_view::npos) return fail("write it as PRICE<slot>=<gems>, for example PRICE1=3");
  const std::string_view slot = rest.substr(0, equals);
  const std::string_view gems = rest.substr(equals + 1);
  // The size test comes first, so the empty slot of "PRICE=3" is refused before its first
  // character is read.
  if (slot.size() != 1 || slot[0] < '0' || slot[0] > '2') return fail("the option slot must be 0, 1 or 2");
  int value = 0;
  const auto [end, status] = std::from_chars(gems.data(), gems.data() + gems.size(), value);
  // from_chars stops quietly at the first character that is no digit: for "3x" only the end
  // pointer shows the leftover. A number too large for an int shows in the status instead.
  if (gems.empty() || gems[0] < '0' || gems[0] > '9' || status != std::errc() ||
      end != gems.data() + gems.size() || value < 1 || value > kMaxPrice) {
    return fail("the price must be a whole number of gems from 1 to 999");
  }
  return PriceTag{static_cast<size_t>(slot[0] - '0'), value};
}

CompletionResult CompletePassage(const DocumentPassage& passage, const PassageTagValues& tagValues,
                                 const PassageTextOptions& options) {
  CompletionResult result;
  PassageCompletion& completion = result.completion;
  const auto& links = passage.links;

  if (links.size() > kMaxOptions) {
    result.errors.push_back(std::to_string(links.size()) + " links: a passage offers at most three choices");
  }
  // A single link "Go|Shop" differs from its label and opens a panel; a plain "Shop" goes on with
  // a tap.
  const bool oneLabelled = links.size() == 1 && LinkLabel(links[0]) != links[0];
  completion.isChoice = links.size() >= 2 || oneLabelled;
  if (completion.isChoice) {
    // With five links the error above is recorded and only the first three get labels.
    for (size_t slot = 0; slot < std::min(links.size(), kMaxOptions); ++slot) {
      const std::string_view label = LinkLabel(links[slot]);
      completion.optionLabels.push_back(options.isArabic && options.shapeArabic
                                            ? options.shapeArabic(label, ArabicShapeOptions{})
                                            : std::string(label));
    }
  }

  // Prices are read from every tag: a price must never be dropped silently, so no earlier tag stops this.
  if (passage.hasTags) {
    for (const std::string_view tag : passage.tags) {
      if (!IsPriceTag(tag)) continue;
      std::string error;
      const auto price = ParsePriceTag(tag, &error);
      if (!price) {
        // A tap-on passage has no labels, so any valid price tag on it is an error too.
        result.errors.push_back(std::move(error));
      } else if (price->slot >= completion.optionLabels.size()) {
        result.errors.push_back(Joined({"price tag ", Quoted(tag), ": option ", std::to_string(price->slot),
                                        " has no label to put the price on"}));
      } else {
        // When two tags price the same slot, the later one counts.
        completion.prices[price->slot] = price->gems;
      }
    }
  }

  for (const CallBinding& binding : kCallBindings) {
    if (tagValues.callTag == binding.tag) {
      completion.startOperations.push_back(binding.startOperation);
      // Every call sound started is paired with a stop at the passage's end.
      completion.endOperations.push_back("StopRinging");
    }
  }
  // The sign decides: below zero starts the music, above zero stops it, and zero leaves it as it
  // is. It is bound after the call sound.
  if (tagValues.suspenseMusic < 0) completion.startOperations.push_back("SuspensfulMusic");
  if (tagValues.suspenseMusic > 0) completion.startOperations.push_back("StopSuspensfulMusic");

  // The order is the precedence: a passage with both a message and a call is shown as a phone
  // message, and a thought shows only without either.
  if (tagValues.hasSms) {
    completion.display = DisplayVariant::PhoneMessage;
  } else if (tagValues.hasCall) {
    completion.display = DisplayVariant::Call;
  } else if (tagValues.isThinking) {
    completion.display = DisplayVariant::Thought;
  }
  return result;
}

}  // namespace story
