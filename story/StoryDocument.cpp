/*
 * Turns the JSON text into passages whose strings are views. Read guards ReadPassages, which walks
 * the parsed tree once: a fault in the document's frame or in a passage's name goes through Fail
 * and empties the result, while a fault in tags, text or links costs just that block and leaves a
 * message. Tags and link names of all passages grow in one shared list, tracked by offsets, and
 * become spans after the last passage is read. The strings live in the parser, so a new read ends
 * the views handed out before.
 */
#include "story/StoryDocument.h"

#include <simdjson.h>

#include <algorithm>
#include <new>
#include <string>

namespace story {
namespace {

// Integers above the signed 64-bit range arrive as UINT64, so three parser types share one
// wording; a type the switch does not list falls to the last return.
std::string_view TypeName(simdjson::dom::element_type type) {
  using simdjson::dom::element_type;
  switch (type) {
    case element_type::ARRAY:
      return "an array";
    case element_type::OBJECT:
      return "an object";
    case element_type::STRING:
      return "a string";
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE:
      return "a number";
    case element_type::BOOL:
      return "a truth value";
    case element_type::NULL_VALUE:
      return "null";
  }
  return "a value";
}

std::string PassageLabel(size_t index) {
  std::string label = "passage ";
  label += std::to_string(index + 1);
  return label;
}

std::string WrongType(std::string_view key, std::string_view expected, simdjson::dom::element value) {
  std::string message = "\"";
  message += key;
  message += "\" is ";
  message += TypeName(value.type());
  message += ", not ";
  message += expected;
  return message;
}

// Used where the fault fails the whole document, so the message itself must name the passage:
// index 2 gives "passage 3: "name" is null, not a string".
std::string WrongType(size_t index, std::string_view key, std::string_view expected,
                      simdjson::dom::element value) {
  return PassageLabel(index) + ": " + WrongType(key, expected, value);
}

std::string Dropped(std::string_view what, std::string_view why) {
  std::string message(what);
  message += " dropped (";
  message += why;
  message += ')';
  return message;
}

// The "name" of every link, appended to `names`; what is wrong with the first link that has none, else empty.
std::string ReadLinkNames(simdjson::dom::array links, std::vector<std::string_view>& names) {
  size_t linkIndex = 0;
  for (const auto link : links) {
    const std::string label = "link " + std::to_string(linkIndex + 1);
    simdjson::dom::object linkObject;
    // get() returns an error code, zero on success, so a true condition means the value has
    // another type.
    if (link.get_object().get(linkObject))
      return label + " is " + std::string(TypeName(link.type())) + ", not an object";
    std::string_view name;
    bool hasName = false;
    for (const auto linkField : linkObject) {
      // Each "name" must be a string, even one that a later "name" replaces; of several strings
      // the last counts.
      if (linkField.key != "name") continue;
      if (linkField.value.get_string().get(name))
        return label + ": \"name\" is " + std::string(TypeName(linkField.value.type())) + ", not a string";
      hasName = true;
    }
    if (!hasName) return label + " has no \"name\"";
    // Names pushed before a faulty link stay in the list; the caller cuts them off.
    names.push_back(name);
    ++linkIndex;
  }
  return {};
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// Constructor and destructor are defined here because the header just declares the parser, and
// unique_ptr needs the full type to delete it.
StoryDocument::StoryDocument() : parser_(std::make_unique<simdjson::dom::parser>()) {}
StoryDocument::~StoryDocument() = default;
// Moving hands over the vectors' buffers and the parser, so spans and strings taken from the
// source stay valid under the new owner.
StoryDocument::StoryDocument(StoryDocument&&) noexcept = default;
StoryDocument& StoryDocument::operator=(StoryDocument&&) noexcept = default;

// Returns false so that a failing step can report and leave in one statement, and clears what was
// gathered, so a failed read shows no passages.
bool StoryDocument::Fail(std::string message) {
  passages_.clear();
  lists_.clear();
  dropped_.clear();
  error_ = std::move(message);
  return false;
}

bool StoryDocument::Read(std::string_view json) {
  try {
    // The parser reports its failures as codes; what is caught here is an allocation that fails
    // while lists or messages grow.
    return ReadPassages(json);
  } catch (const std::bad_alloc&) {
    return Fail("out of memory");
  }
}

bool StoryDocument::ReadPassages(std::string_view json) {
  passages_.clear();
  lists_.clear();
  ranges_.clear();
  dropped_.clear();
  error_.clear();
  // Editors on some systems save UTF-8 with a byte order mark; it is not part of the JSON text.
  if (json.substr(0, kByteOrderMark.size()) == kByteOrderMark) json.remove_prefix(kByteOrderMark.size());

  simdjson::dom::element root;
  // With its default arguments parse() copies the input into a padded buffer when it must, and
  // strings are unescaped into the parser's own storage, so `json` need not outlive this call.
  if (const auto error = parser_->parse(json.data(), json.size()).get(root)) {
    return Fail(std::string("not JSON: ") + simdjson::error_message(error));
  }
  simdjson::dom::object document;
  if (root.get_object().get(document))
    return Fail("no \"passages\" array: the document is not a JSON object");
  simdjson::dom::element passagesValue;
  bool found = false;
  for (const auto field : document) {
    // A repeated key: the later value wins, as it would in a keyed lookup that overwrites.
    if (field.key == "passages") {
      passagesValue = field.value;
      found = true;
    }
  }
  if (!found) return Fail("no \"passages\" array");
  simdjson::dom::array passages;
  if (passagesValue.get_array().get(passages)) {
    return Fail(std::string("no \"passages\" array: \"passages\" is ") +
                std::string(TypeName(passagesValue.type())));
  }

  size_t index = 0;
  for (const auto passageValue : passages) {
    simdjson::dom::object passageObject;
    if (passageValue.get_object().get(passageObject)) {
      return Fail(PassageLabel(index) + " is " + std::string(TypeName(passageValue.type())) +
                  ", not an object");
    }
    DocumentPassage passage;
    // All four offsets start at the list's end, so a passage without tags or links gets empty
    // ranges.
    ListRanges range{lists_.size(), lists_.size(), lists_.size(), lists_.size()};
    bool hasName = false;
    // What each block lost; a repeated key replaces the block, and what it lost, with the later value.
    std::string tagsDropped, textDropped, linksDropped;
    for (const auto field : passageObject) {
      const std::string_view key = field.key;
      if (key == "name") {
        if (field.value.get_string().get(passage.name))
          return Fail(WrongType(index, key, "a string", field.value));
        hasName = true;
      } else if (key == "text") {
        textDropped.clear();
        passage.hasText = !field.value.get_string().get(passage.text);
        if (!passage.hasText) {
          // Clears a text that an earlier "text" key left behind.
          passage.text = {};
          textDropped = Dropped("text and links", WrongType(key, "a string", field.value));
        }
      } else if (key == "tags") {
        tagsDropped.clear();
        // A repeated "tags" key starts a new range; entries of the earlier one stay in lists_, but
        // no range covers them.
        range.tagsBegin = range.tagsEnd = lists_.size();
        simdjson::dom::array tags;
        passage.hasTags = !field.value.get_array().get(tags);
        if (!passage.hasTags) {
          tagsDropped = Dropped("tags", WrongType(key, "an array", field.value));
          continue;
        }
        size_t tagIndex = 0;
        for (const auto tag : tags) {
          std::string_view value;
          if (tag.get_string().get(value)) {
            // The tag block stops here: the tags before this one still count.
            const std::string which = "tag " + std::to_string(tagIndex + 1);
            // With four tags of which the third is a number, tagsEnd ends up two past tagsBegin,
            // hasTags stays true, and the message is "tags from tag 3 on dropped (tag 3 is a
            // number, not a string)".
            tagsDropped = Dropped("tags from " + which + " on",
                                  which + " is " + std::string(TypeName(tag.type())) + ", not a string");
            break;
          }
          lists_.push_back(value);
          ++tagIndex;
        }
        range.tagsEnd = lists_.size();
      } else if (key == "links") {
        linksDropped.clear();
        range.linksBegin = range.linksEnd = lists_.size();
        passage.hasLinks = false;
        simdjson::dom::array links;
        if (field.value.get_array().get(links)) {
          linksDropped = Dropped("links", WrongType(key, "an array", field.value));
          continue;
        }
        const std::string problem = ReadLinkNames(links, lists_);
        if (!problem.empty()) {
          // Half a list of links would send a choice to the wrong passage: none of them is kept.
          lists_.resize(range.linksBegin);
          linksDropped = Dropped("links", problem);
          continue;
        }
        range.linksEnd = lists_.size();
        passage.hasLinks = true;
      }
    }
    if (!hasName) return Fail(PassageLabel(index) + " has no \"name\"");
    // Decided after the loop because keys come in any order: links read before or after a bad text
    // go alike. The text message already speaks for them, so theirs is cleared.
    if (!textDropped.empty()) {
      // The links are read in the text block, which stopped before them.
      passage.hasLinks = false;
      range.linksBegin = range.linksEnd = range.tagsEnd;
      linksDropped.clear();
    }
    for (std::string* dropped : {&tagsDropped, &textDropped, &linksDropped})
      if (!dropped->empty()) dropped_.push_back({index, std::move(*dropped)});
    passages_.push_back(passage);
    ranges_.push_back(range);
    ++index;
  }

  // lists_ has stopped growing: the views into it can be made now.
  for (size_t i = 0; i < passages_.size(); ++i) {
    const ListRanges& range = ranges_[i];
    passages_[i].tags =
        std::span<const std::string_view>(lists_).subspan(range.tagsBegin, range.tagsEnd - range.tagsBegin);
    passages_[i].links = std::span<const std::string_view>(lists_).subspan(range.linksBegin,
                                                                           range.linksEnd - range.linksBegin);
  }
  return true;
}

std::string StoryDocument::Describe(const DroppedBlock& dropped) const {
  std::string line = "passage \"";
  // An index beyond the current passages, as after a failed read, gives an empty name instead of
  // reading out of bounds.
  if (dropped.passage < passages_.size()) line += passages_[dropped.passage].name;
  line += "\": ";
  line += dropped.message;
  return line;
}

}  // namespace story
