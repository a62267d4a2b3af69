// Faces: eyes, brows, nose, mouths and cheeks, with the moods of the poses.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "Body.h"

namespace art {

// Draws a face in SVG, part by part, from a body, a mood and colour settings. An eye begins as an
// EyeShape built from the body and an EyeStyle; its upper and lower edge functions then place the
// white, iris, shadow, lid and lashes, so they all follow the same opening. Brows and mouths take
// their curves from the mood. The functions paint straight into the Svg they are given, so the
// order of calls decides what covers what. Side is -1 or 1 throughout, and multiplying by it
// mirrors a shape.
struct EyeStyle {
  std::string iris = "#7a5236";
  std::string lash = "#2d2233";
  double lashLength = 1.0;  // 1: plain lid line; more: fuller lashes
  bool wing = false;        // a liner flick at the outer corner
  Pt look{0, 0};            // iris shift
  double open = 1.0;        // height of the opening (round eyes more, almond eyes less)
  double width = 1.0;
  std::string lid;          // eyeshadow colour over the upper lid; empty for none
  bool lowerLashes = false;
  double lidDrop = 0;       // how far the upper lid is lowered (0 to 1), for a downcast look
};

// The sclera as upper and lower edges, so iris and pupil can be kept inside it without clipping.
struct EyeShape {
  // Lengths are measured from this centre: a is half the width, top and bottom are the heights
  // above and below it.
  Pt c;
  int side;
  double a, top, bottom;
  // The argument lx is the distance from the centre, not a page position. Beyond the corners the
  // root is held at 0, so the edge stays at the centre height instead of becoming NaN; eyeshadow
  // relies on this when it reaches 2 units past each corner.
  double upper(double lx) const {
    double t = lx / a;
    double k = 1 - t * t;
    // The product t * side is positive towards the outer corner on either eye. Halfway out the
    // factor is 1.09 and halfway in it is 0.91, while at the corners the root is 0 and both edges
    // still meet.
    double skew = 1 + 0.18 * t * side;  // the outer half sits a little higher
    return c.y - top * std::sqrt(std::fmax(0, k)) * skew;
  }
  double lower(double lx) const {
    double t = lx / a;
    return c.y + bottom * std::sqrt(std::fmax(0, 1 - t * t));
  }
  Path outline() const {
    std::vector<Pt> pts;
    for (int i = 0; i <= 16; ++i) {
      double lx = -a + 2 * a * i / 16;
      pts.push_back({c.x + lx, upper(lx)});
    }
    // The way back along the lower edge leaves out i = 16 and i = 0, because the upper edge
    // already placed both corners. That gives 17 + 15 = 32 points.
    for (int i = 15; i >= 1; --i) {
      double lx = -a + 2 * a * i / 16;
      pts.push_back({c.x + lx, lower(lx)});
    }
    return polygon(pts);
  }
  // Samples the circle at 36 points and pushes each stray point back inside the eye, so an iris
  // larger than the opening gets flattened against the lids.
  Path clippedCircle(Pt centre, double r) const {
    std::vector<Pt> pts;
    for (int i = 0; i < 36; ++i) {
      double angle = 2 * kPi * i / 36;
      double x = centre.x + std::cos(angle) * r, y = centre.y + std::sin(angle) * r;
      // The horizontal limit comes first because the edge heights on the next line depend on the
      // corrected lx. If the two vertical limits ever cross in a very flat eye, the one at the
      // upper lid wins.
      double lx = std::fmax(-a + 0.5, std::fmin(a - 0.5, x - c.x));
      y = std::fmax(upper(lx) + 0.6, std::fmin(lower(lx) - 0.6, y));
      pts.push_back({c.x + lx, y});
    }
    return polygon(pts);
  }
};

inline EyeShape eyeShape(const Body& body, int side, const EyeStyle& style = {}) {
  Pt c = body.eyeCentre(side);
  EyeShape e = body.male() ? EyeShape{c, side, 19, 12, 10} : EyeShape{c, side, 22, 16, 13};
  e.a *= style.width;
  // Lowering the lid shrinks only the part above the centre, so the lower lid stays put. With the
  // female top of 16, a lidDrop of 0.3 and open at 1, the height becomes 11.2.
  e.top *= style.open * (1 - style.lidDrop);
  e.bottom *= style.open;
  return e;
}

// Eyeshadow: a band over the upper lid, widest in the middle and swept up at the outer corner.
inline void eyeshadow(Svg& s, const EyeShape& e, const std::string& colour) {
  double o = e.side;
  std::vector<Pt> pts;
  for (int i = 0; i <= 12; ++i) {
    double lx = -e.a - 2 + (2 * e.a + 4) * i / 12;
    pts.push_back({e.c.x + lx, e.upper(lx)});
  }
  // The swept tip, 8 units beyond the outer corner and 4 above the top of the eye. It is placed
  // between the two runs for both sides.
  pts.push_back({e.c.x + o * (e.a + 8), e.c.y - e.top - 4});
  for (int i = 12; i >= 0; --i) {
    double lx = -e.a - 2 + (2 * e.a + 4) * i / 12;
    double t = lx / (e.a + 2);
    // Height of the band above the lid: 14 in the middle, 3 at the inner end and 6 at the outer
    // end, where the last term adds its full 3.
    double rise = 11 * std::sqrt(std::fmax(0, 1 - t * t)) + 3 + (o * t > 0 ? 3 * o * t : 0);
    pts.push_back({e.c.x + lx, e.upper(std::fmax(-e.a, std::fmin(e.a, lx))) - rise});
  }
  s.path(smooth(pts, true), s.vertical(tint(colour, 0.4), colour), opacity(0.6));
}

// Paints from back to front: eyeshadow, white, iris, pupil, lid shadow, highlights, and last the
// lid lines and lashes, which cover the cut edges of the layers below.
inline void eye(Svg& s, const Body& body, int side, const EyeStyle& style) {
  EyeShape e = eyeShape(body, side, style);
  double o = side;
  if (!style.lid.empty()) eyeshadow(s, e, style.lid);
  s.path(e.outline(), "#fffdf8");
  // The radius depends on the body alone. A wider or rounder style therefore shows more white
  // around the same iris.
  double r = body.male() ? 10.5 : 13.5;
  Pt ic{e.c.x + style.look.x, e.c.y + 1.5 + style.look.y};
  std::string irisFill =
      s.linear({{0, shade(style.iris, 0.35)}, {0.55, style.iris}, {1, tint(style.iris, 0.35)}});
  s.path(e.clippedCircle(ic, r), irisFill);
  s.path(e.clippedCircle(ic, r * 0.48), "#1d1424");
  // shadow of the upper lid over the white and the iris
  std::vector<Pt> shadowPts;
  for (int i = 0; i <= 12; ++i) {
    double lx = -e.a + 2 * e.a * i / 12;
    shadowPts.push_back({e.c.x + lx, e.upper(lx) + 0.4});
  }
  for (int i = 12; i >= 0; --i) {
    double lx = -e.a + 2 * e.a * i / 12;
    // The shadow is deepest in the middle and runs out at the corners. The default female eye
    // gives (16 + 13) * 0.22, about 6.4 units; the minimum with the lower edge below keeps it
    // inside a nearly closed eye.
    double depth = (e.top + e.bottom) * 0.22 * std::sqrt(std::fmax(0, 1 - (lx / e.a) * (lx / e.a)));
    shadowPts.push_back({e.c.x + lx, std::fmin(e.lower(lx), e.upper(lx) + depth)});
  }
  s.path(polygon(shadowPts), "#6a5a8a", opacity(0.22));
  // The highlight offsets do not use side, so both eyes catch the light from the same direction.
  // They are clipped like the iris and cannot spill over a lowered lid.
  s.path(e.clippedCircle({ic.x - 0.28 * r, ic.y - 0.32 * r}, r * 0.3), "#ffffff");
  s.path(e.clippedCircle({ic.x + 0.35 * r, ic.y + 0.4 * r}, r * 0.14), "#ffffff", opacity(0.8));
  // upper lid line and lashes
  std::vector<Pt> lid;
  for (int i = 0; i <= 10; ++i) {
    double lx = -e.a + 2 * e.a * i / 10;
    lid.push_back({e.c.x + lx, e.upper(lx)});
  }
  Path lidLine;
  lidLine.M(lid[0]);
  through(lidLine, lid);
  // Fuller lashes also thicken the lid line, but by a fifth of the change: lashLength 1.5 gives a
  // factor of 1.1, so 4.6 becomes 5.06.
  double width = (body.male() ? 3.6 : 4.6) * (0.8 + 0.2 * style.lashLength);
  s.path(lidLine, "none", stroke(style.lash, width));
  if (!body.male()) {
    // At the corner the upper edge has come down to the centre height, so the flick starts level
    // with the middle of the eye.
    Pt outer{e.c.x + o * e.a, e.upper(o * e.a)};
    double len = 8 * style.lashLength;
    s.path(polygon({{outer.x - o * 6, outer.y - 5},
                    {outer.x + o * (len + 2), outer.y - 4 - len * 0.45},
                    {outer.x + o * 1, outer.y + 2}}),
           style.lash);
    // The test is strict: a style with 1.2 gets only the corner flick, one with 1.5 also gets
    // these three lashes. They stand at 0.15, 0.40 and 0.65 of the half width and grow longer
    // outwards.
    if (style.lashLength > 1.2) {
      for (int k = 0; k < 3; ++k) {
        double lx = o * (e.a * (0.15 + 0.25 * k));
        Pt p{e.c.x + lx, e.upper(lx)};
        s.line(p.x, p.y - 1, p.x + o * (3 + k * 2), p.y - 5 - k * 1.5, style.lash, 2.2);
      }
    }
    if (style.wing) {
      s.path(polygon({{outer.x - o * 4, outer.y - 2},
                      {outer.x + o * 17, outer.y - 11},
                      {outer.x + o * 3, outer.y + 2}}),
             style.lash);
    }
  }
  // lower lid
  Path low;
  std::vector<Pt> lowPts;
  // Covers only the middle, from -0.6 to 0.6 of the half width, so the lower line stops short of
  // both corners.
  for (int i = 2; i <= 8; ++i) {
    double lx = -e.a + 2 * e.a * i / 10;
    lowPts.push_back({e.c.x + lx, e.lower(lx) + 0.5});
  }
  low.M(lowPts[0]);
  through(low, lowPts);
  s.path(low, "none", stroke(shade(style.lash, 0.1), 1.6, opacity(0.45)));
  if (style.lowerLashes) {
    for (int k = 0; k < 3; ++k) {
      double lx = o * e.a * (0.25 + 0.22 * k);
      Pt p{e.c.x + lx, e.lower(lx) + 0.5};
      s.line(p.x, p.y, p.x + o * (1 + k), p.y + 4 + k, style.lash, 1.6, opacity(0.8));
    }
  }
}

// Offsets from the resting brow, in drawing units; y grows downwards, hence the negative raise.
struct Brow {
  double inner = 0, outer = 0;  // raise (negative) or lower (positive) the inner and outer ends
};

// One quadratic stroke from the inner to the outer end, set above the eye centre and so
// independent of how far the eye is open. The control point moves by the mean of both offsets,
// which keeps the arch when an end moves. For Angry, {10, -5}, the inner end lands at y + 16 and
// the outer at y - 2, sloping down to the nose.
inline void brow(Svg& s, const Body& body, int side, const Brow& b, const std::string& colour) {
  Pt c = body.eyeCentre(side);
  double o = side;
  double y = c.y - (body.male() ? 36 : 42);
  Path p;
  p.M(c.x - o * 19, y + 6 + b.inner)
      .Q(c.x + o * 2, y - 6 + (b.inner + b.outer) * 0.5, c.x + o * 24, y + 3 + b.outer);
  s.path(p, "none", stroke(colour, body.male() ? 8 : 5.5));
}

inline Brow browFor(Mood mood, int side) {
  switch (mood) {
    case Mood::Normal:
      return {0, 0};
    case Mood::Happy:
      return {-6, -3};
    case Mood::Sad:  // lowered, the outer ends drooping: downcast rather than tearful
      return {-3, 9};
    case Mood::Angry:
      return {10, -5};
    case Mood::Thinking:
      // The one lopsided mood: the brow on the positive side goes up while the other sinks a
      // little.
      return side > 0 ? Brow{-10, -8} : Brow{3, 2};
  }
  // Reached only for a value outside the listed moods; it gives a resting brow.
  return {};
}

// The body only picks the variant. The coordinates are absolute, so moving the face in Body means
// moving these numbers too.
inline void nose(Svg& s, const Body& body, const std::string& skin) {
  std::string line = shade(skin, 0.28);
  if (body.male()) {
    s.path(Path().M(303, 266).Q(309, 286, 306, 294).Q(300, 298, 294, 294), "none",
           stroke(line, 3, opacity(0.7)));
  } else {
    s.path(Path().M(297, 290).Q(302, 294, 307, 289), "none", stroke(line, 3, opacity(0.7)));
    s.circle(301, 283, 3, "#ffffff", opacity(0.35));
  }
}

inline void blush(Svg& s, const Body& body, double strength) {
  // A strength of 0 leaves the cheeks bare, and doubling it for a happy pose still gives 0.
  if (strength <= 0) return;
  for (int side : {-1, 1}) {
    Pt c = body.eyeCentre(side);
    // The strength goes into the centre stop and 0 into the rim stop, so the patch fades out
    // without an edge. It sits 10 units outwards from the eye centre and 34 below.
    s.ellipse(c.x + side * 10, c.y + 34, 18, 9, s.radial({{0, "#f07a8a", strength}, {1, "#f07a8a", 0}}));
  }
}

// A mouth drawn whole (the figures without a lips layer).
inline void mouth(Svg& s, const Body& body, Mood mood, bool talking, const std::string& lip) {
  Pt m = body.mouth();
  std::string line = shade(lip, 0.45);
  std::string inside = "#6e2434";
  auto at = [&](double x, double y) { return Pt{m.x + x, m.y + y}; };
  // Builds a path from letters and offsets relative to the mouth centre. M and L need two numbers,
  // Q needs four (control point, then end) and Z none; the lists are not length-checked, and other
  // letters are skipped.
  auto P = [&](std::initializer_list<std::pair<char, std::vector<double>>> parts) {
    Path p;
    for (const auto& [op, v] : parts) {
      if (op == 'M') p.M(m.x + v[0], m.y + v[1]);
      if (op == 'Q') p.Q(m.x + v[0], m.y + v[1], m.x + v[2], m.y + v[3]);
      if (op == 'L') p.L(m.x + v[0], m.y + v[1]);
      if (op == 'Z') p.Z();
    }
    return p;
  };
  (void)at;
  // Narrows most male mouths by a tenth. It multiplies x offsets only, so heights stay the same.
  double w = body.male() ? 0.9 : 1.0;
  if (!talking) {
    switch (mood) {
      case Mood::Normal:
        // A quadratic curve reaches only halfway to its control point, so the control at 6 makes
        // this smile 3 units deep.
        s.path(P({{'M', {-13 * w, 0}}, {'Q', {0, 6, 13 * w, 0}}}), "none", stroke(line, 3.5));
        break;
      case Mood::Happy:
        // The first curve reaches 5 below the centre, the returning one 1 below, which leaves a
        // filled lip 4 units thick in the middle.
        s.path(P({{'M', {-20 * w, -4}}, {'Q', {0, 14, 20 * w, -4}}, {'Q', {0, 6, -20 * w, -4}}, {'Z', {}}}),
               lip);
        s.path(P({{'M', {-20 * w, -4}}, {'Q', {0, 14, 20 * w, -4}}}), "none", stroke(line, 3.5));
        break;
      case Mood::Sad:  // small and closed
        // The ends lie at 3 while the middle of the curve comes up to 1, so the corners hang.
        s.path(P({{'M', {-8 * w, 3}}, {'Q', {0, -1, 8 * w, 3}}}), "none", stroke(line, 3.2));
        break;
      case Mood::Angry:
        s.path(P({{'M', {-15 * w, 3}}, {'Q', {0, -3, 15 * w, 3}}}), "none", stroke(line, 4));
        s.path(P({{'M', {-15 * w, 3}}, {'L', {-17 * w, 6}}}), "none", stroke(line, 3));
        s.path(P({{'M', {15 * w, 3}}, {'L', {17 * w, 6}}}), "none", stroke(line, 3));
        break;
      case Mood::Thinking:
        s.path(P({{'M', {-4, 2}}, {'Q', {6, -1, 15, -4}}}), "none", stroke(line, 3.5));
        break;
    }
    // Closed mouths end here; the switch below draws open ones only.
    return;
  }
  switch (mood) {
    // While talking, Thinking shares the Normal mouth, although the closed versions differ.
    case Mood::Normal:
    case Mood::Thinking:
      s.path(P({{'M', {-12 * w, -2}},
                {'Q', {0, -5, 12 * w, -2}},
                {'Q', {10, 13, 0, 13}},
                {'Q', {-10, 13, -12 * w, -2}},
                {'Z', {}}}),
             inside);
      s.ellipse(m.x, m.y + 8, 7, 3.5, "#e57a86");
      s.path(P({{'M', {-12 * w, -2}}, {'Q', {0, -5, 12 * w, -2}}}), "none", stroke(line, 3));
      break;
    case Mood::Happy:
      s.path(P({{'M', {-21 * w, -5}},
                {'Q', {0, -2, 21 * w, -5}},
                {'Q', {17, 21, 0, 22}},
                {'Q', {-17, 21, -21 * w, -5}},
                {'Z', {}}}),
             inside);
      // The white band is inset from the dark opening, 18 against 21 wide, so a dark rim stays
      // visible around it.
      s.path(P({{'M', {-18 * w, -4}},
                {'Q', {0, -1, 18 * w, -4}},
                {'L', {16 * w, 1}},
                {'Q', {0, 4, -16 * w, 1}},
                {'Z', {}}}),
             "#ffffff");
      s.ellipse(m.x, m.y + 15, 10, 5, "#e57a86");
      break;
    case Mood::Sad:  // barely parted: a quiet voice
      s.path(P({{'M', {-8 * w, 2}}, {'Q', {0, -1, 8 * w, 2}}, {'Q', {0, 8, -8 * w, 2}}, {'Z', {}}}), inside);
      s.path(P({{'M', {-8 * w, 2}}, {'Q', {0, -1, 8 * w, 2}}}), "none", stroke(line, 2.6));
      break;
    case Mood::Angry:
      s.path(P({{'M', {-16 * w, -4}},
                {'L', {16 * w, -4}},
                {'Q', {14, 15, 0, 15}},
                {'Q', {-14, 15, -16 * w, -4}},
                {'Z', {}}}),
             inside);
      s.path(
          P({{'M', {-14 * w, -3}}, {'L', {14 * w, -3}}, {'L', {13 * w, 1}}, {'L', {-13 * w, 1}}, {'Z', {}}}),
          "#ffffff");
      break;
  }
}

// The heroine's mouth is split: the lips are a wardrobe layer with a fixed shape, and the pose draws
// only what shows between and beside them (the parting, an open mouth, smile creases).
// The lips' outer edges may change with the shape; the inner edges and corners stay where the pose's
// parting (`lipGap`) is drawn, so every shape fits every mood.
struct LipShape {
  double width = 1.0;  // corners pushed out
  double upper = 1.0;  // fullness of the upper lip
  double lower = 1.0;  // fullness of the lower lip
  double bow = 0.0;    // deeper cupid's bow: the peaks rise, the middle dips
};

// Outlines the outer edge from left to right, then returns along the inner edge. The inner control
// points ignore the shape and match the upper edge of lipGap.
inline Path upperLip(const Body& body, const LipShape& k = {}) {
  Pt m = body.mouth();
  // The dip is a control point, so the notch bottoms out halfway between it and the peaks. By
  // default the peaks are at 7.5 and the notch at 6.5; with bow 1 they are at 10 and 7, so the
  // notch deepens from 1 to 3.
  double w = 19 * k.width, peak = 7.5 * k.upper + k.bow * 2.5, dip = 5.5 * k.upper - k.bow * 1.5;
  return Path()
      .M(m.x - w, m.y)
      .Q(m.x - 11 * k.width, m.y - 7 * k.upper, m.x - 4 - k.bow, m.y - peak)
      .Q(m.x, m.y - dip, m.x + 4 + k.bow, m.y - peak)
      .Q(m.x + 11 * k.width, m.y - 7 * k.upper, m.x + w, m.y)
      .Q(m.x + 10, m.y - 1.5, m.x, m.y - 1.5)
      .Q(m.x - 10, m.y - 1.5, m.x - w, m.y)
      .Z();
}
inline Path lowerLip(const Body& body, const LipShape& k = {}) {
  Pt m = body.mouth();
  // Only 6 of the 13 units of depth follow the fullness: lower 1.5 gives 16, and even 0 leaves 7,
  // still below the inner edge at 5.5.
  double w = 17 * k.width, depth = 13 + 6 * (k.lower - 1);
  return Path()
      .M(m.x - w, m.y + 1)
      .Q(m.x - 8, m.y + 5.5, m.x, m.y + 5.5)
      .Q(m.x + 8, m.y + 5.5, m.x + w, m.y + 1)
      .Q(m.x + 11 * k.width, m.y + depth, m.x, m.y + depth)
      .Q(m.x - 11 * k.width, m.y + depth, m.x - w, m.y + 1)
      .Z();
}
// Takes no LipShape, so the pose can draw it without knowing the lips worn. Its lower edge reaches
// 6.5, one unit past the inner edge of lowerLip, so no skin shows between them.
inline Path lipGap(const Body& body) {
  Pt m = body.mouth();
  return Path()
      .M(m.x - 19, m.y)
      .Q(m.x - 10, m.y - 1.5, m.x, m.y - 1.5)
      .Q(m.x + 10, m.y - 1.5, m.x + 19, m.y)
      .Q(m.x + 8, m.y + 6.5, m.x, m.y + 6.5)
      .Q(m.x - 8, m.y + 6.5, m.x - 19, m.y)
      .Z();
}

struct LipStyle {
  std::string colour;
  LipShape shape;
  bool gloss = false;
  std::string liner;  // an outline in a darker shade; empty for none
  bool shimmer = false;
};

inline void lipsLayer(Svg& s, const Body& body, const LipStyle& style) {
  const std::string& colour = style.colour;
  std::string edge = style.liner.empty() ? "" : stroke(style.liner, 1.6);
  s.path(upperLip(body, style.shape), s.vertical(tint(colour, 0.1), shade(colour, 0.1)), edge);
  s.path(lowerLip(body, style.shape), s.vertical(colour, shade(colour, 0.12)), edge);
  Pt m = body.mouth();
  // The highlight moves with the fullness to stay on the lower lip: lower 1.5 shifts it from 8 to
  // 9.5.
  double low = 8 + 3 * (style.shape.lower - 1);
  s.ellipse(m.x + 3, m.y + low, style.gloss ? 6 : 4, style.gloss ? 2.2 : 1.5, "#ffffff",
            opacity(style.gloss ? 0.75 : 0.35));
  if (style.gloss) s.ellipse(m.x - 6, m.y - 4, 3.5, 1.2, "#ffffff", opacity(0.55));
  if (style.shimmer) {
    const Pt dots[] = {{-10, 8}, {-4, 10}, {7, 9}, {12, 6}, {-8, -4}, {9, -4}, {0, -3}};
    // Only dots below the centre follow the lower lip's fullness, so {-4, 10} moves to 12 at lower
    // 1.2. Those on the upper lip stay where they are.
    for (Pt d : dots) s.circle(m.x + d.x, m.y + d.y * (d.y > 0 ? style.shape.lower : 1), 0.9, "#fff3d6");
  }
}

// The mood changes only the creases beside the lips; the parting depends on talking alone, so the
// same opening serves every mood.
inline void heroineMouth(Svg& s, const Body& body, Mood mood, bool talking, const std::string& skin) {
  Pt m = body.mouth();
  std::string crease = shade(skin, 0.35);
  if (talking) {
    s.path(lipGap(body), "#5e1f2e");
    s.path(Path()
               .M(m.x - 12, m.y - 1)
               .Q(m.x, m.y - 2, m.x + 12, m.y - 1)
               .L(m.x + 10, m.y + 1.5)
               .Q(m.x, m.y + 0.5, m.x - 10, m.y + 1.5)
               .Z(),
           "#ffffff");
  } else {
    // The same gap is filled in a softer lip tone, then a thin line marks where the lips meet.
    s.path(lipGap(body), "#b9646e");
    s.path(Path().M(m.x - 18, m.y).Q(m.x, m.y + 3.5, m.x + 18, m.y), "none", stroke("#7a3040", 1.8));
  }
  for (int side : {-1, 1}) {
    double o = side;
    // Creases start 20 units from the centre, one beyond the corners of the gap.
    double x = m.x + o * 20;
    switch (mood) {
      case Mood::Happy:
        s.path(Path().M(x, m.y + 1).Q(x + o * 4, m.y - 1, x + o * 5, m.y - 6), "none", stroke(crease, 2.5));
        break;
      case Mood::Sad:
        s.path(Path().M(x, m.y + 1).Q(x + o * 2, m.y + 2, x + o * 3, m.y + 5), "none", stroke(crease, 2));
        break;
      case Mood::Angry:
        s.line(x, m.y + 1, x + o * 4, m.y + 4, crease, 2.5);
        break;
      case Mood::Thinking:
        // A one-sided smile, on the same side as the raised brow of browFor.
        if (side > 0) s.path(Path().M(x, m.y).Q(x + 4, m.y - 2, x + 6, m.y - 5), "none", stroke(crease, 2.5));
        break;
      case Mood::Normal:
        break;
    }
  }
}

}  // namespace art
