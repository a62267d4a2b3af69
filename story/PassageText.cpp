/*
 * Turns a document passage into the record fields it sets. Two passes fill the same PassageFields,
 * first the tags and then the text with its links, and bad input in one ends only that pass. The
 * text pass cuts off the link markup, takes the speaker before the colon and then the mood in
 * brackets, and what remains is the spoken line. Fields that a pass does not reach stay unset.
 */
#include "story/PassageText.h"

#include <array>

#include "engine/TextCase.h"

namespace story {
namespace {

using engine::Trim;

constexpr std::string_view kNormalMood = "NORMAL";

struct MoodEntry {
  std::string_view written;
  std::string_view stored;
};

// Several written moods share one stored code: "SHY" becomes "SAD", "SHY1" becomes "THINKING". A
// mood without an entry, such as "NORMAL", passes through unchanged.
constexpr std::array<MoodEntry, 17> kMoodTable = {{
    {"ANGRY", "ANGRY"},
    {"SCARED", "ANGRY"},
    {"HAPPY", "HAPPY"},
    {"EXCITED", "HAPPY"},
    {"SAD", "SAD"},
    {"CONFUSED", "SAD"},
    {"SHY", "SAD"},
    {"ABSENT-MINDED", "THINKING"},
    {"ABSENT-MINDED1", "THINKING"},
    {"SAD1", "THINKING"},
    {"HAPPY1", "THINKING"},
    {"CONFUSED1", "THINKING"},
    {"ANGRY2", "THINKING"},
    {"SHY1", "THINKING"},
    {"SLEEPY", "THINKING"},
    {"SCARED1", "THINKING"},
    {"ANGRY1", "THINKING"},
}};

// The field gets its own string, because `text` is only a view and may point into a temporary
// line.
void AssignShaped(std::optional<std::string>& field, const PassageTextOptions& options, std::string_view text,
                  ArabicShapeOptions shape) {
  if (options.isArabic && options.shapeArabic)
    field = options.shapeArabic(text, shape);
  else
    field = std::string(text);
}

// The result views either the table or the argument, so it must be copied while the argument's
// buffer lives; both callers do so at once.
std::string_view StoredMood(std::string_view upperMood) {
  for (const MoodEntry& entry : kMoodTable) {
    if (entry.written == upperMood) return entry.stored;
  }
  return upperMood;
}

constexpr ArabicShapeOptions kRightToLeft{};
// Used for a passage without link markup; speakers and lines with markup take kRightToLeft.
constexpr ArabicShapeOptions kPlainLine{
    .rightToLeft = true, .hideDiacritics = true, .easternArabicDigits = true};

// The order must match kKnownTags, whose index FindKnownTag returns. Any other tag gives 13, which
// has no entry here and falls to the default case.
enum KnownTag : size_t {
  kChange,
  kChangeRoom,
  kDefaultClothes,
  kPoolDress,
  kSms,
  kCall,
  kThinking,
  kIncoming,
  kOutgoing,
  kSchoolRinging,
  kKnocking,
  kSuspenseStart,
  kSuspenseEnd,
};

// The tag block: stops at its first error and keeps what it had set.
void ReadTags(const DocumentPassage& passage, PassageFields& fields) {
  if (!passage.hasTags) return;
  // Tags apply in written order, so of "DEFAULTCLOTHES" and "POOLDRESS" the later one decides.
  for (const std::string_view tag : passage.tags) {
    const size_t known = FindKnownTag(tag);
    switch (known) {
      case kChange: {
        const size_t lineBreak = passage.hasText ? passage.text.find('\n') : std::string_view::npos;
        // Without a line break there is no item line, and the tags after this one are not read
        // either.
        if (lineBreak == std::string_view::npos) return;
        std::vector<std::string>& items = fields.itemsToActivate;
        items.clear();
        // A first line "pool-emily--beach" gives the items POOL, EMILY and BEACH.
        std::string_view line = Trim(passage.text.substr(0, lineBreak));
        // Empty pieces are dropped; a piece of blanks only is not empty and becomes an empty item.
        while (!line.empty()) {
          const size_t dash = line.find('-');
          const std::string_view piece = line.substr(0, dash);
          if (!piece.empty()) items.push_back(engine::ToUpperInvariant(Trim(piece)));
          if (dash == std::string_view::npos) break;
          line.remove_prefix(dash + 1);
        }
        fields.isChangeScene = true;
        break;
      }
      case kChangeRoom:
        fields.isChangeRoom = true;
        break;
      case kDefaultClothes:
        fields.isChangeCharsDefaultClothes = -1;
        break;
      case kPoolDress:
        fields.isChangeCharsDefaultClothes = 1;
        break;
      case kSms:
        fields.tagValues.hasSms = true;
        break;
      case kCall:
        fields.tagValues.hasCall = true;
        break;
      case kThinking:
        fields.tagValues.isThinking = true;
        break;
      case kIncoming:
      case kOutgoing:
      case kSchoolRinging:
      case kKnocking:
        // Points into the constant table, so the value stays valid after the passage is gone.
        fields.tagValues.callTag = kKnownTags[known];
        break;
      case kSuspenseStart:
        fields.tagValues.suspenseMusic = -1;
        break;
      case kSuspenseEnd:
        fields.tagValues.suspenseMusic = 1;
        break;
      default:
        break;
    }
  }
}

// The text and links block: stops at its first error and keeps what it had set.
void ReadTextAndLinks(const DocumentPassage& passage, const PassageTextOptions& options,
                      PassageFields& fields) {
  if (!passage.hasText) return;
  std::string_view text = passage.text;
  const size_t markup = FindLinkMarkup(text);
  const bool hasMarkup = markup != std::string_view::npos;
  fields.noLinkMarkup = !hasMarkup;
  text = Trim(text.substr(0, markup));

  const size_t colon = text.find(':');
  // Only the first colon splits: "Emily: Look: rain" gives "Emily" and "Look: rain". A colon at
  // position 0 names no speaker and stays in the line.
  if (colon != std::string_view::npos && colon >= 1) {
    AssignShaped(fields.charName, options, Trim(text.substr(0, colon)), kRightToLeft);
    text = Trim(text.substr(colon + 1));
  }

  // Without link markup brackets are not read as a mood: they stay in the line and emotion stays
  // unset.
  if (!hasMarkup) {
    AssignShaped(fields.text, options, text, kPlainLine);
  } else if (const size_t open = text.find('('); open == std::string_view::npos) {
    fields.emotion = std::string(kNormalMood);
    AssignShaped(fields.text, options, text, kRightToLeft);
  } else {
    // The first ")" of the line must follow the first "(": look before the "(" first, then after it.
    size_t close = text.substr(0, open).find(')');
    if (close == std::string_view::npos) close = text.find(')', open + 1);
    // Both "(sad" and ") hello (sad)" end here; a speaker found above is kept.
    if (close == std::string_view::npos || close < open) {
      fields.moodBracketUnreadable = true;
      return;
    }
    fields.emotion = std::string(StoredMood(engine::ToUpperInvariant(Trim(text.substr(open + 1, close - open - 1)))));
    // Only the bracket is cut out, so "Wait (sad) here" keeps both spaces around the gap.
    const std::string line = std::string(text.substr(0, open)) + std::string(text.substr(close + 1));
    AssignShaped(fields.text, options, Trim(line), kRightToLeft);
  }

  // Leaves links unset instead of storing an empty list, so the template's value stands.
  if (!passage.hasLinks || passage.links.empty()) return;
  std::vector<std::string>& links = fields.links.emplace();
  for (const std::string_view link : passage.links) links.emplace_back(LinkTarget(link));
}

}  // namespace

size_t FindKnownTag(std::string_view tag) {
  const std::string upper = engine::ToUpperInvariant(tag);
  for (size_t i = 0; i < kKnownTags.size(); ++i) {
    if (kKnownTags[i] == upper) return i;
  }
  return kKnownTags.size();
}

size_t FindLinkMarkup(std::string_view text) {
  size_t found = text.find("\n\n[[");
  // Text that begins with "\n\n[[" is refused here at position 0, but the search below then finds
  // "\n[[" at position 1.
  if (found != std::string_view::npos && found >= 1) return found;
  found = text.find("\n[[");
  if (found != std::string_view::npos && found >= 1) return found;
  return std::string_view::npos;
}

std::string_view LinkTarget(std::string_view linkName) {
  const size_t bar = linkName.find('|');
  // "Go|Room 2" gives "Room 2", while "|Room 2" is returned whole.
  if (bar != std::string_view::npos && bar >= 1) return linkName.substr(bar + 1);
  return linkName;
}

std::string MapMood(std::string_view upperMood) { return std::string(StoredMood(upperMood)); }

// MapMood lets unlisted moods through, so a stored "TIRED" is only recognised as unknown here.
bool IsKnownMood(std::string_view storedMood) {
  return storedMood == kNormalMood || storedMood == "HAPPY" || storedMood == "SAD" || storedMood == "ANGRY" ||
         storedMood == "THINKING";
}

PassageFields ReadPassageFields(const DocumentPassage& passage, const PassageTextOptions& options) {
  PassageFields fields;
  ReadTags(passage, fields);
  ReadTextAndLinks(passage, options, fields);
  return fields;
}

}  // namespace story
