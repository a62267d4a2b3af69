/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 goes through the header's inline
 * decoder, which handles ASCII and intact two-byte sequences itself and leaves the rest to
 * DecodeMultiByteUtf8. That function classifies the lead byte, then checks each following byte
 * against the allowed range. Encoding goes the other way through WriteUtf8.
 */
#include "localisation/Utf8.h"

#include <cstddef>

namespace localisation {
namespace {

struct SequenceStart {
  int length = 0;  // 0: the byte cannot start a sequence
  char32_t leadBits = 0;
  unsigned char secondMin = 0x80;  // narrower second-byte ranges rule out overlongs and surrogates
  unsigned char secondMax = 0xBF;
};

SequenceStart ClassifyLeadByte(unsigned char lead) {
  // C0 and C1 are left out because they could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) return {2, lead & 0x1Fu, 0x80, 0xBF};
  if (lead == 0xE0) return {3, lead & 0x0Fu, 0xA0, 0xBF};
  if (lead == 0xED) return {3, lead & 0x0Fu, 0x80, 0x9F};
  // ED lies inside this range, so its narrower test has to come first.
  if (lead >= 0xE1 && lead <= 0xEF) return {3, lead & 0x0Fu, 0x80, 0xBF};
  if (lead == 0xF0) return {4, lead & 0x07u, 0x90, 0xBF};
  // F4 8F BF BF is U+10FFFF, the last code point; a second byte of 90 would go beyond it.
  if (lead == 0xF4) return {4, lead & 0x07u, 0x80, 0x8F};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, lead & 0x07u, 0x80, 0xBF};
  return {};
}

}  // namespace

char32_t DecodeMultiByteUtf8(std::string_view utf8, std::size_t& position) {
  const SequenceStart start = ClassifyLeadByte(static_cast<unsigned char>(utf8[position]));
  // The lead byte is consumed even when it is invalid, so the loop in DecodeUtf8 always advances.
  ++position;
  if (start.length == 0) return kReplacementCharacter;
  char32_t codePoint = start.leadBits;
  for (int index = 1; index < start.length; ++index) {
    const unsigned char low = index == 1 ? start.secondMin : 0x80;
    const unsigned char high = index == 1 ? start.secondMax : 0xBF;
    if (position >= utf8.size()) return kReplacementCharacter;
    const auto byte = static_cast<unsigned char>(utf8[position]);
    // The offending byte is not consumed: it may start the next sequence.
    if (byte < low || byte > high) return kReplacementCharacter;
    // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    codePoint = (codePoint << 6) | (byte & 0x3Fu);
    ++position;
  }
  return codePoint;
}

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string codePoints;
  // A byte yields at most one code point, so this is enough for the whole text.
  codePoints.reserve(utf8.size());
  std::size_t position = 0;
  while (position < utf8.size()) codePoints.push_back(DecodeNextUtf8(utf8, position));
  return codePoints;
}

void AppendUtf8(std::string& utf8, char32_t codePoint) {
  char bytes[kMaxUtf8Length];
  utf8.append(bytes, WriteUtf8(bytes, codePoint));
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  std::string utf8;
  utf8.reserve(codePoints.size());
  for (const char32_t codePoint : codePoints) AppendUtf8(utf8, codePoint);
  return utf8;
}

}  // namespace localisation
