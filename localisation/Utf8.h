#pragma once
// UTF-8 to code points and back, for text from story files and translations that may be damaged.
// Bad bytes never fail a load: each maximal invalid subsequence becomes one U+FFFD, as Unicode recommends,
// so a broken line still shows everything around the damage.

#include <string>
#include <string_view>

namespace localisation {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

std::u32string DecodeUtf8(std::string_view utf8);

// Surrogates and values above U+10FFFF cannot be written as UTF-8; they are written as U+FFFD.
void AppendUtf8(std::string& utf8, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view codePoints);

}  // namespace localisation
