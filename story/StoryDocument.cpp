#include "story/StoryDocument.h"

#include <simdjson.h>

#include <algorithm>
#include <new>
#include <string>

namespace story {
namespace {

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

std::string WrongType(size_t index, std::string_view key, std::string_view expected,
                      simdjson::dom::element value) {
  std::string message = PassageLabel(index);
  message += ": \"";
  message += key;
  message += "\" is ";
  message += TypeName(value.type());
  message += ", not ";
  message += expected;
  return message;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

StoryDocument::StoryDocument() : parser_(std::make_unique<simdjson::dom::parser>()) {}
StoryDocument::~StoryDocument() = default;
StoryDocument::StoryDocument(StoryDocument&&) noexcept = default;
StoryDocument& StoryDocument::operator=(StoryDocument&&) noexcept = default;

bool StoryDocument::Fail(std::string message) {
  passages_.clear();
  lists_.clear();
  error_ = std::move(message);
  return false;
}

bool StoryDocument::Read(std::string_view json) { return Read(json, json.size()); }

bool StoryDocument::Read(std::string_view json, size_t readable) {
  try {
    return ReadPassages(json, std::max(readable, json.size()));
  } catch (const std::bad_alloc&) {
    return Fail("out of memory");
  }
}

bool StoryDocument::ReadPassages(std::string_view json, size_t readable) {
  passages_.clear();
  lists_.clear();
  ranges_.clear();
  error_.clear();
  // Editors on some systems save UTF-8 with a byte order mark; it is not part of the JSON text.
  if (json.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    json.remove_prefix(kByteOrderMark.size());
    readable -= kByteOrderMark.size();
  }

  simdjson::dom::element root;
  const bool copy = readable - json.size() < simdjson::SIMDJSON_PADDING;
  if (const auto error = parser_->parse(json.data(), json.size(), copy).get(root)) {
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
    ListRanges range{lists_.size(), lists_.size(), lists_.size(), lists_.size()};
    bool hasName = false;
    for (const auto field : passageObject) {
      const std::string_view key = field.key;
      if (key == "name") {
        if (field.value.get_string().get(passage.name))
          return Fail(WrongType(index, key, "a string", field.value));
        hasName = true;
      } else if (key == "text") {
        if (field.value.get_string().get(passage.text))
          return Fail(WrongType(index, key, "a string", field.value));
        passage.hasText = true;
      } else if (key == "tags") {
        simdjson::dom::array tags;
        if (field.value.get_array().get(tags)) return Fail(WrongType(index, key, "an array", field.value));
        range.tagsBegin = lists_.size();
        size_t tagIndex = 0;
        for (const auto tag : tags) {
          std::string_view value;
          if (tag.get_string().get(value)) {
            return Fail(PassageLabel(index) + ": tag " + std::to_string(tagIndex + 1) + " is " +
                        std::string(TypeName(tag.type())) + ", not a string");
          }
          lists_.push_back(value);
          ++tagIndex;
        }
        range.tagsEnd = lists_.size();
        passage.hasTags = true;
      } else if (key == "links") {
        simdjson::dom::array links;
        if (field.value.get_array().get(links)) return Fail(WrongType(index, key, "an array", field.value));
        range.linksBegin = lists_.size();
        size_t linkIndex = 0;
        for (const auto link : links) {
          const auto linkLabel = [&] {
            return PassageLabel(index) + ": link " + std::to_string(linkIndex + 1);
          };
          simdjson::dom::object linkObject;
          if (link.get_object().get(linkObject)) {
            return Fail(linkLabel() + " is " + std::string(TypeName(link.type())) + ", not an object");
          }
          std::string_view name;
          bool linkHasName = false;
          for (const auto linkField : linkObject) {
            if (linkField.key != "name") continue;
            if (linkField.value.get_string().get(name)) {
              return Fail(linkLabel() + ": \"name\" is " + std::string(TypeName(linkField.value.type())) +
                          ", not a string");
            }
            linkHasName = true;
          }
          if (!linkHasName) return Fail(linkLabel() + " has no \"name\"");
          lists_.push_back(name);
          ++linkIndex;
        }
        range.linksEnd = lists_.size();
        passage.hasLinks = true;
      }
    }
    if (!hasName) return Fail(PassageLabel(index) + " has no \"name\"");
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

}  // namespace story
