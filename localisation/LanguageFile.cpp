/*
 * Splits the text into lines and runs them through a small state machine that turns key and text
 * lines into map entries. A key line opens an entry, a text line supplies its value, and a later
 * line stores it. Problems are collected as numbered faults while reading goes on.
 */
#include "localisation/LanguageFile.h"

#include <optional>

namespace localisation {

namespace {

constexpr std::string_view kKeyPrefix = "msgid \"";
constexpr std::string_view kTextPrefix = "msgstr \"";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What stands between the prefix and the closing character, or nullopt when the line is too short for both.
std::optional<std::string> Quoted(std::string_view line, std::string_view prefix) {
  // The 1 is for the closing character: msgid "" has 8 characters against a prefix of 7, so it
  // passes and gives an empty key.
  if (line.size() < prefix.size() + 1) return std::nullopt;
  return std::string(line.substr(prefix.size(), line.size() - prefix.size() - 1));
}

}  // namespace

// The views point into text, which must outlive them. Empty lines are kept, so an index plus one
// is the line number.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // CRLF is skipped as one break; counted as two, it would add an empty line and shift the
    // numbers in the faults.
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

LanguageFile ReadLanguageFile(std::string_view text) {
  // Left in place, the mark would keep the first line from matching the key prefix.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  LanguageFile file;
  std::map<std::string, size_t> keyLines;  // where each stored key was given, for the fault of a second one
  // currentKey stays set for continuation lines, while pendingKey lasts only until its entry is
  // stored or found to be a duplicate.
  std::optional<std::string> currentKey, pendingKey, collected;
  size_t pendingLine = 0;
  const std::vector<std::string_view> lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const size_t number = i + 1;
    auto fault = [&](std::string what) { file.faults.push_back({number, std::move(what)}); };
    if (line.starts_with(kKeyPrefix)) {
      std::optional<std::string> key = Quoted(line, kKeyPrefix);
      if (!key) {
        fault("a key line with no key and no closing quote");
        continue;
      }
      currentKey = pendingKey = std::move(key);
      pendingLine = number;
    } else if (line.starts_with(kTextPrefix)) {
      std::optional<std::string> value = Quoted(line, kTextPrefix);
      if (!value) {
        fault("a text line with no text and no closing quote");
        continue;
      }
      if (!currentKey) {
        fault("a text before the first key");
        continue;
      }
      collected = std::move(value);
    } else if (!currentKey) {
      fault("a line before the first key");
    } else if (pendingKey && collected) {
      auto [at, added] = keyLines.try_emplace(*pendingKey, pendingLine);
      if (added)
        file.texts[*pendingKey] = *collected;
      else
        file.faults.push_back({pendingLine, "the key \"" + *pendingKey + "\" was given before, at line " +
                                                std::to_string(at->second) + "; the first text stays"});
      // The line that triggered the storing is not part of the text. With collected empty, the
      // next plain line starts a new text.
      pendingKey.reset();
      collected.reset();
    } else if (collected) {
      *collected += "\n";
      *collected += line;
      // Stored again after each added line, so the end of the file needs no final write.
      file.texts[*currentKey] = *collected;
    } else {
      // After the text "x" and a blank line, a line y replaces x, and a line z then makes it y,
      // line feed, z.
      file.texts[*currentKey] = std::string(line);
      collected = std::string(line);
    }
  }
  if (pendingKey && collected)
    file.faults.push_back({lines.size(), "the text of \"" + *pendingKey +
                                             "\" is the last line, with no line after it: it is not loaded"});
  return file;
}

}  // namespace localisation
