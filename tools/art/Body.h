// The standing figure's frame (600x1500): body outline, limbs, head and face parts shared by all seven
// characters. x = 300 is the middle; `side` is +1 for the figure's left (viewer's right) and -1 mirrored.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Svg.h"

namespace art {

// Turns a single male or female flag into the geometry of a figure: paths for torso, legs, feet,
// neck and head, anchor points for the face, and joints for the arms. half() is the base measure,
// because the torso and the upper legs both take their width from it, and a margin widens the same
// curves. Body keeps no state besides the flag and only returns shapes for a caller to draw.
// hand() is a free function that draws straight into an Svg, from joints that Body::arm worked out
// for the same pose.
constexpr double kFigureW = 600, kFigureH = 1500, kMid = 300;

enum class Mood { Normal, Happy, Sad, Angry, Thinking };
enum class Arm { Down, Gesture, Wave, Hip, Behind, Chin, Clasp, FingerUp };

struct Joints {
  Pt shoulder, elbow, wrist;
};

class Body {
 public:
  explicit Body(bool male) : male_(male) {}
  bool male() const { return male_; }

  // Half width of the torso at height y.
  double half(double y) const {
    // Here a Pt's x is a height and its y a half width. The heights must rise strictly, because
    // the search takes the first entry not above y and divides by the gap between neighbours.
    static const std::vector<Pt> female = {{440, 96}, {470, 93}, {520, 87}, {580, 76},
                                           {640, 69}, {700, 82}, {760, 99}, {820, 100}};
    static const std::vector<Pt> maleTable = {{440, 116}, {470, 113}, {520, 106}, {580, 97},
                                              {640, 91},  {700, 93},  {760, 97},  {820, 98}};
    const std::vector<Pt>& t = male_ ? maleTable : female;
    // Heights above the table keep the shoulder width, and those past 820 keep the last width.
    if (y <= t.front().x) return t.front().y;
    for (size_t i = 1; i < t.size(); ++i) {
      if (y <= t[i].x) {
        // Straight interpolation: for the female table at y = 610, k = 30 / 60 = 0.5, giving 76 -
        // 7 * 0.5 = 72.5.
        double k = (y - t[i - 1].x) / (t[i].x - t[i - 1].x);
        return t[i - 1].y + (t[i].y - t[i - 1].y) * k;
      }
    }
    return t.back().y;
  }
  double neckHalf() const { return male_ ? 30 : 25; }

  // Torso from the shoulders down to yBottom; neckDepth shapes the neckline (0: up to the neck).
  Path torso(double yBottom, double margin, double neckDepth, double neckWidth = 0,
             double hemCurve = 6) const {
    // A given neckWidth replaces the body's own neck and margin; otherwise a female torso with
    // margin 4 gets 25 + 2 = 27.
    double nh = neckWidth > 0 ? neckWidth : neckHalf() + margin * 0.5;
    double sh = half(440) + margin;
    std::vector<Pt> right = {
        {kMid + nh, 402}, {kMid + nh + 34, 414}, {kMid + sh - 10, 428}, {kMid + sh, 452}};
    // The strict test leaves the hem to the next line, so yBottom = 650 gives 500, 550, 600 and
    // then 650 once, never a doubled point.
    for (double y = 500; y < yBottom; y += 50) right.push_back({kMid + half(y) + margin, y});
    right.push_back({kMid + half(yBottom) + margin, yBottom});
    Path p;
    p.M(kMid - nh, 402)
        .Q(kMid - nh * 0.5, 402 + neckDepth, kMid, 402 + neckDepth)
        .Q(kMid + nh * 0.5, 402 + neckDepth, kMid + nh, 402);
    through(p, right);
    double hb = half(yBottom) + margin;
    p.Q(kMid, yBottom + hemCurve * 2, kMid - hb, yBottom);
    std::vector<Pt> left;
    // Walks the right side backwards and mirrors it (340 becomes 260), so the outline climbs from
    // the hem to the point where it began.
    for (auto it = right.rbegin(); it != right.rend(); ++it) left.push_back({2 * kMid - it->x, it->y});
    through(p, left);
    p.Z();
    return p;
  }

  // One leg (side +1 or -1) from yTop to yBottom, widened by margin; the top joins the middle line.
  Path leg(int side, double yTop, double yBottom, double margin) const {
    double s = side, extra = male_ ? 6 : 0;
    auto outerAt = [&](double y) {
      static const std::vector<Pt> outer = {{860, 96},  {980, 83},  {1090, 72},
                                            {1200, 68}, {1320, 58}, {1420, 55}};
      if (y <= 820) return half(y);
      for (size_t i = 1; i < outer.size(); ++i) {
        // Between 820 and 860 the first segment is extended upwards, since k goes negative: y =
        // 840 gives 96 + 13 / 6, about 98.2, close to the torso width there.
        if (y <= outer[i].x) {
          double k = (y - outer[i - 1].x) / (outer[i].x - outer[i - 1].x);
          return outer[i - 1].y + (outer[i].y - outer[i - 1].y) * k;
        }
      }
      return 55.0;
    };
    std::vector<Pt> outerPts;
    outerPts.push_back({kMid + s * (half(yTop) + margin), yTop});
    for (double y : {760.0, 860.0, 980.0, 1090.0, 1200.0, 1320.0}) {
      // Skips table heights within 20 of either end, where a point almost on top of the end point
      // would crowd the curve.
      if (y > yTop + 20 && y < yBottom - 20)
        outerPts.push_back({kMid + s * (outerAt(y) + extra + margin), y});
    }
    outerPts.push_back({kMid + s * (outerAt(yBottom) + extra + margin), yBottom});
    auto innerAt = [&](double y) {
      static const std::vector<Pt> inner = {{850, 3},   {980, 12},  {1090, 20},
                                            {1200, 22}, {1320, 27}, {1420, 30}};
      for (size_t i = 1; i < inner.size(); ++i) {
        if (y <= inner[i].x) {
          double k = (y - inner[i - 1].x) / (inner[i].x - inner[i - 1].x);
          return inner[i - 1].y + (inner[i].y - inner[i - 1].y) * k;
        }
      }
      return 30.0;
    };
    std::vector<Pt> innerPts;
    // The inner edge runs from bottom to top to continue the outline. Subtracting the margin moves
    // it towards the middle line, by 3 for a margin of 5.
    innerPts.push_back({kMid + s * (innerAt(yBottom) - margin * 0.6), yBottom});
    for (double y : {1320.0, 1200.0, 1090.0, 980.0}) {
      if (y < yBottom - 20) innerPts.push_back({kMid + s * (innerAt(y) - margin * 0.6), y});
    }
    Path p;
    if (yTop < 848) {
      // The legs part at 848, each 2 from the middle, so a gap of 4 opens there. Above it both
      // return to x = 300 at yTop and meet without a gap.
      innerPts.push_back({kMid + s * 2, 848});
      p.M(kMid, yTop).L(outerPts[0]);
    } else {  // a piece of the lower leg only (boot shafts)
      innerPts.push_back({kMid + s * (innerAt(yTop) - margin * 0.6), yTop});
      p.M(outerPts[0]);
    }
    through(p, outerPts);
    p.L(innerPts[0]);
    through(p, innerPts);
    if (yTop < 848) p.L(kMid, yTop);
    p.Z();
    return p;
  }

  // Foot or shoe outline; `lift` raises the heel for heeled shoes.
  Path foot(int side, double grow = 0, double lift = 0) const {
    // Only the inner end of the sole rises by the whole lift; the outer side at 1446 rises by 0.3
    // of it, and the sole's outer end stays put. A lift of 20 moves them by 20, 6 and 0.
    double s = side;
    double g = grow;
    Path p;
    p.M(kMid + s * (24 - g), 1398 - g)
        .L(kMid + s * (58 + g), 1398 - g)
        .Q(kMid + s * (64 + g), 1430, kMid + s * (84 + g), 1446 - lift * 0.3)
        .Q(kMid + s * (90 + g), 1468 + g, kMid + s * (66 + g), 1468 + g)
        .L(kMid + s * (26 - g), 1468 + g - lift)
        .Q(kMid + s * (16 - g), 1440, kMid + s * (24 - g), 1398 - g)
        .Z();
    return p;
  }

  Path neck(double top = 300, double bottom = 430) const {
    double h = neckHalf();
    return Path().M(kMid - h, top).L(kMid + h, top).L(kMid + h + 2, bottom).L(kMid - h - 2, bottom).Z();
  }

  Path head() const {
    std::vector<Pt> pts =
        male_ ? std::vector<Pt>{{300, 126}, {362, 137}, {390, 196}, {390, 262}, {376, 310}, {338, 342},
                                {300, 350}, {262, 342}, {224, 310}, {210, 262}, {210, 196}, {238, 137}}
              : std::vector<Pt>{{300, 128}, {360, 139}, {388, 198}, {386, 262}, {366, 306}, {330, 336},
                                {300, 344}, {270, 336}, {234, 306}, {214, 262}, {212, 198}, {240, 139}};
    return smooth(pts, true);
  }
  // Must equal the lowest point in head(), 350 or 344, so change them together.
  double chinY() const { return male_ ? 350 : 344; }
  Pt eyeCentre(int side) const { return {kMid + side * (male_ ? 40 : 42), male_ ? 256.0 : 254.0}; }
  Pt mouth() const { return {kMid, male_ ? 318.0 : 316.0}; }

  // Arm joints for a pose on the given side; the table is for the right side and mirrors for the left.
  Joints arm(Arm pose, int side) const {
    double wider = male_ ? 18 : 0;
    auto m = [&](double x, double y, bool outward) {
      // The male shoulders are wider, so joints beside the body move out by 18, while wrists
      // brought in front of or behind the body stay put. The male Down wrist on side -1 is 300 -
      // (126 + 18) = 156.
      double dx = x - kMid + (outward ? wider : 0);
      return Pt{kMid + side * dx, y};
    };
    Pt s = m(386, 462, true);
    switch (pose) {
      case Arm::Down:
        return {s, m(414, 652, true), m(426, 842, true)};
      case Arm::Gesture:
        return {s, m(432, 642, true), m(512, 732, true)};
      case Arm::Wave:
        return {s, m(505, 560, true), m(545, 380, true)};
      case Arm::Hip:
        return {s, m(482, 600, true), m(394, 716, true)};
      case Arm::Behind:
        return {s, m(402, 640, true), m(345, 760, false)};
      case Arm::Chin:
        return {s, m(428, 610, true), m(326, 392, false)};
      case Arm::Clasp:
        return {s, m(408, 640, true), m(318, 772, false)};
      case Arm::FingerUp:
        return {s, m(502, 578, true), m(518, 420, true)};
    }
    return {s, s, s};
  }
  // The three radii taper along the arm. The upper arm ends and the forearm starts with
  // foreRadius, so their edges meet at the elbow.
  double upperRadius() const { return male_ ? 25 : 21; }
  double foreRadius() const { return male_ ? 20 : 17; }
  double wristRadius() const { return male_ ? 16 : 13; }

 private:
  bool male_;
};

// Hand at the end of the forearm, pointing along it.
inline void hand(Svg& s, const Joints& j, Arm pose, const std::string& skin, const std::string& line,
                 bool male) {
  double dx = j.wrist.x - j.elbow.x, dy = j.wrist.y - j.elbow.y;
  double d = std::hypot(dx, dy);
  // Elbow and wrist must be apart, because their distance is the divisor.
  double ux = dx / d, uy = dy / d;
  double size = male ? 1.15 : 1.0;
  // The palm ellipse is taller than wide, so it already points down. An arm hanging straight down
  // has atan2 = 90 degrees and needs a rotation of 0.
  double angle = std::atan2(uy, ux) * 180 / kPi - 90;
  Pt c{j.wrist.x + ux * 14 * size, j.wrist.y + uy * 14 * size};
  std::string rot = "transform=\"rotate(" + num(angle) + " " + num(c.x) + " " + num(c.y) + ")\"";
  std::string outline = stroke(line, 2, opacity(0.35));
  if (pose == Arm::Hip) {
    s.circle(c.x, c.y, 17 * size, skin, outline);
    return;
  }
  if (pose == Arm::FingerUp) {
    s.ellipse(c.x, c.y, 15 * size, 17 * size, skin, rot + " " + outline);
    Pt tip{c.x + ux * 34 * size, c.y + uy * 34 * size};
    s.path(capsule(c, 6 * size, tip, 5.5 * size), skin, outline);
    return;
  }
  s.ellipse(c.x, c.y, 15 * size, 21 * size, skin, rot + " " + outline);
  // thumb on the inner side
  double side = j.wrist.x > kMid ? -1 : 1;
  if (pose == Arm::Wave || pose == Arm::Chin) side = -side;
  Pt thumb{c.x - uy * 13 * size * side - ux * 4, c.y + ux * 13 * size * side - uy * 4};
  s.ellipse(thumb.x, thumb.y, 6 * size, 11 * size, skin, rot + " " + outline);
}

}  // namespace art
