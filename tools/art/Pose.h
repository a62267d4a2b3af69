// The nine poses every figure is drawn in, and the parts of a figure that do not depend on its clothes.
#pragma once

#include <string>
#include <vector>

#include "Body.h"

namespace art {

// Pairs a mood and a talking flag with one arm position per side, in a fixed table that is built
// on first use and shared by reference. The helpers beside it paint ears, neck shadow and face
// into an Svg, and build the attribute that scales a figure. They keep no state between calls.
struct Pose {
  std::string name;
  Mood mood;
  bool talking;
  Arm left, right;
};

inline const std::vector<Pose>& poses() {
  static const std::vector<Pose> list = {
      {"NORMAL", Mood::Normal, true, Arm::Down, Arm::Gesture},
      {"IDDLENORMAL", Mood::Normal, false, Arm::Down, Arm::Down},
      {"HAPPY", Mood::Happy, true, Arm::Down, Arm::Wave},
      {"IDDLEHAPPY", Mood::Happy, false, Arm::Behind, Arm::Behind},
      {"SAD", Mood::Sad, true, Arm::Clasp, Arm::Clasp},
      {"IDDLESAD", Mood::Sad, false, Arm::Clasp, Arm::Clasp},
      {"ANGRY", Mood::Angry, true, Arm::Hip, Arm::Hip},
      {"IDDLEANGRY", Mood::Angry, false, Arm::Hip, Arm::Hip},
      {"THINKING", Mood::Thinking, false, Arm::Down, Arm::Chin},
  };
  return list;
}

inline std::string skinFill(Svg& s, const std::string& skin) {
  return s.radial({{0, tint(skin, 0.08)}, {0.7, skin}, {1, shade(skin, 0.08)}}, 0.45, 0.4, 0.65);
}

// Ears and neck shadow go down first, so the head shape covers their inner parts.
inline void headSkin(Svg& s, const Body& b, const std::string& skin) {
  std::string line = stroke(shade(skin, 0.3), 2, opacity(0.4));
  for (int side : {-1, 1}) {
    double x = kMid + side * (b.male() ? 88 : 86);
    s.ellipse(x, 258, 14, 23, skin, line);
    s.ellipse(x, 260, 6, 12, shade(skin, 0.12));
  }
  // shadow under the chin on the neck
  s.path(Path().M(kMid - 30, b.chinY() - 16).Q(kMid, b.chinY() + 22, kMid + 30, b.chinY() - 16).Z(),
         shade(skin, 0.15), opacity(0.6));
  s.path(b.head(), skinFill(s, skin), line);
}

// SVG applies the rightmost step first, so (300, 1480) stays put at any scale: at 0.5, y 480
// becomes 980.
inline std::string figureTransform(double scale) {
  return "transform=\"translate(300 1480) scale(" + num2(scale) + ") translate(-300 -1480)\"";
}

}  // namespace art
