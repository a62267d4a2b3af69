/*
 * Upper-cases, compares and trims UTF-8 text by fixed code point tables, so no locale takes part.
 * ASCII bytes are handled directly; anything else goes through one decoder, which reports
 * malformed input as a one-byte step, so the loops always advance and bad bytes are copied
 * unchanged. Upper-casing changes ASCII and two-byte letters only, while trimming also recognises
 * three-byte spaces.
 */
#include "engine/TextCase.h"

#include <cstdint>

namespace engine {
namespace {

// Lies above every real code point, so IsTrimmedSpace rejects it and trimming stops at malformed
// bytes.
constexpr char32_t kNoCodePoint = 0xFFFFFFFF;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one well-formed sequence of up to three bytes at text[at]; anything else is kNoCodePoint with
// length 1. Four-byte sequences never matter here: no space and no mapped letter lies above U+FFFF.
char32_t DecodeAt(std::string_view text, size_t at, size_t& length) {
  // Set before any check, so each failure return makes the caller step over a single byte.
  length = 1;
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return lead;
  // C0 and C1 are left out because they could only encode values below 0x80, which must take one
  // byte.
  if (lead >= 0xC2 && lead <= 0xDF && at + 1 < text.size()) {
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (!IsContinuation(second)) return kNoCodePoint;
    length = 2;
    // C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
    return (char32_t{lead} & 0x1F) << 6 | (char32_t{second} & 0x3F);
  }
  if (lead >= 0xE0 && lead <= 0xEF && at + 2 < text.size()) {
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const auto third = static_cast<unsigned char>(text[at + 2]);
    if (!IsContinuation(second) || !IsContinuation(third)) return kNoCodePoint;
    const char32_t value =
        (char32_t{lead} & 0x0F) << 12 | (char32_t{second} & 0x3F) << 6 | (char32_t{third} & 0x3F);
    // Refuses overlong forms, such as E0 80 80 for zero, and the UTF-16 surrogate range.
    if (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF)) return kNoCodePoint;
    length = 3;
    return value;
  }
  return kNoCodePoint;
}

bool Odd(char32_t c) { return (c & 1) != 0; }

// Simple upper-case mapping of U+0080..U+07FF (all two-byte letters the mapping covers); 0 means unchanged.
char32_t UpperOfTwoByte(char32_t c) {
  if (c < 0x100) {
    if (c == 0xB5) return 0x39C;
    if (c == 0xFF) return 0x178;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    return 0;
  }
  if (c < 0x180) {
    if (c == 0x131) return 'I';
    if (c == 0x17F) return 'S';
    // In these runs capitals are even and their small letters odd: 0x101 becomes 0x100. The next
    // test covers the runs with the opposite parity: 0x13A becomes 0x139.
    if ((c <= 0x12F || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) && Odd(c)) return c - 1;
    if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && !Odd(c)) return c - 1;
    return 0;
  }
  if (c >= 0x370 && c < 0x400) {
    switch (c) {
      case 0x371:
      case 0x373:
      case 0x377:
      case 0x3FB:
        return c - 1;
      case 0x37B:
      case 0x37C:
      case 0x37D:
        return c + 0x82;
      case 0x3AC:
        return 0x386;
      case 0x3AD:
      case 0x3AE:
      case 0x3AF:
        return c - 0x25;
      // Final sigma shares its capital with 0x3C3; it must be caught before the range below, which
      // would give the unassigned 0x3A2.
      case 0x3C2:
        return 0x3A3;
      case 0x3CC:
        return 0x38C;
      case 0x3CD:
      case 0x3CE:
        return c - 0x3F;
      case 0x3D0:
        return 0x392;
      case 0x3D1:
        return 0x398;
      case 0x3D5:
        return 0x3A6;
      case 0x3D6:
        return 0x3A0;
      case 0x3D7:
        return 0x3CF;
      case 0x3F0:
        return 0x39A;
      case 0x3F1:
        return 0x3A1;
      case 0x3F2:
        return 0x3F9;
      case 0x3F3:
        return 0x37F;
      case 0x3F5:
        return 0x395;
      case 0x3F8:
        return 0x3F7;
      default:
        break;
    }
    if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;
    if (c >= 0x3D8 && c <= 0x3EF && Odd(c)) return c - 1;
    return 0;
  }
  if (c >= 0x400 && c < 0x530) {
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    // Stands outside the alternating pairs, whose parity flips between 0x4C1 and 0x4CE.
    if (c == 0x4CF) return 0x4C0;
    if (((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || c >= 0x4D0) && Odd(c)) return c - 1;
    if (c >= 0x4C2 && c <= 0x4CE && !Odd(c)) return c - 1;
    return 0;
  }
  return 0;
}

// Two branches suffice because the mapping yields nothing above 0x7FF; 0xC9 becomes C3 89.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string ToUpperInvariant(std::string_view utf8) {
  std::string out;
  out.resize(utf8.size());
  size_t i = 0;
  // ASCII runs go byte by byte without decoding.
  for (; i < utf8.size(); ++i) {
    const char byte = utf8[i];
    if (static_cast<unsigned char>(byte) >= 0x80) break;
    out[i] = (byte >= 'a' && byte <= 'z') ? static_cast<char>(byte - 'a' + 'A') : byte;
  }
  if (i == utf8.size()) return out;
  out.resize(i);
  while (i < utf8.size()) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      out += (byte >= 'a' && byte <= 'z') ? static_cast<char>(byte - 'a' + 'A') : static_cast<char>(byte);
      ++i;
      continue;
    }
    size_t length = 1;
    const char32_t c = DecodeAt(utf8, i, length);
    // Length 2 implies a successful decode; three-byte characters and malformed bytes get 0 and
    // are copied as they are.
    const char32_t upper = length == 2 ? UpperOfTwoByte(c) : 0;
    if (upper != 0) {
      AppendUtf8(out, upper);
    } else {
      out.append(utf8.substr(i, length));
    }
    i += length;
  }
  return out;
}

// Only text is mapped, so upperAscii must already be in upper case.
bool UpperInvariantEquals(std::string_view text, std::string_view upperAscii) {
  bool ascii = true;
  for (char byte : text) {
    if (static_cast<unsigned char>(byte) >= 0x80) {
      ascii = false;
      break;
    }
  }
  // Non-ASCII text can still match: 0x131 maps to plain I. Lengths are therefore compared only
  // after this point.
  if (!ascii) return ToUpperInvariant(text) == upperAscii;
  if (text.size() != upperAscii.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char byte = text[i];
    const char upper = (byte >= 'a' && byte <= 'z') ? static_cast<char>(byte - 'a' + 'A') : byte;
    if (upper != upperAscii[i]) return false;
  }
  return true;
}

bool IsTrimmedSpace(char32_t c) {
  if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
  if (c < 0xA0) return false;
  return c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

// Returns a view into the caller's bytes, valid only as long as they are; text made only of spaces
// gives an empty view.
std::string_view Trim(std::string_view utf8) {
  size_t begin = 0;
  while (begin < utf8.size()) {
    const auto byte = static_cast<unsigned char>(utf8[begin]);
    if (byte < 0x80) {
      if (byte != ' ' && (byte < 0x09 || byte > 0x0D)) break;
      ++begin;
      continue;
    }
    size_t length = 1;
    if (!IsTrimmedSpace(DecodeAt(utf8, begin, length))) break;
    begin += length;
  }
  size_t end = utf8.size();
  while (end > begin) {
    const auto byte = static_cast<unsigned char>(utf8[end - 1]);
    if (byte < 0x80) {
      if (byte != ' ' && (byte < 0x09 || byte > 0x0D)) break;
      --end;
      continue;
    }
    // Step back to the start of the last code point; spaces are at most three bytes long.
    size_t start = end - 1;
    // Stopping at begin keeps the backward scan out of what the first loop trimmed.
    while (start > begin && end - start < 3 && IsContinuation(static_cast<unsigned char>(utf8[start])))
      --start;
    size_t length = 1;
    const char32_t c = DecodeAt(utf8, start, length);
    // The decoded character must end exactly at end: in C2 A0 80 the space covers two bytes, so
    // the stray 80 stops the trimming.
    if (start + length != end || !IsTrimmedSpace(c)) break;
    end = start;
  }
  return utf8.substr(begin, end - begin);
}

}  // namespace engine
