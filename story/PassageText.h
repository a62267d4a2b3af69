// The record fields a passage gets from its document passage: the tags, then the text and links, read exactly
// as the passage builder does, including what each part keeps when it stops at bad input.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "story/StoryDocument.h"

namespace story {

// The tag table: tags are compared after upper-casing; any other tag is ignored.
inline constexpr std::array<std::string_view, 13> kKnownTags = {
    "CHANGE",   "CHANGEROOM", "DEFAULTCLOTHES", "POOLDRESS", "SMS",           "CALL",       "THINKING",
    "INCOMING", "OUTGOING",   "SCHOOLRINGING",  "KNOCKING",  "SUSPENSESTART", "SUSPENSEEND"};

// The entry of kKnownTags a tag is, or kKnownTags.size() for any other tag.
size_t FindKnownTag(std::string_view tag);

// Mirrors the options of the Arabic shaper, which this layer only reaches through ArabicShaper.
struct ArabicShapeOptions {
  bool rightToLeft = true;
  bool hideDiacritics = false;
  bool easternArabicDigits = false;
};
using ArabicShaper = std::function<std::string(std::string_view utf8, ArabicShapeOptions options)>;

struct PassageTextOptions {
  bool isArabic = false;
  // Used only when isArabic; without one, Arabic text is kept as written.
  ArabicShaper shapeArabic;
};

// Tag values the record does not hold; they say where phone scenes and sounds belong.
struct PassageTagValues {
  bool hasSms = false;
  bool hasCall = false;
  std::string_view
      callTag;  // "INCOMING", "OUTGOING", "SCHOOLRINGING", "KNOCKING" (the last one tagged) or empty
  bool isThinking = false;
  int suspenseMusic = 0;  // -1: the last suspense tag is "SUSPENSESTART", 1: "SUSPENSEEND", 0: neither

  bool operator==(const PassageTagValues&) const = default;
};

// Members carry the record's field names. An empty optional (or false) means the template's value stands.
struct PassageFields {
  bool isChangeScene = false;  // true: set by "CHANGE"
  bool isChangeRoom = false;   // true: set by "CHANGEROOM"
  std::optional<int> isChangeCharsDefaultClothes;
  std::vector<std::string> itemsToActivate;  // upper case, in written order; filled with isChangeScene
  std::optional<std::string> charName;
  std::optional<std::string> text;
  std::optional<std::vector<std::string>> links;  // target passage names
  std::optional<std::string> emotion;

  PassageTagValues tagValues;
  bool noLinkMarkup = false;           // the builder names such a passage in the log
  bool moodBracketUnreadable = false;  // a ")" missing or before the "(": text, mood and links were lost

  bool operator==(const PassageFields&) const = default;
};

PassageFields ReadPassageFields(const DocumentPassage& passage, const PassageTextOptions& options = {});

// Where the link markup of a text starts: the first "\n\n[[" if it stands at position 1 or later, else the
// first "\n[[" under the same proviso; npos when the text has none.
size_t FindLinkMarkup(std::string_view text);

// The target of a link name: the part after the first "|" when that stands at position 1 or later, else the
// name.
std::string_view LinkTarget(std::string_view linkName);

// The mood table: a written mood, already trimmed and upper-cased, to the stored code.
std::string MapMood(std::string_view upperMood);

// True for the stored codes the speakers have poses for: NORMAL, HAPPY, SAD, ANGRY, THINKING.
bool IsKnownMood(std::string_view storedMood);

}  // namespace story
