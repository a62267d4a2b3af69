// Hair styles. The heroine's styles are single layers drawn over her bare head, one shown at a time;
// styles 0 to 3 share a chin-length base, style 4 is pinned up.
#pragma once

#include <string>
#include <vector>

#include "Svg.h"

namespace art {

inline std::string hairFill(Svg& s, const std::string& c) {
  return s.linear({{0, tint(c, 0.1)}, {0.5, c}, {1, shade(c, 0.2)}});
}

// Hair casts a soft shadow on the forehead and cheeks just below its edge.
inline void withShadow(Svg& s, const Path& hair, const std::string& fill) {
  s.translate(0, 7);
  s.path(hair, "#a0604f", opacity(0.22));
  s.end();
  s.path(hair, fill);
}

inline void hairShine(Svg& s, const std::string& c, double y = 0, double width = 1.0) {
  s.path(Path()
             .M(300 - 70 * width, 168 + y)
             .Q(300, 128 + y, 300 + 70 * width, 168 + y)
             .L(300 + 62 * width, 180 + y)
             .Q(300, 146 + y, 300 - 62 * width, 180 + y)
             .Z(),
         tint(c, 0.35), opacity(0.28));
}

inline void strands(Svg& s, const std::string& c, const std::vector<std::vector<Pt>>& lines) {
  for (const auto& l : lines) {
    Path p;
    p.M(l[0]);
    through(p, l);
    s.path(p, "none", stroke(shade(c, 0.3), 2.5, opacity(0.5)));
  }
}

// The heroine's shared base: crown, side-swept fringe, sides down to the chin.
inline const std::vector<Pt>& heroineBase() {
  static const std::vector<Pt> pts = {{300, 97},  {366, 111}, {406, 158}, {419, 228}, {415, 300},
                                      {405, 350}, {392, 363}, {377, 352}, {373, 300}, {380, 246},
                                      {373, 206}, {346, 181}, {316, 166}, {292, 176}, {264, 188},
                                      {240, 202}, {225, 236}, {222, 300}, {223, 352}, {208, 363},
                                      {194, 350}, {184, 300}, {181, 228}, {194, 158}, {234, 111}};
  return pts;
}

inline constexpr int kHeroineHairStyles = 5;

// Style 4: a high bun, sides swept back behind the ears, curtain fringe and two loose strands.
inline void heroineBun(Svg& s, const std::string& c) {
  std::string fill = hairFill(s, c);
  s.circle(300, 86, 52, fill);
  strands(s, c, {{{262, 80}, {300, 50}, {338, 80}}, {{270, 104}, {300, 74}, {330, 104}}});
  s.rect(258, 118, 84, 16, "#2f8f83", 8);
  std::vector<Pt> half = {{300, 112}, {352, 118}, {390, 146}, {404, 196}, {400, 244}, {390, 266},
                          {378, 248}, {372, 212}, {352, 184}, {322, 170}, {300, 162}};
  std::vector<Pt> all = half;
  for (auto it = half.rbegin(); it != half.rend(); ++it)
    if (it->x != 300) all.push_back({600 - it->x, it->y});
  withShadow(s, smooth(all, true), fill);
  // curtain fringe parted in the middle
  for (int side : {-1, 1}) {
    double o = side;
    s.path(Path()
               .M(300, 150)
               .Q(300 + o * 44, 160, 300 + o * 70, 214)
               .Q(300 + o * 80, 236, 300 + o * 76, 250)
               .Q(300 + o * 60, 200, 300 + o * 4, 172)
               .Z(),
           fill);
    s.path(Path()
               .M(300 + o * 84, 240)
               .Q(300 + o * 94, 290, 300 + o * 84, 330)
               .Q(300 + o * 78, 356, 300 + o * 88, 380),
           "none", stroke(shade(c, 0.05), 5));
  }
  hairShine(s, c, 2, 0.9);
  strands(s, c, {{{340, 124}, {372, 160}, {388, 210}}, {{260, 124}, {228, 160}, {212, 210}}});
}

inline void heroineHair(Svg& s, int style) {
  static const std::string colours[kHeroineHairStyles] = {"#7a4a32", "#3a2a2e", "#e3b15e", "#c79ad6",
                                                          "#b4502c"};
  const std::string& c = colours[style];
  if (style == 4) {
    heroineBun(s, c);
    return;
  }
  std::string fill = hairFill(s, c);
  // extras behind the base silhouette's outline go first so the base stays crisp on top
  if (style == 1) {  // long waves over the shoulders
    for (int side : {-1, 1}) {
      double o = side;
      std::vector<Pt> lock = {{300 + o * 112, 250}, {300 + o * 124, 330}, {300 + o * 116, 410},
                              {300 + o * 128, 490}, {300 + o * 114, 570}, {300 + o * 96, 640},
                              {300 + o * 80, 600},  {300 + o * 88, 520},  {300 + o * 72, 450},
                              {300 + o * 80, 380},  {300 + o * 74, 346}};
      s.path(smooth(lock, true), fill);
      strands(s, c, {{{300 + o * 100, 380}, {300 + o * 108, 460}, {300 + o * 98, 560}}});
    }
  } else if (style == 2) {  // half-up with a tail and a ribbon
    std::vector<Pt> tail = {{384, 140}, {440, 150}, {478, 210}, {482, 300}, {462, 390},
                            {446, 430}, {444, 360}, {450, 280}, {430, 210}, {392, 176}};
    s.path(smooth(tail, true), fill);
    strands(s, c, {{{440, 190}, {462, 260}, {456, 360}}});
  } else if (style == 3) {  // a braid over one shoulder
    for (int k = 0; k < 8; ++k) {
      double y = 370 + k * 44;
      double x = 386 - k * 4 + ((k % 2) ? 6 : -6);
      s.ellipse(x, y, 26 - k * 1.2, 30, fill, stroke(shade(c, 0.25), 2.5, opacity(0.6)));
    }
    s.rect(344, 712, 46, 16, "#f4a7b9", 8);
    s.path(Path()
               .M(352, 726)
               .Q(366, 790, 352, 800)
               .Q(372, 790, 368, 728)
               .Q(382, 790, 392, 796)
               .Q(382, 760, 384, 726)
               .Z(),
           fill);
  }
  withShadow(s, smooth(heroineBase(), true), fill);
  hairShine(s, c);
  strands(s, c,
          {{{330, 110}, {352, 160}, {366, 200}},
           {{300, 104}, {310, 140}, {320, 168}},
           {{262, 118}, {248, 170}, {232, 214}},
           {{396, 240}, {400, 300}, {394, 350}},
           {{206, 240}, {200, 300}, {206, 350}}});
  if (style == 0) {
    s.path(Path().M(292, 176).Q(300, 150, 330, 134).Q(312, 160, 316, 166).Z(), shade(c, 0.2), opacity(0.6));
  } else if (style == 1) {
    s.path(Path().M(300, 100).Q(290, 140, 300, 168).Q(316, 140, 300, 100).Z(), shade(c, 0.25), opacity(0.5));
  } else if (style == 2) {
    s.path(Path().M(372, 130).Q(396, 100, 414, 124).Q(398, 140, 372, 130).Z(), "#e8465e");
    s.path(Path().M(372, 130).Q(350, 104, 334, 128).Q(352, 142, 372, 130).Z(), "#e8465e");
    s.circle(372, 130, 8, "#c93350");
  } else {
    s.path(Path().M(226, 150).Q(196, 120, 188, 150).Q(200, 168, 226, 150).Z(), "#f4a7b9");
    s.path(Path().M(226, 150).Q(242, 116, 262, 134).Q(250, 156, 226, 150).Z(), "#f4a7b9");
    s.circle(226, 150, 7, "#e07a9a");
  }
}

inline std::vector<Pt> mirrored(const std::vector<Pt>& rightHalfTopToBottom) {
  std::vector<Pt> all = rightHalfTopToBottom;
  for (auto it = rightHalfTopToBottom.rbegin(); it != rightHalfTopToBottom.rend(); ++it) {
    if (it->x == 300) continue;
    all.push_back({600 - it->x, it->y});
  }
  return all;
}

inline void emilyBackHair(Svg& s) {
  const std::string c = "#d6582e";
  s.path(smooth({{250, 130},
                 {188, 160},
                 {150, 250},
                 {146, 360},
                 {166, 470},
                 {186, 520},
                 {200, 440},
                 {214, 340},
                 {236, 240}},
                true),
         hairFill(s, c));
  strands(s, c, {{{200, 180}, {176, 290}, {184, 430}}});
}
inline void emilyHair(Svg& s) {
  const std::string c = "#d6582e";
  std::vector<Pt> pts = {{300, 100}, {362, 112}, {404, 160}, {414, 225}, {410, 292}, {397, 304},
                         {385, 262}, {382, 214}, {362, 194}, {342, 202}, {322, 190}, {302, 199},
                         {282, 190}, {262, 200}, {242, 194}, {220, 214}, {216, 262}, {203, 304},
                         {190, 292}, {186, 225}, {196, 160}, {238, 112}};
  withShadow(s, smooth(pts, true), hairFill(s, c));
  hairShine(s, c);
  strands(s, c,
          {{{300, 106}, {296, 150}, {302, 196}},
           {{340, 112}, {350, 160}, {342, 200}},
           {{258, 114}, {252, 160}, {262, 198}}});
  s.circle(246, 128, 16, "#6bbf9a");
  s.circle(246, 128, 8, "#4f9f7a");
}

inline void catherineBackHair(Svg& s) {
  const std::string c = "#f1c75f";
  std::vector<Pt> pts = {{300, 104}, {384, 118}, {432, 196}, {442, 320}, {458, 450}, {444, 580},
                         {404, 654}, {352, 632}, {300, 560}, {248, 632}, {196, 654}, {156, 580},
                         {142, 450}, {158, 320}, {168, 196}, {216, 118}};
  s.path(smooth(pts, true), hairFill(s, shade(c, 0.08)));
}
inline void catherineHair(Svg& s) {
  const std::string c = "#f1c75f";
  std::string fill = hairFill(s, c);
  std::vector<Pt> pts = {{300, 96},  {370, 110}, {412, 165}, {420, 240}, {424, 320}, {436, 410},
                         {424, 500}, {404, 566}, {388, 500}, {384, 410}, {378, 320}, {380, 246},
                         {370, 198}, {340, 172}, {300, 160}, {262, 162}, {244, 176}, {228, 206},
                         {222, 250}, {224, 320}, {228, 420}, {214, 520}, {198, 566}, {178, 500},
                         {172, 410}, {180, 320}, {182, 232}, {196, 160}, {240, 110}};
  withShadow(s, smooth(pts, true), fill);
  hairShine(s, c, 0, 1.1);
  // the deep side part sweeping over one brow
  s.path(Path().M(254, 112).Q(228, 160, 230, 214).Q(260, 176, 330, 168).Q(288, 150, 254, 112).Z(),
         shade(c, 0.12), opacity(0.7));
  strands(s, c,
          {{{404, 300}, {412, 400}, {402, 520}},
           {{196, 300}, {190, 400}, {200, 520}},
           {{330, 110}, {360, 150}, {374, 196}}});
}

inline void loganBackHair(Svg& s) { s.ellipse(300, 206, 106, 104, "#2a2430"); }
inline void loganHair(Svg& s) {
  const std::string c = "#2a2430";
  std::vector<Pt> pts;
  for (int i = 0; i <= 12; ++i) {
    double a = kPi * (1.04 + 0.92 * i / 12.0);
    double r = (i % 2) ? 1.16 : 1.0;
    pts.push_back({300 + std::cos(a) * 106 * r, 222 + std::sin(a) * 112 * r});
  }
  std::vector<Pt> fringe = {{392, 236}, {380, 206}, {362, 226}, {350, 196}, {330, 234}, {316, 194},
                            {294, 238}, {276, 196}, {256, 230}, {242, 200}, {222, 232}, {208, 238}};
  Path p;
  p.M(pts[0]);
  for (size_t i = 1; i < pts.size(); ++i)
    p.Q((pts[i - 1].x + pts[i].x) / 2 + (i % 2 ? 0 : 6), (pts[i - 1].y + pts[i].y) / 2, pts[i].x, pts[i].y);
  for (const Pt& f : fringe) p.L(f);
  p.Z();
  withShadow(s, p, hairFill(s, c));
  hairShine(s, "#5a5070", -4);
  strands(s, "#4a4258", {{{300, 110}, {322, 160}, {316, 200}}, {{250, 124}, {262, 170}, {256, 206}}});
}

inline void michaelHair(Svg& s) {
  const std::string c = "#8a6444";
  std::vector<Pt> pts = {{300, 102}, {362, 110}, {398, 156}, {402, 222}, {398, 250}, {388, 244},
                         {386, 204}, {362, 180}, {326, 172}, {290, 162}, {262, 170}, {234, 188},
                         {216, 218}, {212, 250}, {202, 246}, {198, 180}, {228, 122}};
  withShadow(s, smooth(pts, true), hairFill(s, c));
  hairShine(s, c, -2);
  s.path(Path().M(262, 112).Q(258, 140, 262, 170), "none", stroke(tint(c, 0.4), 3, opacity(0.7)));
  strands(s, c, {{{300, 110}, {330, 140}, {370, 180}}, {{280, 114}, {310, 150}, {350, 176}}});
}

// Lucas: sandy and shaggy, parted on one side, the fringe swept across in tufts, the ears half hidden.
inline const std::string kLucasHair = "#bf915a";
inline void lucasBackHair(Svg& s) {
  s.path(smooth({{300, 102},
                 {378, 118},
                 {410, 180},
                 {414, 250},
                 {400, 290},
                 {370, 294},
                 {300, 284},
                 {230, 294},
                 {200, 290},
                 {186, 250},
                 {190, 180},
                 {222, 118}},
                true),
         shade(kLucasHair, 0.2));
}
inline void lucasHair(Svg& s) {
  const std::string& c = kLucasHair;
  std::vector<Pt> pts = {{256, 104}, {324, 98},  {376, 116}, {404, 158}, {412, 212}, {408, 262}, {398, 276},
                         {390, 244}, {384, 218}, {372, 230}, {362, 206}, {346, 218}, {336, 196}, {318, 206},
                         {302, 186}, {284, 194}, {270, 178}, {252, 184}, {238, 200}, {226, 226}, {218, 256},
                         {206, 270}, {194, 250}, {190, 200}, {198, 158}, {222, 124}};
  withShadow(s, smooth(pts, true, 0.6), hairFill(s, c));
  hairShine(s, c, -6, 0.85);
  // the side part, and strands following the sweep of the fringe
  s.path(Path().M(256, 106).Q(250, 140, 254, 180), "none", stroke(shade(c, 0.35), 3, opacity(0.7)));
  strands(s, c,
          {{{266, 116}, {322, 150}, {368, 222}},
           {{294, 108}, {346, 140}, {386, 208}},
           {{240, 132}, {224, 180}, {214, 240}},
           {{396, 200}, {404, 236}, {400, 266}}});
}

inline void grandpaHair(Svg& s) {
  for (int side : {-1, 1}) {
    double o = side;
    s.path(smooth({{300 + o * 84, 214},
                   {300 + o * 98, 222},
                   {300 + o * 102, 246},
                   {300 + o * 94, 262},
                   {300 + o * 86, 250}},
                  true),
           "#ecebe6", stroke("#c9c6c0", 2));
  }
}
inline void grandpaCap(Svg& s) {
  s.path(Path().M(204, 214).Q(196, 112, 300, 100).Q(404, 112, 396, 214).Z(),
         s.vertical("#3a4f7a", "#27365e"));
  s.path(Path().M(204, 196).Q(300, 180, 396, 196).L(398, 218).Q(300, 202, 202, 218).Z(), "#1d2a4a");
  s.path(Path()
             .M(206, 212)
             .Q(300, 188, 394, 212)
             .Q(390, 232, 372, 234)
             .Q(300, 214, 228, 234)
             .Q(210, 232, 206, 212)
             .Z(),
         "#141d36");
  s.circle(300, 160, 13, "#e9c46a");
  s.path(Path().M(300, 152).L(300, 168).M(293, 163).Q(300, 171, 307, 163), "none", stroke("#27365e", 2.5));
}
inline void grandpaBeard(Svg& s) {
  s.path(Path()
             .M(214, 262)
             .Q(210, 330, 250, 378)
             .Q(300, 428, 350, 378)
             .Q(390, 330, 386, 262)
             .Q(378, 298, 350, 310)
             .Q(300, 300, 250, 310)
             .Q(222, 298, 214, 262)
             .Z(),
         s.vertical("#f6f5f0", "#d9d6ce"), stroke("#c9c6c0", 2));
  for (int k = 0; k < 5; ++k) {
    double x = 256 + k * 22;
    s.path(Path().M(x, 330).Q(x + 4, 360, x, 384 - std::abs(k - 2) * 10), "none",
           stroke("#c9c6c0", 2, opacity(0.7)));
  }
}
inline void grandpaMoustache(Svg& s) {
  s.path(Path()
             .M(264, 312)
             .Q(284, 292, 300, 304)
             .Q(316, 292, 336, 312)
             .Q(322, 318, 300, 311)
             .Q(278, 318, 264, 312)
             .Z(),
         "#f2f1ec", stroke("#c9c6c0", 2));
}

}  // namespace art
