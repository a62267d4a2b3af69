// Pieces the backgrounds share: skies, sea, lighthouse, trees, windows, floors, furniture.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Svg.h"

namespace art {

// The house palette: soft, warm, a little dusty.
namespace pal {
// Paints background pieces into the Svg handed in, from single props up to whole windows and
// bookshelves built out of the smaller pieces. Shapes are laid down back to front, so the order of
// calls inside a function decides what hides what. Gradient and glow helpers return a string that
// is then used as the fill of the next shape. Pieces with chance in them draw from the caller's
// Rng, so adding, dropping or reordering a draw changes what comes after it. Most sizes are
// fractions of a height or width argument, and y grows downward.
inline const std::string cream = "#f7ead7", paper = "#fff6ea", ink = "#2d2440", wood = "#b9845a",
                         woodDark = "#8a5a3b", woodLight = "#dcae7e", sea = "#4b9cc4", seaDeep = "#2f6f9e",
                         skyDay = "#8fd0f0", skyPale = "#dff2fb", rose = "#ee8fa8", roseDeep = "#d4607f",
                         coral = "#f4957a", mint = "#9fd8c3", teal = "#3f9c9a", butter = "#f7d47c",
                         lilac = "#b9a6e0", navy = "#27305e", night = "#1c2148", plum = "#5a3f7a",
                         leaf = "#6bae7a", leafDark = "#3f7d5c", brick = "#c8735d", stone = "#cfc6bd",
                         white = "#ffffff";
}

// The strength is the opacity at the centre; it falls to zero at the rim, so the ellipse shows no
// hard edge.
inline void shadow(Svg& s, double cx, double cy, double rx, double ry, double strength = 0.18) {
  s.ellipse(cx, cy, rx, ry, s.radial({{0, "#2a1a2e", strength}, {1, "#2a1a2e", 0}}));
}

inline void glowAt(Svg& s, double cx, double cy, double r, const std::string& colour, double strength = 0.6) {
  s.circle(cx, cy, r, s.glow(colour, strength));
}

// The size is a unit, not a width: at size 100 the flat base lies 30 below y and runs from x - 110
// to x + 115. Z draws that base by joining the two ends.
inline void cloud(Svg& s, double x, double y, double size, const std::string& colour = "#ffffff",
                  double o = 0.9) {
  std::string fill = s.linear({{0, colour, o}, {1, mix(colour, "#dcd3ee", 0.35), o}});
  Path p;
  p.M(x - size * 1.1, y + size * 0.3)
      .C(x - size * 1.3, y - size * 0.2, x - size * 0.7, y - size * 0.5, x - size * 0.4, y - size * 0.25)
      .C(x - size * 0.3, y - size * 0.85, x + size * 0.45, y - size * 0.85, x + size * 0.5, y - size * 0.3)
      .C(x + size * 0.9, y - size * 0.55, x + size * 1.4, y - size * 0.1, x + size * 1.15, y + size * 0.3)
      .Z();
  s.path(p, fill);
}

inline void stars(Svg& s, Rng& rng, double x, double y, double w, double h, int count, double o = 1.0) {
  for (int i = 0; i < count; ++i) {
    // Two declarators are evaluated left to right, so x is drawn before y. Moved into one call's
    // argument list, the two draws would have no fixed order and the same seed could give another
    // sky.
    double sx = rng.range(x, x + w), sy = rng.range(y, y + h);
    double r = rng.range(1.2, 3.4);
    s.circle(sx, sy, r, "#fff8e0", opacity(o * rng.range(0.45, 1.0)));
    // Stars above radius 3 get a cross of two thin diamonds reaching three radii out, so a flare
    // can extend up to about 10 units past the requested area.
    if (r > 3.0) {
      s.path(Path().M(sx, sy - r * 3).L(sx + r * 0.5, sy).L(sx, sy + r * 3).L(sx - r * 0.5, sy).Z(),
             "#fff8e0", opacity(o * 0.7));
      s.path(Path().M(sx - r * 3, sy).L(sx, sy + r * 0.5).L(sx + r * 3, sy).L(sx, sy - r * 0.5).Z(),
             "#fff8e0", opacity(o * 0.7));
    }
  }
}

inline void moon(Svg& s, double x, double y, double r) {
  glowAt(s, x, y, r * 4, "#fdf3c8", 0.35);
  s.circle(x, y, r, s.radial({{0, "#fffbea"}, {1, "#f3e6b0"}}, 0.4, 0.4, 0.7));
  s.circle(x - r * 0.3, y - r * 0.15, r * 0.18, "#e9d99c", opacity(0.6));
  s.circle(x + r * 0.28, y + r * 0.3, r * 0.12, "#e9d99c", opacity(0.5));
  s.circle(x + r * 0.1, y - r * 0.45, r * 0.08, "#e9d99c", opacity(0.5));
}

// Lighthouse standing on baseY; `lit` adds the lamp's glow and beams. `dusk` (0 to 1) sinks an unlit
// tower into the evening, so a dark lamp reads as dark rather than as a sunny day.
inline void lighthouse(Svg& s, double x, double baseY, double h, bool lit, double beamLength = 0,
                       double dusk = 0) {
  // Tints the tower, stripes, gallery, roof and door toward the evening colour. The glow and beams
  // do not pass through it.
  auto c = [&](const std::string& colour) { return mix(colour, "#1e2046", dusk); };
  // Everything scales from h: a tower 100 high is 16 wide at the foot, with its lamp 6 below the
  // top.
  double w = h * 0.16, top = baseY - h;
  double lampY = top + h * 0.06;
  // Beams come before the tower so that it covers the point where they start. A lit lamp with the
  // default length of 0 gets its glow but no beams. The left gradient runs from 1 to 0 across the
  // box, which keeps its bright end at the lamp, and the right beam is a fifth shorter.
  if (lit && beamLength > 0) {
    s.path(Path()
               .M(x, lampY)
               .L(x - beamLength, lampY - beamLength * 0.12)
               .L(x - beamLength, lampY + beamLength * 0.1)
               .Z(),
           s.linear({{0, "#fff3b8", 0.55}, {1, "#fff3b8", 0}}, 1, 0, 0, 0));
    s.path(Path()
               .M(x, lampY)
               .L(x + beamLength * 0.8, lampY - beamLength * 0.08)
               .L(x + beamLength * 0.8, lampY + beamLength * 0.07)
               .Z(),
           s.linear({{0, "#fff3b8", 0.45}, {1, "#fff3b8", 0}}));
  }
  if (lit) glowAt(s, x, lampY, h * 0.28, "#ffe9a0", 0.7);
  // tower with stripes
  Path tower;
  tower.M(x - w * 0.5, baseY)
      .L(x - w * 0.32, top + h * 0.16)
      .L(x + w * 0.32, top + h * 0.16)
      .L(x + w * 0.5, baseY)
      .Z();
  s.path(tower, s.linear({{0, c("#fdf8f0")}, {0.6, c("#efe4d6")}, {1, c("#d8c9b8")}}, 0, 0, 1, 0));
  for (int i = 0; i < 3; ++i) {
    double y0 = top + h * (0.28 + i * 0.24), y1 = y0 + h * 0.11;
    // Gives the tower's half width at a height, so the stripe ends follow the sloping sides: 0.32w
    // at the shoulder and 0.5w at the foot. The first stripe starts 0.28h down, which is 0.12 /
    // 0.84 of the slope, giving about 0.346w. Change the tower outline and these numbers must
    // change with it.
    auto halfAt = [&](double yy) {
      return w * (0.32 + 0.18 * (yy - (top + h * 0.16)) / (baseY - top - h * 0.16));
    };
    s.path(polygon({{x - halfAt(y0), y0}, {x + halfAt(y0), y0}, {x + halfAt(y1), y1}, {x - halfAt(y1), y1}}),
           s.linear({{0, c("#e0605a")}, {0.6, c("#c9474f")}, {1, c("#a5394a")}}, 0, 0, 1, 0));
  }
  s.rect(x - w * 0.45, top + h * 0.13, w * 0.9, h * 0.04, c("#3b3550"));
  // The unlit glass darkens faster than the walls: dusk 0.45 gives a mix of 0.72, and from 0.625
  // upward the cap holds it at 1.
  s.rect(x - w * 0.26, top + h * 0.03, w * 0.52, h * 0.1,
         lit ? "#fff1a8" : mix("#bfe3ef", "#2a3050", std::fmin(1, dusk * 1.6)));
  s.line(x, top + h * 0.03, x, top + h * 0.13, "#3b3550", std::fmax(1, w * 0.05));
  s.path(Path().M(x - w * 0.34, top + h * 0.035).Q(x, top - h * 0.06, x + w * 0.34, top + h * 0.035).Z(),
         c("#c9474f"));
  s.rect(x - w * 0.08, baseY - h * 0.12, w * 0.16, h * 0.12, c("#5b4a5e"), w * 0.06);
}

// A lamp's beam reaching from `from` out to a wide, fading end between `a` and `b`.
inline void beam(Svg& s, Pt from, Pt a, Pt b, double strength = 0.5, const std::string& colour = "#fff3b8") {
  // The fade ends at the midpoint of a and b and is given in picture coordinates, not the 0 to 1
  // fractions used by the other gradients, so it follows the beam in whatever direction it points.
  Pt far{(a.x + b.x) / 2, (a.y + b.y) / 2};
  s.path(polygon({from, a, b}),
         s.linear({{0, colour, strength}, {1, colour, 0}}, from.x, from.y, far.x, far.y, true));
}

// Sea band with soft horizontal wave marks.
inline void seaBand(Svg& s, Rng& rng, double x, double y, double w, double h, const std::string& top,
                    const std::string& bottom, const std::string& sparkle = "#ffffff", double marks = 1.0) {
  s.rect(x, y, w, h, s.vertical(top, bottom));
  // One mark per 9000 square units, rounded down: a 1080 by 500 sea gets 60, and a band under 9000
  // gets none at the default density.
  int count = static_cast<int>(w * h / 9000 * marks);
  for (int i = 0; i < count; ++i) {
    double t = rng.uniform();
    // Squaring t crowds the marks toward the horizon: t = 0.5 lands a quarter of the way down. The
    // same t makes nearer marks longer, thicker and fainter, which gives the depth.
    double yy = y + 6 + t * t * (h - 12);
    double len = (12 + 60 * t) * rng.range(0.6, 1.3);
    // Insetting by half the length keeps a mark inside the band, since nothing clips it. A mark
    // can be nearly 94 long, so a narrower band could make the two bounds cross.
    double xx = rng.range(x + len / 2, x + w - len / 2);
    s.line(xx - len / 2, yy, xx + len / 2, yy, sparkle, 1.5 + 2.5 * t, opacity(0.18 + 0.25 * (1 - t)));
  }
}

inline void pine(Svg& s, double x, double baseY, double w, double h, const std::string& colour,
                 const std::string& light = "") {
  // The trunk goes first, and the lowest tier then hides its top. It reaches 0.02h below baseY, so
  // the tree sits slightly into the ground.
  s.rect(x - w * 0.05, baseY - h * 0.12, w * 0.1, h * 0.14, shade(colour, 0.3));
  const int tiers = 4;
  for (int i = 0; i < tiers; ++i) {
    double t0 = static_cast<double>(i) / tiers;
    double tierTop = baseY - h + h * t0 * 0.72;
    // Tiers run from the top down, and the lower ones paint over the skirts above them. With h =
    // 100, the first spans 100 to 39.7 above baseY and the last 46 to 10, while the half width
    // grows from 0.29w to 0.5w.
    double tierBottom = baseY - h * 0.1 - h * (1 - t0) * 0.18 * (tiers - 1 - i) / tiers * 2.2;
    double half = w * (0.22 + 0.28 * (i + 1) / tiers);
    Path p;
    p.M(x, tierTop)
        .Q(x + half * 0.4, tierTop + (tierBottom - tierTop) * 0.6, x + half, tierBottom)
        .Q(x, tierBottom - h * 0.04, x - half, tierBottom)
        .Q(x - half * 0.4, tierTop + (tierBottom - tierTop) * 0.6, x, tierTop)
        .Z();
    s.path(p, colour);
    // The highlight covers part of the left side of a tier, and is skipped when no light colour is
    // given.
    if (!light.empty()) {
      Path q;
      q.M(x, tierTop)
          .Q(x - half * 0.4, tierTop + (tierBottom - tierTop) * 0.6, x - half, tierBottom)
          .Q(x - half * 0.5, tierBottom - h * 0.02, x - half * 0.1, tierBottom - h * 0.03)
          .Z();
      s.path(q, light, opacity(0.5));
    }
  }
}

// Here r is a unit, not the crown's radius: the finished tree is about 2.2r wide and 2.6r tall.
// The darker side blobs come first so the main one overlaps them.
inline void roundTree(Svg& s, double x, double baseY, double r, const std::string& colour) {
  s.rect(x - r * 0.09, baseY - r * 1.2, r * 0.18, r * 1.2, shade("#8a5a3b", 0.1));
  s.circle(x - r * 0.45, baseY - r * 1.35, r * 0.62, shade(colour, 0.12));
  s.circle(x + r * 0.45, baseY - r * 1.4, r * 0.66, shade(colour, 0.06));
  s.circle(x, baseY - r * 1.85, r * 0.78, colour);
  s.circle(x - r * 0.25, baseY - r * 2.1, r * 0.35, tint(colour, 0.18), opacity(0.8));
}

// A ridge of hills across the width, as a smooth band filled down to `bottom`.
inline void hills(Svg& s, Rng& rng, double y, double amplitude, double bottom, const std::string& fill,
                  double width = 1080, int bumps = 5) {
  // There are bumps + 1 points, evenly spaced from 0 to width, which is 216 apart by default. Each
  // is raised by up to amplitude, so y is the lowest the points go. Since bumps is a divisor, it
  // must be at least 1.
  std::vector<Pt> pts;
  for (int i = 0; i <= bumps; ++i) {
    pts.push_back({width * i / bumps, y - rng.range(0, amplitude)});
  }
  Path top = smooth(pts, false);
  Path p = top;
  // The ridge ends at the right, so the outline must go to the bottom right corner before the left
  // one; the other way round it would cross itself.
  p.L(width, bottom).L(0, bottom).Z();
  s.path(p, fill);
}

// Each value has its own case in windowView. That switch has no default, so a value added here
// leaves the pane unpainted until it gets a case there.
enum class View { SeaDay, SeaDusk, SeaNight, Garden, Town };

// Glass contents kept inside the pane rectangle (the loader has no clipping).
inline void windowView(Svg& s, Rng& rng, double x, double y, double w, double h, View view) {
  // The views use different amounts of randomness, and Garden uses none, so switching a view also
  // changes later pieces drawn from the same Rng. In the sea views the lighthouse foot sits 0.01h
  // below the horizon, so the tower stands in the water and not on its edge.
  switch (view) {
    case View::SeaDay:
      s.rect(x, y, w, h * 0.62, s.vertical("#86c8ec", "#dff1f8"));
      cloud(s, x + w * 0.3, y + h * 0.18, std::fmin(w, h) * 0.12, "#ffffff", 0.85);
      cloud(s, x + w * 0.75, y + h * 0.32, std::fmin(w, h) * 0.08, "#ffffff", 0.75);
      seaBand(s, rng, x, y + h * 0.62, w, h * 0.38, "#5fb0d3", "#3b86b3");
      lighthouse(s, x + w * 0.8, y + h * 0.63, h * 0.3, false);
      break;
    case View::SeaDusk:
      s.rect(x, y, w, h * 0.62, s.linear({{0, "#6d5aa8"}, {0.55, "#e58a8a"}, {1, "#f9c48a"}}));
      s.circle(x + w * 0.35, y + h * 0.6, std::fmin(w, h) * 0.1, "#ffd99a", opacity(0.9));
      seaBand(s, rng, x, y + h * 0.62, w, h * 0.38, "#b487a8", "#4d5d94", "#ffd9a8");
      lighthouse(s, x + w * 0.72, y + h * 0.63, h * 0.4, false, 0, 0.45);
      break;
    case View::SeaNight:
      s.rect(x, y, w, h * 0.64, s.vertical("#1b2150", "#3c4a86"));
      // The star count follows the pane's area: 300 by 400 gives 48.
      stars(s, rng, x + 6, y + 6, w - 12, h * 0.45, static_cast<int>(w * h / 2500));
      seaBand(s, rng, x, y + h * 0.64, w, h * 0.36, "#2c3a72", "#161b3e", "#c9d3ff");
      lighthouse(s, x + w * 0.75, y + h * 0.65, h * 0.28, false, 0, 0.6);
      break;
    case View::Garden:
      s.rect(x, y, w, h, s.vertical("#9bd6f2", "#e6f5f4"));
      s.rect(x, y + h * 0.7, w, h * 0.3, "#8cc98e");
      s.circle(x + w * 0.25, y + h * 0.72, w * 0.2, "#6bae7a");
      s.circle(x + w * 0.7, y + h * 0.75, w * 0.24, "#5d9f6e");
      break;
    case View::Town:
      s.rect(x, y, w, h, s.vertical("#a5d8f0", "#eef6f6"));
      for (int i = 0; i < 5; ++i) {
        double bw = w / 5;
        double bh = h * rng.range(0.25, 0.45);
        // The five houses are counted in the loop bound, the w / 5 width and this colour list.
        // Raising the loop bound alone would read past the end of the list. The extra unit of
        // width closes the seam between neighbours.
        s.rect(x + i * bw, y + h - bh, bw + 1, bh,
               std::vector<std::string>{"#f3c6a5", "#c9dbe8", "#f6e3a9", "#e7b9c4",
                                        "#cfe3c8"}[static_cast<size_t>(i)]);
        s.path(polygon({{x + i * bw, y + h - bh},
                        {x + i * bw + bw / 2, y + h - bh - bw * 0.4},
                        {x + (i + 1) * bw, y + h - bh}}),
               "#b86a5a");
      }
      break;
  }
}

// The rectangle is the glass; the rails grow outward from it by thick, and the sill reaches 2 *
// thick past either side. Leave that much room when placing a window near other things.
inline void windowFrame(Svg& s, double x, double y, double w, double h, const std::string& frame, int columns,
                        int rows, double thick = 16) {
  std::string f = s.linear({{0, tint(frame, 0.15)}, {1, shade(frame, 0.12)}});
  s.rect(x - thick, y - thick, w + 2 * thick, thick, f);
  s.rect(x - thick, y + h, w + 2 * thick, thick * 1.4, f);
  s.rect(x - thick, y - thick, thick, h + 2 * thick, f);
  s.rect(x + w, y - thick, thick, h + 2 * thick, f);
  // Bars stand between columns, so a count of 1 gives none. With w = 300 and three columns they
  // are centred on 100 and 200; taking off 0.3 * thick centres a bar 0.6 * thick wide.
  for (int c = 1; c < columns; ++c) s.rect(x + w * c / columns - thick * 0.3, y, thick * 0.6, h, f);
  for (int r = 1; r < rows; ++r) s.rect(x, y + h * r / rows - thick * 0.3, w, thick * 0.6, f);
  // sill and glass sheen
  s.rect(x - thick * 2, y + h + thick * 1.2, w + thick * 4, thick * 0.9, shade(frame, 0.2), thick * 0.3);
  s.path(polygon({{x + w * 0.08, y + h}, {x + w * 0.38, y}, {x + w * 0.5, y}, {x + w * 0.2, y + h}}),
         "#ffffff", opacity(0.12));
}

// The view must come before the frame, because the bars and the sheen lie on top of it and the
// rails hide small overruns at the edge of the glass.
inline void window(Svg& s, Rng& rng, double x, double y, double w, double h, View view,
                   const std::string& frame, int columns = 2, int rows = 2) {
  windowView(s, rng, x, y, w, h, view);
  windowFrame(s, x, y, w, h, frame, columns, rows);
}

inline void curtains(Svg& s, double x, double y, double w, double h, const std::string& colour) {
  std::string fill = s.linear({{0, tint(colour, 0.2)}, {0.5, colour}, {1, shade(colour, 0.15)}}, 0, 0, 1, 0);
  // Each panel covers up to 0.22w of the glass: for w = 300 the left one runs from about 40
  // outside to 66 inside. Draw curtains after the window they hang over.
  double cw = w * 0.22;
  s.path(Path()
             .M(x - cw * 0.6, y)
             .L(x + cw, y)
             .Q(x + cw * 0.4, y + h * 0.5, x + cw * 0.9, y + h)
             .L(x - cw * 0.6, y + h)
             .Z(),
         fill);
  s.path(Path()
             .M(x + w + cw * 0.6, y)
             .L(x + w - cw, y)
             .Q(x + w - cw * 0.4, y + h * 0.5, x + w - cw * 0.9, y + h)
             .L(x + w + cw * 0.6, y + h)
             .Z(),
         fill);
  s.rect(x - cw, y - 14, w + cw * 2, 12, shade(colour, 0.4), 6);
}

// Wooden floor from y down, boards running to a vanishing point.
inline void woodFloor(Svg& s, double y, const std::string& colour, double vanishX = 540, double width = 1080,
                      double height = 1920) {
  s.rect(0, y, width, height - y, s.vertical(tint(colour, 0.08), shade(colour, 0.18)));
  for (int i = -10; i <= 20; ++i) {
    // Boards are 150 apart at the bottom and 52.5 at the far edge, where x is pulled 65% of the
    // way to vanishX. The loop starts far outside the picture because of that pull: at the
    // defaults the far ends run from -384 to 1191, which still covers the full width.
    double bottomX = -600 + i * 150.0;
    double topX = vanishX + (bottomX - vanishX) * 0.35;
    s.line(topX, y, bottomX, height, shade(colour, 0.25), 3, opacity(0.35));
  }
  for (int j = 1; j < 7; ++j) {
    double t = static_cast<double>(j) / 7;
    // Squaring t packs the joints together in the distance: over a floor 720 deep they fall at
    // about 15, 59 and 132 below y.
    double yy = y + (height - y) * t * t;
    s.line(0, yy, width, yy, shade(colour, 0.2), 2, opacity(0.18));
  }
  s.rect(0, y, width, 10, shade(colour, 0.3), 0, opacity(0.35));
}

inline void tileFloor(Svg& s, double y, const std::string& a, const std::string& b, double vanishX = 540,
                      double width = 1080, double height = 1920) {
  s.rect(0, y, width, height - y, s.vertical(a, shade(a, 0.1)));
  const int columns = 12;
  const int rows = 8;
  // Row edges use the same squared spacing, from y at row 0 to the bottom at row 8, so the
  // farthest row takes 1/64 of the depth.
  auto rowY = [&](int r) {
    double t = static_cast<double>(r) / rows;
    return y + (height - y) * t * t;
  };
  for (int r = 0; r < rows; ++r) {
    for (int c = -6; c < columns + 6; ++c) {
      // Comparing with 0 matters because c starts below zero, and the remainder of a negative odd
      // sum is -1, not 1.
      if ((r + c) % 2 != 0) continue;
      auto xAt = [&](double col, double yy) {
        double bottomX = col * width / columns;
        // Runs from 0 at the far edge to 1 at the front, so height must differ from y. At the
        // defaults, column 0 starts at x = 351 at the back and widens out to 0 at the front.
        double k = (yy - y) / (height - y);
        return vanishX + (bottomX - vanishX) * (0.35 + 0.65 * k);
      };
      double y0 = rowY(r), y1 = rowY(r + 1);
      s.path(polygon({{xAt(c, y0), y0}, {xAt(c + 1, y0), y0}, {xAt(c + 1, y1), y1}, {xAt(c, y1), y1}}), b,
             opacity(0.6));
    }
  }
  s.rect(0, y, width, 8, shade(a, 0.35), 0, opacity(0.3));
}

inline void rug(Svg& s, double cx, double cy, double rx, double ry, const std::string& colour,
                const std::string& border) {
  // Painted from large to small, so the uncovered part of the first ellipse becomes the border.
  s.ellipse(cx, cy, rx, ry, border);
  s.ellipse(cx, cy, rx * 0.9, ry * 0.86, colour);
  s.ellipse(cx, cy, rx * 0.62, ry * 0.56, "none", stroke(border, 5, opacity(0.6)));
}

inline void books(Svg& s, Rng& rng, double x, double shelfY, double width, double maxHeight,
                  const std::vector<std::string>& colours) {
  double cx = x;
  // The narrowest book is 14 wide, so the loop ends once less than that is left. A wider book that
  // would not fit ends the row early and leaves a gap.
  while (cx < x + width - 14) {
    double bw = rng.range(14, 30);
    if (cx + bw > x + width) break;
    double bh = maxHeight * rng.range(0.7, 0.98);
    // The colour list must not be empty, since an index is picked from its size.
    const std::string& c = colours[static_cast<size_t>(rng.below(static_cast<int>(colours.size())))];
    // The chance is tested first, so it uses up a draw for each book that gets this far, whether
    // or not there is room to lay one flat.
    if (rng.chance(0.08) && cx + bh * 0.6 < x + width) {  // one lying flat now and then
      // Cutting the value to an int normally gives a pile of two or three. Books 13 high on a step
      // of 14 leave a thin line between them.
      double stack = rng.range(2, 4);
      for (int k = 0; k < static_cast<int>(stack); ++k) {
        s.rect(cx, shelfY - (k + 1) * 14, bh * 0.75, 13,
               colours[static_cast<size_t>(rng.below(static_cast<int>(colours.size())))], 2);
      }
      cx += bh * 0.75 + 4;
      continue;
    }
    s.rect(cx, shelfY - bh, bw, bh, c, 2);
    s.rect(cx + bw * 0.15, shelfY - bh * 0.8, bw * 0.7, bh * 0.08, tint(c, 0.35), 1, opacity(0.7));
    s.rect(cx + bw * 0.15, shelfY - bh * 0.3, bw * 0.7, bh * 0.04, shade(c, 0.3), 0, opacity(0.6));
    cx += bw + rng.range(0.5, 3);
  }
}

// The list is built on the first call and lives until the program ends, so holding the reference
// is fine. Books are coloured by position in it, so reordering the entries recolours existing
// shelves.
inline const std::vector<std::string>& bookColours() {
  static const std::vector<std::string> colours = {"#c65b5b", "#e49a5b", "#e9c46a", "#6a9e78", "#4f7fa8",
                                                   "#8a6bb0", "#d98aa8", "#5a8c8c", "#b5653f", "#3f5a7a"};
  return colours;
}

inline void bookshelf(Svg& s, Rng& rng, double x, double y, double w, double h, int shelves,
                      const std::string& woodColour) {
  s.rect(x, y, w, h, s.linear({{0, shade(woodColour, 0.08)}, {1, shade(woodColour, 0.22)}}, 0, 0, 1, 0), 6);
  s.rect(x + 14, y + 14, w - 28, h - 28, shade(woodColour, 0.45));
  // The shelf count is a divisor and must not be 0. With h = 428 and four shelves a bay is 100
  // high, and books get at most 78 of it; a bay of 22 or less leaves them no height.
  double shelfH = (h - 28) / shelves;
  for (int i = 0; i < shelves; ++i) {
    double shelfY = y + 14 + shelfH * (i + 1);
    books(s, rng, x + 20, shelfY - 8, w - 40, shelfH - 22, bookColours());
    // The board goes on after its books, whose feet stand 2 below its top edge, so they look set
    // on it with no gap.
    s.rect(x + 8, shelfY - 10, w - 16, 14, s.vertical(tint(woodColour, 0.15), shade(woodColour, 0.1)), 3);
  }
  s.rect(x - 8, y - 18, w + 16, 22, tint(woodColour, 0.1), 4);
}

inline void plant(Svg& s, double x, double baseY, double size, const std::string& pot,
                  const std::string& leafColour = pal::leaf) {
  for (int i = 0; i < 7; ++i) {
    // Minus a quarter turn of pi points straight up; the seven leaves fan out from there in steps
    // of 0.36 radians, about 62 degrees to either side.
    double angle = -kPi / 2 + (i - 3) * 0.36;
    // The remainder varies the lengths without an Rng, so a plant looks the same on each run: the
    // factors go 0.9, 1.025, 1.15, 0.9625, 1.0875, 0.9, 1.025.
    double len = size * (0.9 + 0.25 * ((i * 37) % 5) / 4.0);
    double ex = x + std::cos(angle) * len, ey = baseY - size * 0.5 + std::sin(angle) * len;
    Path leafShape;
    // A vector at right angles to the leaf pushes the two control points apart. A quadratic curve
    // goes half of the way to its control point, so the leaf is about 0.16 of size wide in the
    // middle.
    double nx = -std::sin(angle) * size * 0.16, ny = std::cos(angle) * size * 0.16;
    double mx = (x + ex) / 2, my = (baseY - size * 0.5 + ey) / 2;
    leafShape.M(x, baseY - size * 0.45)
        .Q(mx + nx, my + ny, ex, ey)
        .Q(mx - nx, my - ny, x, baseY - size * 0.45)
        .Z();
    s.path(leafShape, i % 2 ? leafColour : shade(leafColour, 0.15));
  }
  // The pot comes last so that it hides the leaf roots, which start just below its top edge.
  Path potShape;
  potShape.M(x - size * 0.42, baseY - size * 0.5)
      .L(x + size * 0.42, baseY - size * 0.5)
      .L(x + size * 0.32, baseY)
      .L(x - size * 0.32, baseY)
      .Z();
  s.path(potShape, s.linear({{0, tint(pot, 0.15)}, {1, shade(pot, 0.15)}}, 0, 0, 1, 0));
  s.rect(x - size * 0.46, baseY - size * 0.56, size * 0.92, size * 0.12, shade(pot, 0.1), 4);
}

inline void pendantLamp(Svg& s, double x, double ceilingY, double drop, const std::string& colour,
                        double size = 60) {
  s.line(x, ceilingY, x, ceilingY + drop, "#3b3040", 3);
  double y = ceilingY + drop;
  // The glow lies behind the shade, and the pale ellipse drawn last shows as the lit opening at
  // the shade's lower edge.
  glowAt(s, x, y + size * 0.6, size * 4, "#ffe7a8", 0.45);
  s.path(Path()
             .M(x - size, y + size * 0.7)
             .Q(x - size * 0.85, y - size * 0.1, x, y - size * 0.15)
             .Q(x + size * 0.85, y - size * 0.1, x + size, y + size * 0.7)
             .Z(),
         s.linear({{0, tint(colour, 0.2)}, {1, shade(colour, 0.2)}}, 0, 0, 1, 0));
  s.ellipse(x, y + size * 0.72, size * 0.62, size * 0.13, "#fff5cc");
}

// The border rectangle is solid and the callback runs on top of it, so the picture should fill x,
// y, w, h exactly: gaps show the border colour and overruns are not clipped. An empty function
// would throw when called.
inline void frame(Svg& s, double x, double y, double w, double h, const std::string& border,
                  const std::function<void()>& inside) {
  shadow(s, x + w / 2 + 6, y + h / 2 + 10, w * 0.6, h * 0.6, 0.12);
  s.rect(x - 10, y - 10, w + 20, h + 20, s.linear({{0, tint(border, 0.2)}, {1, shade(border, 0.15)}}), 4);
  inside();
}

// Stays within its rectangle, which makes it fit for use in the callback of frame.
inline void landscapePicture(Svg& s, double x, double y, double w, double h, const std::string& sky,
                             const std::string& ground) {
  s.rect(x, y, w, h, s.vertical(sky, tint(sky, 0.5)));
  s.path(Path()
             .M(x, y + h * 0.7)
             .Q(x + w * 0.3, y + h * 0.45, x + w * 0.6, y + h * 0.65)
             .Q(x + w * 0.8, y + h * 0.55, x + w, y + h * 0.62)
             .L(x + w, y + h)
             .L(x, y + h)
             .Z(),
         ground);
  s.circle(x + w * 0.75, y + h * 0.3, std::fmin(w, h) * 0.1, "#fff1b8");
}

// Strings of little glowing bulbs hanging in a curve.
inline void fairyLights(Svg& s, Pt a, Pt b, double sag, int bulbs, const std::vector<std::string>& colours,
                        double bulb = 7) {
  // The middle of a quadratic curve drops half as far as its control point, hence the doubling:
  // between two ends at y 100 with sag 40, the control sits at 180 and the wire passes through
  // 140.
  Pt c{(a.x + b.x) / 2, (a.y + b.y) / 2 + sag * 2};
  s.path(Path().M(a).Q(c.x, c.y, b.x, b.y), "none", stroke("#3a3350", 2.5));
  // Starting at 1 leaves both ends bare, so bulbs = 10 hangs nine lamps. The colours repeat in
  // order, and the list must not be empty.
  for (int i = 1; i < bulbs; ++i) {
    double t = static_cast<double>(i) / bulbs;
    double px = (1 - t) * (1 - t) * a.x + 2 * t * (1 - t) * c.x + t * t * b.x;
    double py = (1 - t) * (1 - t) * a.y + 2 * t * (1 - t) * c.y + t * t * b.y;
    const std::string& colour = colours[static_cast<size_t>(i) % colours.size()];
    s.circle(px, py + bulb, bulb * 4, s.glow(colour, 0.5));
    s.ellipse(px, py + bulb, bulb * 0.7, bulb, colour);
    s.circle(px - bulb * 0.2, py + bulb * 0.7, bulb * 0.3, "#ffffff", opacity(0.8));
  }
}

inline void bunting(Svg& s, Pt a, Pt b, double sag, int flags, const std::vector<std::string>& colours) {
  Pt c{(a.x + b.x) / 2, (a.y + b.y) / 2 + sag * 2};
  s.path(Path().M(a).Q(c.x, c.y, b.x, b.y), "none", stroke("#6a5a6a", 2));
  for (int i = 0; i < flags; ++i) {
    // A flag takes the middle 70% of its slot: with ten flags the first spans 0.015 to 0.085 of
    // the curve. Its tip hangs straight down from the middle of its top edge, even where the
    // string slopes.
    double t0 = (i + 0.15) / flags, t1 = (i + 0.85) / flags;
    auto at = [&](double t) {
      return Pt{(1 - t) * (1 - t) * a.x + 2 * t * (1 - t) * c.x + t * t * b.x,
                (1 - t) * (1 - t) * a.y + 2 * t * (1 - t) * c.y + t * t * b.y};
    };
    Pt p0 = at(t0), p1 = at(t1);
    double len = std::hypot(p1.x - p0.x, p1.y - p0.y);
    s.path(polygon({p0, p1, {(p0.x + p1.x) / 2, (p0.y + p1.y) / 2 + len * 1.1}}),
           colours[static_cast<size_t>(i) % colours.size()]);
  }
}

inline void streetLamp(Svg& s, double x, double baseY, double h, bool lit) {
  // The light goes down before the post so that the post stands in front of it. The lamp head has
  // fixed sizes, so h changes the post's length and must be more than 40.
  if (lit) {
    glowAt(s, x, baseY - h + 30, h * 0.45, "#ffd98a", 0.55);
    s.path(polygon({{x - 26, baseY - h + 50}, {x + 26, baseY - h + 50}, {x + 160, baseY}, {x - 160, baseY}}),
           s.linear({{0, "#ffe6a8", 0.28}, {1, "#ffe6a8", 0}}));
  }
  s.rect(x - 7, baseY - h + 40, 14, h - 40, "#2f2b45");
  s.rect(x - 18, baseY - 30, 36, 30, "#2f2b45", 6);
  s.path(Path()
             .M(x - 30, baseY - h + 50)
             .L(x + 30, baseY - h + 50)
             .L(x + 20, baseY - h)
             .L(x - 20, baseY - h)
             .Z(),
         lit ? "#ffe9a8" : "#dfe8ee");
  s.path(Path().M(x - 36, baseY - h + 4).L(x + 36, baseY - h + 4).L(x, baseY - h - 26).Z(), "#2f2b45");
  s.rect(x - 34, baseY - h + 48, 68, 8, "#2f2b45", 3);
}

inline void seagull(Svg& s, double x, double y, double size, const std::string& colour = "#ffffff") {
  // The path is left open and unfilled, so the bird is one line of two arcs. Below a size of about
  // 14 the stroke stays at 2, which keeps distant birds visible.
  s.path(Path()
             .M(x - size, y)
             .Q(x - size * 0.5, y - size * 0.55, x, y)
             .Q(x + size * 0.5, y - size * 0.55, x + size, y),
         "none", stroke(colour, std::fmax(2, size * 0.14)));
}

inline void cup(Svg& s, double x, double baseY, double size, const std::string& colour) {
  s.path(Path()
             .M(x - size * 0.5, baseY - size)
             .L(x + size * 0.5, baseY - size)
             .Q(x + size * 0.45, baseY, x + size * 0.2, baseY)
             .L(x - size * 0.2, baseY)
             .Q(x - size * 0.45, baseY, x - size * 0.5, baseY - size)
             .Z(),
         colour);
  s.path(Path()
             .M(x + size * 0.45, baseY - size * 0.8)
             .Q(x + size * 0.85, baseY - size * 0.75, x + size * 0.4, baseY - size * 0.3),
         "none", stroke(colour, size * 0.12));
  // Centred on the rim and drawn last, the ellipse turns the flat top edge into an opening and
  // rises 0.1 of size above it.
  s.ellipse(x, baseY - size, size * 0.5, size * 0.1, shade(colour, 0.15));
}

}  // namespace art
