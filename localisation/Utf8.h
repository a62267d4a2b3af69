#pragma once
// UTF-8 to code points and back, for text from story files and translations that may be damaged.
// Bad bytes never fail a load: each maximal invalid subsequence becomes one U+FFFD, as Unicode recommends,
// so a broken line still shows everything around the damage.

#include <cstddef>
#include <string>
#include <string_view>

namespace localisation {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

std::u32string DecodeUtf8(std::string_view utf8);

// The code point at utf8[position] (position < utf8.size()); moves position past it. Inline for loops that
// decode straight into their own buffers; ASCII and two-byte sequences (Arabic) take the short path.
char32_t DecodeMultiByteUtf8(std::string_view utf8, std::size_t& position);
inline char32_t DecodeNextUtf8(std::string_view utf8, std::size_t& position) {
  const auto lead = static_cast<unsigned char>(utf8[position]);
  if (lead < 0x80) {
    ++position;
    return lead;
  }
  if (lead >= 0xC2 && lead <= 0xDF && position + 1 < utf8.size()) {
    const auto trail = static_cast<unsigned char>(utf8[position + 1]);
    if ((trail & 0xC0) == 0x80) {
      position += 2;
      return (char32_t{lead & 0x1Fu} << 6) | (trail & 0x3Fu);
    }
  }
  return DecodeMultiByteUtf8(utf8, position);
}

// Surrogates and values above U+10FFFF cannot be written as UTF-8; they are written as U+FFFD.
void AppendUtf8(std::string& utf8, char32_t codePoint);
// Writes one code point (at most kMaxUtf8Length bytes) at out and returns the end of what it wrote.
inline constexpr std::size_t kMaxUtf8Length = 4;
inline char* WriteUtf8(char* out, char32_t codePoint) {
  if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) codePoint = kReplacementCharacter;
  const auto put = [&out](char32_t byte) { *out++ = static_cast<char>(byte); };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    put(0xC0 | (codePoint >> 6));
    put(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    put(0xE0 | (codePoint >> 12));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  } else {
    put(0xF0 | (codePoint >> 18));
    put(0x80 | ((codePoint >> 12) & 0x3F));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
  return out;
}
std::string EncodeUtf8(std::u32string_view codePoints);

}  // namespace localisation
