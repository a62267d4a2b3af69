// Lettering as outlines: the game's SVG loader draws no <text>, so words in the art (the logo, chapter
// numbers) are glyph outlines read from a TrueType file of the system's DejaVu family.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Svg.h"

namespace art {

// Reads a TrueType file into memory and turns text into SVG paths. The constructor locates the
// tables and the character map, and throws if something needed is absent. After that each byte of
// a text goes from character code to glyph number, then to its advance width and its outline,
// which is decoded straight from the file bytes. All reads pass through bounds-checked big-endian
// helpers, so a truncated file raises an exception.
class Font {
 public:
  explicit Font(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
      throw std::runtime_error("cannot read font " + file + " (install fonts-dejavu-core or pass --fonts)");
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (data_.size() < 12) throw std::runtime_error("not a TrueType font: " + file);
    uint16_t tables = u16(4);
    for (uint16_t i = 0; i < tables; ++i) {
      // The table records follow the 12-byte header, 16 bytes each: a four-letter tag first and
      // the table's offset at byte 8. Record 2 starts at 44, with its offset at 52.
      size_t record = 12 + 16u * i;
      if (record + 16 > data_.size()) throw std::runtime_error("font file is cut short: " + file);
      tables_[std::string(data_.begin() + static_cast<long>(record),
                          data_.begin() + static_cast<long>(record) + 4)] = u32(record + 8);
    }
    // Checked before use, since the indexing below would otherwise quietly insert an offset of 0
    // for an absent table.
    for (const char* needed : {"head", "hhea", "hmtx", "loca", "glyf", "cmap", "maxp"}) {
      if (!tables_.count(needed))
        throw std::runtime_error(std::string("font lacks table ") + needed + ": " + file);
    }
    unitsPerEm_ = u16(tables_["head"] + 18);
    // Tells glyphOffset whether loca holds 32-bit or 16-bit entries.
    longOffsets_ = u16(tables_["head"] + 50) != 0;
    horizontalMetrics_ = u16(tables_["hhea"] + 34);
    glyphCount_ = u16(tables_["maxp"] + 4);
    // Needs the table offsets, so it runs last.
    findUnicodeMap();
  }

  // Width of an ASCII/Latin-1 text at the given size.
  double advance(const std::string& text, double size, double spacing = 0) const {
    double width = 0;
    // The unsigned type keeps bytes above 127 positive. Each byte counts as one character, so
    // UTF-8 sequences would come out as several letters.
    for (unsigned char c : text) width += advanceOf(glyphFor(c)) * size / unitsPerEm_ + spacing;
    // Spacing belongs between letters only, so the one added after the last letter is taken off:
    // three letters have two gaps.
    return text.empty() ? 0 : width - spacing;
  }

  // Outline path of the text with its baseline starting at (x, y).
  Path outline(const std::string& text, double x, double y, double size, double spacing = 0) const {
    Path path;
    double scale = size / unitsPerEm_;
    for (unsigned char c : text) {
      uint16_t glyph = glyphFor(c);
      appendGlyph(path, glyph, x, y, scale, 0, 0, 0);
      x += advanceOf(glyph) * scale + spacing;
    }
    return path;
  }
  // Same, centred on x.
  Path centred(const std::string& text, double x, double y, double size, double spacing = 0) const {
    // Centres by advance width, including the blank margins of the first and last glyph, not by
    // the visible ink.
    return outline(text, x - advance(text, size, spacing) / 2, y, size, spacing);
  }

 private:
  uint16_t u16(size_t at) const {
    if (at + 2 > data_.size()) throw std::runtime_error("font file is cut short");
    // The bytes go through unsigned char because a negative char would smear its sign over the
    // upper byte.
    return static_cast<uint16_t>((static_cast<unsigned char>(data_[at]) << 8) |
                                 static_cast<unsigned char>(data_[at + 1]));
  }
  int16_t s16(size_t at) const { return static_cast<int16_t>(u16(at)); }
  uint32_t u32(size_t at) const { return (static_cast<uint32_t>(u16(at)) << 16) | u16(at + 2); }
  uint8_t u8(size_t at) const {
    if (at >= data_.size()) throw std::runtime_error("font file is cut short");
    return static_cast<uint8_t>(data_[at]);
  }

  void findUnicodeMap() {
    size_t cmap = tables_.at("cmap");
    uint16_t count = u16(cmap + 2);
    for (uint16_t i = 0; i < count; ++i) {
      uint16_t platform = u16(cmap + 4 + 8u * i), encoding = u16(cmap + 6 + 8u * i);
      size_t sub = cmap + u32(cmap + 8 + 8u * i);
      // Accepts the first format 4 subtable marked as Unicode (platform 0) or Windows Unicode BMP
      // (3, 1); glyphFor understands that layout only.
      if (u16(sub) == 4 && (platform == 0 || (platform == 3 && encoding == 1))) {
        format4_ = sub;
        return;
      }
    }
    throw std::runtime_error("font has no Unicode character map");
  }

  uint16_t glyphFor(uint32_t code) const {
    uint16_t segments = u16(format4_ + 6) / 2;
    // Four parallel arrays of 16-bit values, with a padding word after the first. For two segments
    // they begin at 14, 20, 24 and 28 within the subtable.
    size_t ends = format4_ + 14, starts = ends + 2u * segments + 2, deltas = starts + 2u * segments,
           rangeOffsets = deltas + 2u * segments;
    for (uint16_t i = 0; i < segments; ++i) {
      // Segments are sorted by their end code, so the first one that reaches the code is the only
      // candidate. If it starts later, the character is unmapped and glyph 0 is returned.
      if (code > u16(ends + 2u * i)) continue;
      uint16_t start = u16(starts + 2u * i);
      if (code < start) return 0;
      uint16_t delta = u16(deltas + 2u * i), rangeOffset = u16(rangeOffsets + 2u * i);
      // The sum wraps at 65536, which is how the format stores negative deltas: code 65 with delta
      // 65500 gives glyph 29.
      if (rangeOffset == 0) return static_cast<uint16_t>(code + delta);
      // The range offset counts from the position of its own entry, not from the start of the
      // table.
      size_t at = rangeOffsets + 2u * i + rangeOffset + 2u * (code - start);
      uint16_t glyph = u16(at);
      return glyph == 0 ? 0 : static_cast<uint16_t>(glyph + delta);
    }
    return 0;
  }

  double advanceOf(uint16_t glyph) const {
    // Glyphs past the last full record share its advance. With 3 records, glyph 7 uses record 2.
    uint16_t index = glyph < horizontalMetrics_ ? glyph : static_cast<uint16_t>(horizontalMetrics_ - 1);
    return u16(tables_.at("hmtx") + 4u * index);
  }

  size_t glyphOffset(uint16_t glyph, size_t& length) const {
    size_t loca = tables_.at("loca");
    size_t a, b;
    if (longOffsets_) {
      a = u32(loca + 4u * glyph);
      b = u32(loca + 4u * glyph + 4);
    } else {
      // The short form stores offsets halved. In both forms the next entry marks the glyph's end,
      // so two equal entries mean an empty glyph.
      a = 2u * u16(loca + 2u * glyph);
      b = 2u * u16(loca + 2u * glyph + 2);
    }
    length = b - a;
    return tables_.at("glyf") + a;
  }

  // (dx, dy) in font units, then scaled; y grows upwards in the font and downwards in SVG.
  void appendGlyph(Path& path, uint16_t glyph, double x, double y, double scale, double dx, double dy,
                   int depth) const {
    // The depth limit stops composites that contain themselves.
    if (glyph >= glyphCount_ || depth > 4) return;
    size_t length = 0;
    size_t at = glyphOffset(glyph, length);
    // Blank glyphs such as the space have no data, not even a contour count.
    if (length == 0) return;
    int16_t contours = s16(at);
    if (contours < 0) {
      // Both kinds of glyph start with 10 bytes: the contour count and the bounding box.
      appendComposite(path, at + 10, x, y, scale, dx, dy, depth);
      return;
    }
    std::vector<uint16_t> ends(static_cast<size_t>(contours));
    for (int i = 0; i < contours; ++i)
      ends[static_cast<size_t>(i)] = u16(at + 10 + 2u * static_cast<size_t>(i));
    // The entries are the last point index of each contour, so ends of 3 and 7 mean 8 points.
    size_t points = contours == 0 ? 0 : ends.back() + 1u;
    size_t cursor = at + 10 + 2u * static_cast<size_t>(contours);
    cursor += 2 + u16(cursor);  // skip instructions
    std::vector<uint8_t> flags;
    while (flags.size() < points) {
      uint8_t flag = u8(cursor++);
      flags.push_back(flag);
      // Bit 8 says that the next byte holds how many more times this flag applies.
      if (flag & 8) {
        uint8_t repeat = u8(cursor++);
        for (uint8_t r = 0; r < repeat && flags.size() < points; ++r) flags.push_back(flag);
      }
    }
    std::vector<double> xs(points), ys(points);
    // Coordinates are stored as steps from the previous point. A short step is one byte with
    // sameBit as its sign; otherwise sameBit means no change, and without it a signed 16-bit step
    // follows.
    auto readAxis = [&](std::vector<double>& out, uint8_t shortBit, uint8_t sameBit) {
      double value = 0;
      for (size_t i = 0; i < points; ++i) {
        uint8_t flag = flags[i];
        if (flag & shortBit) {
          double step = u8(cursor++);
          value += (flag & sameBit) ? step : -step;
        } else if (!(flag & sameBit)) {
          value += s16(cursor);
          cursor += 2;
        }
        out[i] = value;
      }
    };
    // Both calls advance the same cursor, and all x steps precede the y steps in the file, so the
    // order is fixed.
    readAxis(xs, 2, 16);
    readAxis(ys, 4, 32);
    auto toSvg = [&](size_t i) { return Pt{x + (xs[i] + dx) * scale, y - (ys[i] + dy) * scale}; };
    size_t first = 0;
    for (uint16_t end : ends) {
      size_t last = end;
      size_t n = last - first + 1;
      auto pointAt = [&](size_t k) { return toSvg(first + (k % n)); };
      auto onCurve = [&](size_t k) { return (flags[first + (k % n)] & 1) != 0; };
      // start on an on-curve point, or between two off-curve ones
      size_t start = 0;
      while (start < n && !onCurve(start)) ++start;
      Pt begin;
      // With no on-curve point the contour starts midway between points 0 and 1, which is also
      // where the loop's last curve ends.
      if (start == n) {
        Pt a = pointAt(0), b = pointAt(1);
        begin = {(a.x + b.x) / 2, (a.y + b.y) / 2};
        start = 0;
      } else {
        begin = pointAt(start);
      }
      path.M(begin);
      for (size_t k = 1; k <= n; ++k) {
        size_t index = start + k;
        Pt p = pointAt(index);
        if (onCurve(index)) {
          path.L(p);
          continue;
        }
        Pt next = pointAt(index + 1);
        // Two neighbouring off-curve points imply an on-curve point midway: (0, 10) and (10, 10)
        // meet at (5, 10).
        Pt to = onCurve(index + 1) ? next : Pt{(p.x + next.x) / 2, (p.y + next.y) / 2};
        path.Q(p.x, p.y, to.x, to.y);
        // The on-curve end has been used up by this curve, so it is skipped to avoid a zero-length
        // line.
        if (onCurve(index + 1)) ++k;
      }
      path.Z();
      first = last + 1;
    }
  }

  void appendComposite(Path& path, size_t cursor, double x, double y, double scale, double dx, double dy,
                       int depth) const {
    for (;;) {
      uint16_t flags = u16(cursor), component = u16(cursor + 2);
      cursor += 4;
      double ox, oy;
      if (flags & 1) {
        ox = s16(cursor);
        oy = s16(cursor + 2);
        cursor += 4;
      } else {
        // Byte offsets are signed, hence the cast before widening.
        ox = static_cast<int8_t>(u8(cursor));
        oy = static_cast<int8_t>(u8(cursor + 1));
        cursor += 2;
      }
      if (!(flags & 2)) ox = oy = 0;  // point matching is not used by the glyphs we draw
      // Steps over the optional scale data of 2, 4 or 8 bytes, so the cursor lands on the next
      // component.
      if (flags & 8)
        cursor += 2;
      else if (flags & 0x40)
        cursor += 4;
      else if (flags & 0x80)
        cursor += 8;
      // Offsets add up through nested components, and the depth grows by one to meet the limit in
      // appendGlyph.
      appendGlyph(path, component, x, y, scale, dx + ox, dy + oy, depth + 1);
      if (!(flags & 0x20)) break;
    }
  }

  // The whole file stays in memory, because glyphs are decoded only when text is drawn.
  std::vector<char> data_;
  std::map<std::string, size_t> tables_;
  double unitsPerEm_ = 2048;
  bool longOffsets_ = false;
  uint16_t horizontalMetrics_ = 0;
  uint16_t glyphCount_ = 0;
  // Position of the chosen character map from the start of the file, like the offsets in tables_.
  size_t format4_ = 0;
};

}  // namespace art
