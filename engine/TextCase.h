// Culture-independent text helpers the story import relies on: the same results on every device and locale.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Simple (one code point to one code point) upper-case mapping for ASCII, Latin-1 Supplement, Latin
// Extended-A, Greek and Cyrillic; "ß" stays "ß" because its upper case is two letters. Everything else,
// invalid UTF-8 bytes included, is copied unchanged.
std::string ToUpperInvariant(std::string_view utf8);

// True when ToUpperInvariant(text) == upperAscii, without building the upper-cased copy for ASCII text.
// upperAscii must be ASCII upper case.
bool UpperInvariantEquals(std::string_view text, std::string_view upperAscii);

// True for white space the import trims: ASCII blank, tab, CR, LF, VT, FF and the Unicode spaces U+00A0,
// U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F and U+3000.
bool IsTrimmedSpace(char32_t codePoint);

// Removes that white space from both ends; the result views the argument.
std::string_view Trim(std::string_view utf8);

}  // namespace engine
