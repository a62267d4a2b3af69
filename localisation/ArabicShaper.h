#pragma once
// Turns Arabic text in logical (typed) order into presentation-form code points in display order, so a
// renderer that draws code points one by one from left to right shows joined, correctly ordered Arabic.

#include <string>
#include <string_view>

namespace localisation {

struct ShapeOptions {
  bool rightToLeft = true;           // reorder each line for right-to-left display; false keeps logical order
  bool hideDiacritics = false;       // drop U+064B..U+065F and U+0670 first
  bool easternArabicDigits = false;  // write 0-9 as U+0660 + d first
};

// Joins Arabic letters into their contextual presentation forms (Presentation Forms-A/B, lam-alef
// ligatures) and, with rightToLeft, orders each line for display from left to right on screen.
//
// - Base direction: a text that holds any right-to-left letter (Arabic, or Hebrew) is laid out right to
//   left on every line, as an Arabic story line or label is, even when a line starts with a Latin name; a
//   text without one is laid out left to right, so English and other Latin text comes back unchanged.
// - Lines: LF, CR, CRLF, U+0085, U+2028 and U+2029 end a line; they stay where they are and each line is
//   reordered on its own. Latin runs keep their order inside a right-to-left line, and brackets there are
//   mirrored, as the bidi rules say. With rightToLeft false nothing is reordered or mirrored: the text
//   keeps logical order and only letters change to their joined forms.
// - The result is plain code points in display order: a kept diacritic sits just left of its letter in a
//   right-to-left line; the filler a lam-alef ligature leaves and bidi controls (LRM, RLM, ALM,
//   embeddings, overrides, isolates) are dropped. A diacritic typed between lam and alef moves after the
//   alef, so the ligature still forms and carries the mark.
// - Invalid UTF-8 becomes U+FFFD, never a failure. A line too long for GNU FriBidi's index type comes back
//   unshaped in logical order.
std::string ShapeArabic(std::string_view logicalUtf8, ShapeOptions options = {});

}  // namespace localisation
