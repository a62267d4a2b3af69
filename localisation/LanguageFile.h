// Reading a language file: lines of "msgid" keys and "msgstr" texts, one entry per key line, text line and
// one further line. A malformed file loads what it can; each fault names its line.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace localisation {

struct LanguageFileFault {
  size_t line = 0;  // from 1
  std::string what;
};

struct LanguageFile {
  std::map<std::string, std::string> texts;
  std::vector<LanguageFileFault> faults;
};

// The lines of a text: a line ends at CR, LF or CRLF; a break at the very end starts no further line.
std::vector<std::string_view> SplitLines(std::string_view text);

// Reads the entries. An entry is stored when the line after its text line arrives, so one whose text line is
// the file's last line is not; lines after that further line, up to the next key line, replace the entry's
// text (the first one becomes it, others follow after a line feed). No escapes are read: texts stay exactly
// as they stand between the quotes. Faults, each skipped: a key or text line too short for its prefix and
// closing quote, any line before the first key line, a key given a second time (the first text stays).
LanguageFile ReadLanguageFile(std::string_view text);

}  // namespace localisation
