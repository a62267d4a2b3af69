// The story checker: tells writers what is wrong in a story document, and where, before the import or the
// game trips over it. Each problem is one line "file: passage: error|warning: message" (a problem of the
// whole document has no passage part), reported once.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "story/NameSet.h"

namespace story {

class StoryDocument;
struct PassageFields;

enum class CheckSeverity { Error, Warning };

struct CheckProblem {
  std::string file;
  std::string passage;  // empty for a problem of the whole document
  CheckSeverity severity = CheckSeverity::Error;
  std::string message;

  std::string Line() const;
  bool operator==(const CheckProblem&) const = default;
};

struct CheckContext {
  NameSet defaultNames;   // the names the documents are written with
  NameSet languageNames;  // the names of the document's language; Arabic scenes use the default names
  std::string language;   // two-letter code; "ar" documents keep the default names
};

// The ten language codes, as the story folders are named.
inline constexpr std::string_view kLanguageCodes[] = {"en", "it", "fr", "tr", "ru",
                                                      "de", "pt", "es", "ar", "pl"};

// The language of a story document path: the name of the folder holding it, when that is a language code;
// else empty. "assets/story/fr/CHAPTER2.txt" is "fr".
std::string_view LanguageOfStoryPath(std::string_view path);

// What the import made of the text already, with the context's names: the prepared text, the document read from it
// and each passage's record. The checker then reads the text once at most, and only for the errors: its warnings may
// then name a mood or speaker as prepared.
struct PreparedStory {
  std::string_view text;
  const StoryDocument* document = nullptr;
  std::span<const PassageFields> fields;
  bool plainFields = true;  // read without shaping (not Arabic)
};

// Problems in document order: those of the whole document first, then passage by passage. Errors: unreadable
// document, no START, no chapter end reachable from START, links to missing passages or to their own passage,
// more than three links, malformed price tags, priced labels that are game store keys, unreadable mood
// brackets, scene changes without items or with items that are neither background codes nor character names
// (judged after the import's own text preparation for the language). Warnings: unreachable passages, duplicate
// names, moods outside the mood table, priced labels used twice, tags that look misspelt, a mood bracket in a
// line without link markup, scene changes naming more than two characters, and lines spoken by a character whom
// the scene they play in does not name, on some path from START (the stage has two slots). `heartline import`
// refuses every document with an error.
std::vector<CheckProblem> CheckStoryText(std::string_view fileLabel, std::string_view text,
                                         const CheckContext& context, const PreparedStory* prepared = nullptr);

}  // namespace story
