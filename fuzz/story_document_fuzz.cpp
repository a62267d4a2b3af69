// Feeds arbitrary bytes to the story document reader and every passage it reads through the passage fields
// and the passage completion, as the import does. Beyond not crashing, the results must keep the promises the
// import and the stage rely on whatever a writer typed: scene items and moods are upper case and trimmed,
// links map one to one, a choice never has more than three options and a price is never out of range.
// Bytes that are no story document are read as one raw passage instead, damaged UTF-8 and all.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TextCase.h"
#include "localisation/ArabicShaper.h"
#include "localisation/Utf8.h"
#include "story/ChapterConventions.h"
#include "story/PassageText.h"
#include "story/StoryDocument.h"

namespace {

// Prints which promise failed and aborts. libFuzzer treats the abort as a crash and keeps the
// input that caused it. Unlike assert, the check stays in force when NDEBUG is defined.
void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "story_document_fuzz: %s\n", what);
  std::abort();
}

// Text counts as valid when decoding it and encoding the result gives back exactly the same bytes.
bool IsValidUtf8(std::string_view text) {
  return localisation::EncodeUtf8(localisation::DecodeUtf8(text)) == text;
}

// Judged with the shaper's own decoder, so a slip in how Trim steps over multi-byte spaces shows.
bool IsTrimmed(std::string_view text) {
  // Two independent tests: Trim must find nothing more to remove, and neither end may be a code
  // point that counts as white space. Text without code points passes before front() and back()
  // are called, which need at least one.
  if (engine::Trim(text) != text) return false;
  const std::u32string codePoints = localisation::DecodeUtf8(text);
  return codePoints.empty() ||
         (!engine::IsTrimmedSpace(codePoints.front()) && !engine::IsTrimmedSpace(codePoints.back()));
}

// An unset field passes, since there is nothing to trim; whether it may be unset is judged by the
// callers.
bool IsTrimmedIfSet(const std::optional<std::string>& text) { return !text || IsTrimmed(*text); }

// Upper case means that upper-casing changes nothing, so digits, punctuation and empty text pass
// as well.
bool IsUpperAndTrimmed(std::string_view text) {
  return engine::ToUpperInvariant(text) == text && IsTrimmed(text);
}

// Tells whether a tag matches the known tag, whatever its case: with "SMS" in the table, "sms" is
// found too. FindKnownTag answers with the table's size for an unknown tag, so the size is tested
// before the table is indexed. The argument must be spelled as in kKnownTags, or nothing matches.
bool HasTag(const story::DocumentPassage& passage, std::string_view known) {
  for (const std::string_view tag : passage.tags) {
    if (story::FindKnownTag(tag) < story::kKnownTags.size() &&
        story::kKnownTags[story::FindKnownTag(tag)] == known)
      return true;
  }
  return false;
}

// Empty text gives true, which is the answer needed when Trim removed nothing at an end.
bool AllTrimmedSpace(std::string_view text) {
  for (const char32_t codePoint : localisation::DecodeUtf8(text)) {
    if (!engine::IsTrimmedSpace(codePoint)) return false;
  }
  return true;
}

// The promises of the text helpers for any bytes, valid UTF-8 or not.
void CheckTextHelpers(std::string_view text) {
  // IsUpperAndTrimmed recognises upper case by this very property, so the item and mood checks
  // depend on it.
  const std::string upper = engine::ToUpperInvariant(text);
  Require(engine::ToUpperInvariant(upper) == upper, "upper-casing twice changes the text again");
  for (const std::string_view known : story::kKnownTags) {
    Require(engine::UpperInvariantEquals(text, known) == (upper == known),
            "UpperInvariantEquals disagrees with ToUpperInvariant");
  }
  if (IsValidUtf8(text)) {
    // Simple case mapping replaces each code point by one code point.
    Require(IsValidUtf8(upper), "upper-casing broke valid UTF-8");
    // Code points are counted rather than bytes, because an upper-case form may take a different
    // number of bytes in UTF-8.
    Require(localisation::DecodeUtf8(upper).size() == localisation::DecodeUtf8(text).size(),
            "upper-casing changed the number of code points");
  }

  const std::string_view trimmed = engine::Trim(text);
  // The bounds come first: the pointer subtraction and both substr calls below only make sense for
  // a view inside the argument. This binds Trim for text that is all white space too; its empty
  // result must still point into the text.
  Require(trimmed.data() >= text.data() && trimmed.data() + trimmed.size() <= text.data() + text.size(),
          "Trim returned a view outside its argument");
  // For two spaces, "ab" and one space, begin is 2 and the trimmed size is 2, so the removed parts
  // are substr(0, 2) and substr(4), and both must be white space.
  const size_t begin = static_cast<size_t>(trimmed.data() - text.data());
  Require(AllTrimmedSpace(text.substr(0, begin)) && AllTrimmedSpace(text.substr(begin + trimmed.size())),
          "Trim removed something that is not white space");
  // The check above shows that Trim does not take too much, this one that it does not take too
  // little.
  Require(IsTrimmed(trimmed), "Trim left white space at an end");
}

void CheckTag(std::string_view tag) {
  CheckTextHelpers(tag);
  // The stack fast path of the tag lookup must agree with upper-casing the whole tag.
  const std::string upper = engine::ToUpperInvariant(tag);
  const size_t known = story::FindKnownTag(tag);
  // The table's size stands for "not found" and remains when no entry equals the upper-cased tag.
  size_t expected = story::kKnownTags.size();
  for (size_t i = 0; i < story::kKnownTags.size(); ++i) {
    if (story::kKnownTags[i] == upper) expected = i;
  }
  Require(known == expected, "FindKnownTag disagrees with ToUpperInvariant");

  std::string error;
  // Every tag is tried, ordinary ones included, so the parser owes an error message even for a tag
  // that has nothing to do with prices.
  const auto price = story::ParsePriceTag(tag, &error);
  if (price) {
    // Only this direction is required. A tag may look like a price tag and still fail to parse;
    // CheckCompletion then expects an error for it.
    Require(story::IsPriceTag(tag),
            "a valid price tag is not seen as a price tag, so its price would be lost");
    Require(price->slot < story::kMaxOptions, "price slot out of range");
    // A price is at least 1, which leaves 0 in the completion's price array free to mean that the
    // slot has no price.
    Require(price->gems >= 1 && price->gems <= story::kMaxPrice, "price out of range");
  } else {
    Require(!error.empty(), "a rejected price tag has no error message");
  }
}

// Holds for the plain and the Arabic reading alike, so it tests nothing that shaping may alter in
// the speaker or the line; those are left to CheckPlainFields and CheckShapedFields.
void CheckFields(const story::DocumentPassage& passage, const story::PassageFields& fields) {
  for (const std::string& item : fields.itemsToActivate) {
    Require(IsUpperAndTrimmed(item), "a scene item is not upper case and trimmed");
    Require(item.find('-') == std::string::npos, "a scene item holds the item separator");
    Require(item.find('\n') == std::string::npos, "a scene item reaches past the first line");
  }
  Require(fields.isChangeScene || fields.itemsToActivate.empty(), "scene items without a scene change");
  // Like the tag checks that follow, this is one-way: a set flag needs its tag, but a tag need not
  // set the flag. A CHANGE tag on a text without a line break may leave isChangeScene false.
  Require(
      !fields.isChangeScene || (HasTag(passage, "CHANGE") && passage.text.find('\n') != std::string::npos),
      "a scene change without a CHANGE tag and a first line");
  Require(!fields.isChangeRoom || HasTag(passage, "CHANGEROOM"), "a room change without its tag");
  Require(!fields.tagValues.hasSms || HasTag(passage, "SMS"), "a phone message without its tag");
  Require(!fields.tagValues.hasCall || HasTag(passage, "CALL"), "a call without its tag");
  Require(!fields.tagValues.isThinking || HasTag(passage, "THINKING"), "a thought without its tag");
  Require(fields.tagValues.suspenseMusic >= -1 && fields.tagValues.suspenseMusic <= 1, "suspense value");
  // HasTag compares with the table's spelling, so a call tag must be stored as kKnownTags writes
  // it, not as the writer typed it.
  Require(fields.tagValues.callTag.empty() || HasTag(passage, fields.tagValues.callTag),
          "a call tag that is not tagged");
  // Unset means no change of clothes was asked for; a value that is set must be -1 or 1, so 0 is
  // refused.
  Require(!fields.isChangeCharsDefaultClothes || *fields.isChangeCharsDefaultClothes == -1 ||
              *fields.isChangeCharsDefaultClothes == 1,
          "clothes value");

  if (!passage.hasText) {
    Require(!fields.charName && !fields.text && !fields.emotion && !fields.links && !fields.noLinkMarkup &&
                !fields.moodBracketUnreadable,
            "text fields without a text");
  }
  if (fields.moodBracketUnreadable) {
    // The speaker is not listed here, so it may survive an unreadable mood bracket.
    Require(!fields.text && !fields.emotion && !fields.links,
            "an unreadable mood bracket kept text or links");
  }
  if (fields.noLinkMarkup) Require(!fields.emotion, "a mood was read without link markup");
  if (fields.emotion) Require(IsUpperAndTrimmed(*fields.emotion), "a mood is not upper case and trimmed");
  if (fields.links) {
    // The sizes are compared first because the loop below uses the document's index for both
    // lists.
    Require(passage.hasLinks && fields.links->size() == passage.links.size(),
            "the links do not match the document's links");
    for (size_t i = 0; i < passage.links.size(); ++i) {
      Require((*fields.links)[i] == story::LinkTarget(passage.links[i]), "a link lost its target");
    }
  } else {
    // Links may stay unset in three cases only: the passage has no text, its mood bracket is
    // unreadable, or the document lists no links.
    Require(!passage.hasText || fields.moodBracketUnreadable || passage.links.empty(),
            "the document's links were dropped");
  }
}

// Run on the plain reading only. The strings of the Arabic reading have been through the shaper,
// and CheckShapedFields asks no more of them than presence and valid UTF-8.
void CheckPlainFields(const story::PassageFields& fields) {
  if (fields.charName) {
    Require(IsTrimmedIfSet(fields.charName), "the speaker is not trimmed");
    Require(fields.charName->find(':') == std::string::npos, "the speaker holds the colon");
  }
  Require(IsTrimmedIfSet(fields.text), "the line is not trimmed");
}

// The shaped strings differ; everything else must be what the plain reading gave.
void CheckShapedFields(const story::PassageFields& plain, const story::PassageFields& shaped) {
  // Works on a copy: once the two shaped strings have been judged, the plain ones are put in their
  // place, so that a single comparison covers all remaining fields. The UTF-8 checks must
  // therefore come before the overwriting.
  story::PassageFields unshaped = shaped;
  Require(unshaped.charName.has_value() == plain.charName.has_value(),
          "Arabic changed whether a speaker is set");
  Require(unshaped.text.has_value() == plain.text.has_value(), "Arabic changed whether a line is set");
  if (unshaped.charName) Require(IsValidUtf8(*unshaped.charName), "a shaped speaker is not valid UTF-8");
  if (unshaped.text) Require(IsValidUtf8(*unshaped.text), "a shaped line is not valid UTF-8");
  unshaped.charName = plain.charName;
  unshaped.text = plain.text;
  Require(unshaped == plain, "Arabic changed a field that is not shaped");
}

// Works out the expected completion from the passage's links and tags and from the tag values
// already read, then compares. It runs for plain and shaped labels, so it counts labels but leaves
// their wording to CheckPassage.
void CheckCompletion(const story::DocumentPassage& passage, const story::PassageFields& fields,
                     const story::CompletionResult& result) {
  const story::PassageCompletion& completion = result.completion;
  const auto& links = passage.links;
  // A single link makes a choice only when its label differs from the whole link. One link without
  // a label of its own gives no option labels, two links give two, and four give three labels and
  // one error.
  const bool labelled = links.size() == 1 && story::LinkLabel(links[0]) != links[0];
  Require(completion.isChoice == (links.size() >= 2 || labelled), "choice passage misjudged");
  Require(completion.optionLabels.size() <= story::kMaxOptions, "more than three option labels");
  Require(completion.optionLabels.size() ==
              (completion.isChoice ? std::min(links.size(), story::kMaxOptions) : size_t{0}),
          "option labels do not match the links");

  std::array<int, story::kMaxOptions> expectedPrices{};
  // Too many links cost one error in total, however many there are: four or nine links both start
  // the count at 1.
  size_t expectedErrors = links.size() > story::kMaxOptions ? 1 : 0;
  for (const std::string_view tag : passage.tags) {
    if (!story::IsPriceTag(tag)) continue;
    const auto price = story::ParsePriceTag(tag);
    // A well-formed price is still an error when its slot has no label, such as slot 2 in a
    // passage with two links. A passage that is no choice has no labels, so each of its price tags
    // counts as an error.
    if (!price || price->slot >= completion.optionLabels.size()) {
      ++expectedErrors;
    } else {
      // When several valid tags price the same slot, the last one wins and no error is expected.
      expectedPrices[price->slot] = price->gems;
    }
  }
  for (size_t slot = 0; slot < story::kMaxOptions; ++slot) {
    const int gems = completion.prices[slot];
    Require(gems >= 0 && gems <= story::kMaxPrice, "a price out of 0..999");
    Require(gems == 0 || slot < completion.optionLabels.size(), "a price on a slot without a label");
  }
  Require(completion.prices == expectedPrices, "prices are not those of the price tags");
  Require(result.errors.size() == expectedErrors, "errors are not one per bad price tag and too many links");

  const story::PassageTagValues& values = fields.tagValues;
  // A call tag starts one operation and needs one at the end to stop the ringing. Suspense music
  // adds a start operation for -1 and for 1, but nothing at the end.
  Require(completion.endOperations.size() == (values.callTag.empty() ? 0u : 1u),
          "ringing is not stopped once");
  Require(completion.startOperations.size() ==
              (values.callTag.empty() ? 0u : 1u) + (values.suspenseMusic != 0 ? 1u : 0u),
          "start operations do not follow the tags");
  // The order decides when a passage carries several tags: a phone message goes before a call, and
  // a call before a thought.
  const story::DisplayVariant expectedDisplay = values.hasSms       ? story::DisplayVariant::PhoneMessage
                                                : values.hasCall    ? story::DisplayVariant::Call
                                                : values.isThinking ? story::DisplayVariant::Thought
                                                                    : story::DisplayVariant::Normal;
  Require(completion.display == expectedDisplay, "display variant does not follow the tags");
}

std::string Shape(std::string_view text, story::ArabicShapeOptions options) {
  return localisation::ShapeArabic(text, {.rightToLeft = options.rightToLeft,
                                          .hideDiacritics = options.hideDiacritics,
                                          .easternArabicDigits = options.easternArabicDigits});
}

// Stands in for the shaper and returns the text as it is, so that the Arabic path can be compared
// exactly with the plain one.
std::string Unchanged(std::string_view text, story::ArabicShapeOptions) { return std::string(text); }

void CheckSameDocument(const story::StoryDocument& a, const story::StoryDocument& b) {
  // The counts must agree before the loop, which indexes both documents by the positions of the
  // first.
  Require(a.Passages().size() == b.Passages().size(), "a reused document read a different passage count");
  for (size_t i = 0; i < a.Passages().size(); ++i) {
    const story::DocumentPassage& x = a.Passages()[i];
    const story::DocumentPassage& y = b.Passages()[i];
    const bool same = x.name == y.name && x.hasTags == y.hasTags && x.hasText == y.hasText &&
                      x.text == y.text && x.hasLinks == y.hasLinks &&
                      std::equal(x.tags.begin(), x.tags.end(), y.tags.begin(), y.tags.end()) &&
                      std::equal(x.links.begin(), x.links.end(), y.links.begin(), y.links.end());
    Require(same, "a reused document read a passage differently");
  }
}

void CheckPassage(const story::DocumentPassage& passage) {
  static const story::PassageTextOptions plainOptions;
  static const story::PassageTextOptions arabicOptions{.isArabic = true, .shapeArabic = Shape};
  static const story::PassageTextOptions unshapedOptions{.isArabic = true, .shapeArabic = Unchanged};

  // The reverse is allowed: a key may be present with an empty list.
  Require(passage.hasTags || passage.tags.empty(), "tags without a tags key");
  Require(passage.hasLinks || passage.links.empty(), "links without a links key");
  for (const std::string_view tag : passage.tags) CheckTag(tag);
  for (const std::string_view link : passage.links) CheckTextHelpers(link);
  CheckTextHelpers(passage.text);

  const story::PassageFields plain = story::ReadPassageFields(passage, plainOptions);
  CheckFields(passage, plain);
  CheckPlainFields(plain);
  Require(story::ReadPassageFields(passage, unshapedOptions) == plain,
          "the Arabic reading differs beyond shaping");
  const story::PassageFields arabic = story::ReadPassageFields(passage, arabicOptions);
  CheckFields(passage, arabic);
  CheckShapedFields(plain, arabic);

  const story::CompletionResult plainCompletion = story::CompletePassage(passage, plain.tagValues);
  CheckCompletion(passage, plain, plainCompletion);
  for (size_t slot = 0; slot < plainCompletion.completion.optionLabels.size(); ++slot) {
    // CheckCompletion has just established that there are no more labels than links, so the slot
    // is a valid index into the links.
    Require(plainCompletion.completion.optionLabels[slot] == story::LinkLabel(passage.links[slot]),
            "an option label is not its link's label");
  }
  const story::CompletionResult arabicCompletion =
      story::CompletePassage(passage, arabic.tagValues, arabicOptions);
  CheckCompletion(passage, arabic, arabicCompletion);
  for (const std::string& label : arabicCompletion.completion.optionLabels) {
    Require(IsValidUtf8(label), "a shaped option label is not valid UTF-8");
  }
  const story::CompletionResult unshapedCompletion =
      story::CompletePassage(passage, plain.tagValues, unshapedOptions);
  Require(unshapedCompletion.completion == plainCompletion.completion &&
              unshapedCompletion.errors == plainCompletion.errors,
          "the Arabic completion differs beyond shaping");
}

// simdjson hands over valid UTF-8 only; the text helpers promise more, so raw bytes are read as a passage
// too: parts split at NUL bytes are the text, then tags and link names in turn.
void CheckRawPassage(std::string_view bytes) {
  std::vector<std::string_view> parts;
  // The loop adds a part before it looks for the end, so there is at least one, and parts[0]
  // exists even for empty input. A NUL at the very end adds an empty last part.
  for (size_t at = 0;;) {
    const size_t end = bytes.find('\0', at);
    parts.push_back(bytes.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  std::vector<std::string_view> tags;
  std::vector<std::string_view> links;
  // Odd parts become tags and even ones links: "a", "b", "c", "d" split at NUL give the text "a",
  // the tags "b" and "d" and the link "c".
  for (size_t i = 1; i < parts.size(); ++i) (i % 2 == 1 ? tags : links).push_back(parts[i]);
  story::DocumentPassage passage;
  passage.name = "raw";
  passage.hasText = true;
  passage.text = parts[0];
  // The flags follow from the lists, because CheckPassage refuses tags or links whose key is said
  // to be absent.
  passage.hasTags = !tags.empty();
  passage.tags = tags;
  passage.hasLinks = !links.empty();
  passage.links = links;
  CheckPassage(passage);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view json(reinterpret_cast<const char*>(data), size);

  // One document reads every input, as the import reads a whole folder, so stale buffers would show.
  static story::StoryDocument reused;
  story::StoryDocument fresh;
  const bool read = fresh.Read(json);
  // The reused document reads the input even when the fresh one failed, so a later input also
  // meets whatever a failed read leaves behind.
  Require(reused.Read(json) == read, "a reused document disagrees about whether the input reads");
  if (!read) {
    Require(fresh.Passages().empty(), "a failed read left passages");
    Require(!fresh.Error().empty(), "a failed read gave no error");
    CheckRawPassage(json);
    return 0;
  }
  Require(fresh.Error().empty(), "a successful read kept an error");
  for (const story::DroppedBlock& dropped : fresh.DroppedBlocks()) {
    // The index must be checked before it is used to fetch the passage below.
    Require(dropped.passage < fresh.Passages().size(), "a dropped block names no passage");
    // Only a dropped text block takes the links with it; a passage without any "text" key keeps them.
    const story::DocumentPassage& passage = fresh.Passages()[dropped.passage];
    if (dropped.message.starts_with("text and links dropped"))
      Require(!passage.hasText && passage.links.empty(), "links kept although the text block was dropped");
  }
  CheckSameDocument(fresh, reused);

  for (const story::DocumentPassage& passage : fresh.Passages()) CheckPassage(passage);
  return 0;
}
