// Garment shapes cut to the body frame, and the limbs with their sleeves.
#pragma once

#include <functional>
#include <string>

#include "Body.h"

namespace art {

// Cuts garments from Body's measurements and draws the skin and arms they go with. tankTop and
// skirt only return paths, while trousers, shoe, bodySkin, arm and dotsInside paint into the Svg
// they are given. Nothing is clipped or sorted, so the order of calls decides what covers what:
// skin has to be painted before the clothes that lie over it. Colours come in as plain strings,
// and shading and seams are derived from them.
enum class Sleeve { None, Short, Puff, Long };

struct Fabric {
  std::string colour;
  // Left-to-right shading gives the garments some roundness.
  std::string fill(Svg& s) const {
    return s.linear(
        {{0, shade(colour, 0.12)}, {0.35, tint(colour, 0.06)}, {0.7, colour}, {1, shade(colour, 0.18)}}, 0, 0,
        1, 0);
  }
};

inline std::string seam(const std::string& colour) { return stroke(shade(colour, 0.3), 2.5, opacity(0.55)); }

// Sleeveless top: straps over the shoulders, arm holes, hem at yBottom.
inline Path tankTop(const Body& b, double yBottom, double strap, double neckDepth, double margin = 0) {
  double inner = b.neckHalf() + 2;
  Path p;
  p.M(kMid - inner, 404).Q(kMid, 404 + neckDepth * 1.5, kMid + inner, 404);
  p.L(kMid + inner + strap, 406);
  std::vector<Pt> right = {{kMid + inner + strap, 406},
                           {kMid + b.half(470) - 6 + margin, 478},
                           {kMid + b.half(520) + margin, 520}};
  for (double y = 570; y < yBottom; y += 50) right.push_back({kMid + b.half(y) + margin, y});
  right.push_back({kMid + b.half(yBottom) + margin, yBottom});
  through(p, right);
  double hb = b.half(yBottom) + margin;
  p.Q(kMid, yBottom + 10, kMid - hb, yBottom);
  std::vector<Pt> left;
  for (auto it = right.rbegin(); it != right.rend(); ++it) left.push_back({2 * kMid - it->x, it->y});
  through(p, left);
  p.L(kMid - inner, 404).Z();
  return p;
}

inline Path skirt(const Body& b, double yTop, double yHem, double hemHalf, double flare = 1.0) {
  double top = b.half(yTop) + 3;
  Path p;
  p.M(kMid - top, yTop).L(kMid + top, yTop);
  // flare changes only how far the side bulges, not the hem width. With top 72, hemHalf 160 and
  // flare 1 the control point lies 72 + 26.4 + 8 = 106.4 from the middle.
  p.Q(kMid + top + (hemHalf - top) * 0.3 * flare + 8, yTop + (yHem - yTop) * 0.55, kMid + hemHalf, yHem);
  p.Q(kMid, yHem + 22, kMid - hemHalf, yHem);
  p.Q(kMid - top - (hemHalf - top) * 0.3 * flare - 8, yTop + (yHem - yTop) * 0.55, kMid - top, yTop);
  p.Z();
  return p;
}

inline void trousers(Svg& s, const Body& b, const std::string& colour, double yTop = 640,
                     double yBottom = 1400, double margin = 5) {
  Fabric f{colour};
  for (int side : {-1, 1}) s.path(b.leg(side, yTop, yBottom, margin), f.fill(s));
  // Painted after both legs so the band hides their top edges. It ends at yTop + 22, where the
  // front line begins.
  s.rect(kMid - b.half(yTop) - margin, yTop - 4, 2 * (b.half(yTop) + margin), 26, shade(colour, 0.1), 6);
  s.line(kMid, yTop + 22, kMid, 800, shade(colour, 0.3), 2.5, opacity(0.6));
  for (int side : {-1, 1}) {
    s.path(Path().M(kMid + side * 40, 700).Q(kMid + side * 50, 900, kMid + side * 42, 1380), "none",
           seam(colour));
  }
}

inline void shoe(Svg& s, const Body& b, const std::string& colour, const std::string& sole, double lift = 0) {
  for (int side : {-1, 1}) {
    s.path(b.foot(side, 2, lift), s.vertical(tint(colour, 0.12), shade(colour, 0.1)));
    // An empty sole colour means no separate sole is painted.
    if (!sole.empty()) {
      double o = side;
      s.path(Path()
                 .M(kMid + o * 22, 1460)
                 .L(kMid + o * 86, 1458)
                 .Q(kMid + o * 90, 1470, kMid + o * 66, 1471)
                 .L(kMid + o * 24, 1471)
                 .Z(),
             sole);
    }
  }
}

// Skin of the body below the head: neck, torso, legs and feet.
// A margin lets a wardrobe outfit's skin cover the default outfit's edges.
inline void bodySkin(Svg& s, const Body& b, const std::string& skin, double neckTop = 300,
                     double margin = 0) {
  std::string fill = s.linear({{0, shade(skin, 0.06)}, {0.5, skin}, {1, shade(skin, 0.1)}}, 0, 0, 1, 0);
  std::string line = stroke(shade(skin, 0.3), 2, opacity(0.35));
  for (int side : {-1, 1}) s.path(b.leg(side, 700, 1420, margin), fill, line);
  for (int side : {-1, 1}) s.path(b.foot(side, margin), skin, line);
  s.path(b.neck(neckTop, 440), fill);
  // The torso comes after the legs and reaches down to 820, covering their tops, which start at
  // 700.
  s.path(b.torso(820, margin, 0), fill, line);
  // Painted a second time, without an outline, to cover the torso's line across the throat.
  s.path(b.neck(neckTop, 430), fill);
}

// The default is a bare arm. An empty cuff leaves the cuff out, and colour is read only when kind
// is not None.
struct SleeveStyle {
  Sleeve kind = Sleeve::None;
  std::string colour, cuff;
};

inline void arm(Svg& s, const Body& b, const Joints& j, Arm pose, const std::string& skin,
                const SleeveStyle& sleeve) {
  std::string line = shade(skin, 0.3);
  std::string fill = s.linear({{0, skin}, {1, shade(skin, 0.1)}}, 0, 0, 1, 0);
  double ru = b.upperRadius(), rf = b.foreRadius(), rw = b.wristRadius();
  // Paints from the hand up to the shoulder, so each part covers the end of the one before it, and
  // the sleeve goes over the skin.
  hand(s, j, pose, skin, line, b.male());
  s.path(capsule(j.elbow, rf, j.wrist, rw), fill, stroke(line, 2, opacity(0.35)));
  s.path(capsule(j.shoulder, ru, j.elbow, rf), fill, stroke(line, 2, opacity(0.35)));
  if (sleeve.kind == Sleeve::None) return;
  Fabric f{sleeve.colour};
  std::string cloth = f.fill(s);
  auto along = [](Pt a, Pt c, double t) { return Pt{a.x + (c.x - a.x) * t, a.y + (c.y - a.y) * t}; };
  if (sleeve.kind == Sleeve::Short || sleeve.kind == Sleeve::Puff) {
    // The sleeve ends at a fraction of the upper arm: for a female arm hanging down, 0.5 between
    // (386, 462) and (414, 652) is (400, 557).
    Pt end = along(j.shoulder, j.elbow, sleeve.kind == Sleeve::Puff ? 0.42 : 0.5);
    double grow = sleeve.kind == Sleeve::Puff ? 11 : 5;
    s.path(capsule(j.shoulder, ru + grow, end, ru + grow - 2), cloth, seam(sleeve.colour));
    if (!sleeve.cuff.empty())
      s.path(capsule(along(j.shoulder, j.elbow, 0.46), ru + 3, end, ru + 3), sleeve.cuff);
    return;
  }
  Pt cuffStart = along(j.elbow, j.wrist, 0.74), cuffEnd = along(j.elbow, j.wrist, 0.86);
  s.path(capsule(j.elbow, rf + 6, cuffEnd, rw + 6), cloth, seam(sleeve.colour));
  s.path(capsule(j.shoulder, ru + 4, j.elbow, rf + 6), cloth, seam(sleeve.colour));
  // the fold of the elbow
  s.path(Path().M(j.elbow.x - 8, j.elbow.y - 4).Q(j.elbow.x, j.elbow.y + 4, j.elbow.x + 8, j.elbow.y - 4),
         "none", seam(sleeve.colour));
  // The cuff is 1 wider than the sleeve's end and painted last, so it wraps around the cloth.
  if (!sleeve.cuff.empty()) s.path(capsule(cuffStart, rw + 7, cuffEnd, rw + 7), sleeve.cuff);
}

// Dots spread inside a band of the body (no clipping: each dot is placed inside the outline).
inline void dotsInside(Svg& s, const Body& b, double y0, double y1, double margin, double step, double r,
                       const std::string& colour, const std::function<double(double)>& halfAt = nullptr) {
  int row = 0;
  for (double y = y0; y <= y1; y += step, ++row) {
    // Keeps whole dots 3 inside the edge: a female half width of 69 with r = 6 leaves centres from
    // 240 to 360. A negative h gives an empty row, and halfAt replaces both the body width and the
    // margin. step must be positive or the loops never end.
    double h = (halfAt ? halfAt(y) : b.half(y) + margin) - r - 3;
    for (double x = kMid - h + ((row % 2) ? step / 2 : 0); x <= kMid + h; x += step)
      s.circle(x, y, r, colour);
  }
}

}  // namespace art
