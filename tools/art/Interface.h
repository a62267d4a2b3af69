// Interface pictures (panels, buttons, badges, the logo and the title screens) and the chapter cards.
// Panels are drawn at the size the layout uses, with even borders so they also stretch well.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "Backgrounds.h"
#include "Font.h"

namespace art {

// Draws the interface and chapter pictures as vector shapes and writes them as SVG files below the
// output folder. The small shape functions add a heart, gem, sparkle, shadow or logo to a picture
// the caller owns; the four writers create a picture, fill it and save it. Later shapes cover
// earlier ones, so shadows go in before the shapes they lie under. Coordinates are fixed numbers
// in picture units, with y growing downwards. The logo word and the chapter numbers are drawn as
// glyph outlines from the two fonts held here by reference, so both fonts must outlive this
// struct.
struct Lettering {
  const Font& title;  // the logo's face
  const Font& bold;   // numbers and short words
};

// Starts at the bottom tip, climbs the left side to the notch and comes back down the mirrored
// right side. The size is a scale and not the width: the outline reaches about 0.85 of it to each
// side, 0.53 above cy and 0.9 below, so a size of 20 gives a heart about 34 wide and 29 tall that
// hangs slightly below its centre.
inline Path heart(double cx, double cy, double size) {
  double s = size;
  return Path()
      .M(cx, cy + s * 0.9)
      .C(cx - s * 1.3, cy + s * 0.05, cx - s * 0.95, cy - s * 0.95, cx, cy - s * 0.35)
      .C(cx + s * 0.95, cy - s * 0.95, cx + s * 1.3, cy + s * 0.05, cx, cy + s * 0.9)
      .Z();
}

// The highlight sits on the left lobe and is measured in fractions of the size, so it keeps its
// place on a heart of 9 as well as on one of 78.
inline void heartShape(Svg& s, double cx, double cy, double size, const std::string& colour) {
  s.path(heart(cx, cy, size), s.linear({{0, tint(colour, 0.25)}, {1, shade(colour, 0.15)}}));
  s.ellipse(cx - size * 0.45, cy - size * 0.3, size * 0.22, size * 0.14, "#ffffff", opacity(0.55));
}

// Call this before drawing the panel, with the panel's own rectangle and radius. The copy lands 4
// to the right and 10 down, so the picture must leave that margin: the name tag's panel ends at y
// = 90 and its shadow at y = 100, exactly the height of its picture.
inline void panelShadow(Svg& s, double x, double y, double w, double h, double r) {
  s.rect(x + 4, y + 10, w, h, "#2a1a40", r, opacity(0.18));
}

// Builds the stone from six flat facets that meet along a line a little above the centre. At size
// 100 the corners of that line lie at x = -50 and 50 from the centre, the inner facet corners at
// -18 and 18, and the flat top runs from -28 to 28.
inline void gemShape(Svg& s, double cx, double cy, double size) {
  double w = size, h = size * 0.9;
  Pt l{cx - w * 0.5, cy - h * 0.12}, r{cx + w * 0.5, cy - h * 0.12}, bottom{cx, cy + h * 0.5};
  Pt tl{cx - w * 0.28, cy - h * 0.45}, tr{cx + w * 0.28, cy - h * 0.45};
  // The full silhouette goes down first, so the thin seams where two facets meet show gem colour
  // and not the background.
  s.path(polygon({tl, tr, r, bottom, l}), "#b1306e");
  s.path(polygon({tl, tr, {cx + w * 0.18, cy - h * 0.12}, {cx - w * 0.18, cy - h * 0.12}}), "#ffb3d6");
  s.path(polygon({tl, {cx - w * 0.18, cy - h * 0.12}, l}), "#f48ac0");
  s.path(polygon({tr, r, {cx + w * 0.18, cy - h * 0.12}}), "#e0569a");
  s.path(polygon({l, {cx - w * 0.18, cy - h * 0.12}, bottom}), "#e0569a");
  s.path(polygon({{cx - w * 0.18, cy - h * 0.12}, {cx + w * 0.18, cy - h * 0.12}, bottom}), "#f06aaa");
  s.path(polygon({{cx + w * 0.18, cy - h * 0.12}, r, bottom}), "#b1306e");
  // The outline comes after the facets because their fills would otherwise cover its inner half.
  // Its width follows the size, so small and large gems look alike.
  s.path(polygon({tl, tr, r, bottom, l}), "none", stroke("#7a1a4a", size * 0.035));
  s.path(
      polygon({{cx - w * 0.16, cy - h * 0.38}, {cx - w * 0.02, cy - h * 0.38}, {cx - w * 0.1, cy - h * 0.2}}),
      "#ffffff", opacity(0.8));
}

inline void sparkle(Svg& s, double x, double y, double r, const std::string& colour = "#ffffff",
                    double o = 1) {
  // Each of the four curves uses the centre as its control point, which pulls the sides inwards
  // into a thin star. With r = 20 a side passes only 5 across and 5 down from the centre at its
  // middle.
  s.path(Path().M(x, y - r).Q(x, y, x + r, y).Q(x, y, x, y + r).Q(x, y, x - r, y).Q(x, y, x, y - r).Z(),
         colour, opacity(o));
}

// The word mark: letters with a thick plum outline, a white fill and a pink underside.
inline void logoMark(Svg& s, const Lettering& fonts, double cx, double baseline, double size) {
  // The position of the heart over the "i" is measured from the prefix "Heartl" further down, so a
  // change of word means changing that prefix too.
  const std::string word = "Heartline";
  // The spacing of size * 0.01 must be the same here and in the width measured below, or the heart
  // slides away from its letter.
  Path letters = fonts.title.centred(word, cx, baseline, size, size * 0.01);
  // an upright face leaned over from the baseline: the core DejaVu set has no bold italic serif
  const double lean = 0.21;  // tan 12 degrees
  // SVG applies the rightmost transform first: the baseline moves to y = 0, the skew happens
  // there, and the baseline moves back. Points on the baseline therefore stay put and higher
  // points shift right. Without the two moves the whole word would slide sideways by an amount
  // that depends on the baseline.
  s.begin("transform=\"translate(0 " + num(baseline) + ") skewX(-12) translate(0 " + num(-baseline) + ")\"");
  // Opens a second group inside the leaning one, for a darker copy set 6% lower that gives the
  // word its thickness. The next end closes this group, and the later one closes the lean.
  s.translate(0, size * 0.06);
  s.path(letters, "#5a2a5e", stroke("#5a2a5e", size * 0.16));
  s.end();
  // A stroke lies half inside and half outside its edge, so at size 150 this 21 wide line shows
  // 10.5 around the letters once the light fill covers the inner half.
  s.path(letters, "#7a2f6e", stroke("#7a2f6e", size * 0.14));
  s.path(letters,
         s.linear({{0, "#ffffff"}, {0.55, "#fff0f6"}, {0.56, "#ffc4dc"}, {1, "#ff8fb8"}}, 0, 0, 0, 1),
         stroke("#ffffff", size * 0.02));
  s.end();
  // the heart standing in for the dot of the "i"
  double width = fonts.title.advance(word, size, size * 0.01);
  // The heart is drawn after the leaning group is closed so that it stays upright, and the lean
  // has to be added by hand. At size 150 the point is 120 above the baseline, which moves it 120 *
  // 0.21 = 25.2 to the right.
  double dotHeight = size * 0.8;
  // Takes the left edge of the centred word, adds the run up to the "i" and then half the width of
  // that letter.
  double iX = cx - width / 2 + fonts.title.advance("Heartl", size, size * 0.01) + size * 0.01 +
              fonts.title.advance("i", size) * 0.5 + dotHeight * lean;
  heartShape(s, iX, baseline - dotHeight, size * 0.17, "#e8465e");
}

// With `lighthouse`, a lighthouse stands behind the word; the title screen's logo goes without, since its
// background has its own lighthouse and a second one would float in the sky.
inline void logo(Svg& s, const Lettering& fonts, double cx, double cy, double scale, bool lighthouseToo = true) {
  // Everything up to the matching end is placed relative to (cx, cy) and then scaled, so the
  // numbers below describe the logo at scale 1 around its own origin.
  s.begin("transform=\"translate(" + num(cx) + " " + num(cy) + ") scale(" + num2(scale) + ")\"");
  if (lighthouseToo) {  // its beam sweeping out
    // Set by hand to suit the lighthouse placed at (330, -60) below; move or resize one and the
    // other has to follow. Both beams start from a point at this height.
    double lampY = -262;
    // The long beam opens from that point to 160 high at its far left end. The gradient runs from
    // left to right, so it is clear at the far end and half opaque at the lamp; the short beam on
    // the right has the stops the other way round.
    s.path(polygon({{330, lampY}, {-440, lampY - 90}, {-440, lampY + 70}}),
           s.linear({{0, "#fff3c4", 0}, {1, "#fff3c4", 0.5}}, 0, 0, 1, 0));
    s.path(polygon({{330, lampY}, {470, lampY - 40}, {470, lampY + 34}}),
           s.linear({{0, "#fff3c4", 0.5}, {1, "#fff3c4", 0}}, 0, 0, 1, 0));
    lighthouse(s, 330, -60, 215, true);
    // A mound laid over the foot of the lighthouse, so the tower does not end on a bare edge.
    s.path(Path().M(230, -56).Q(330, -90, 430, -56).Z(), "#6a4a7a");
  }
  logoMark(s, fonts, 0, 60, 150);
  heartShape(s, -330, -90, 34, "#ff6f9a");
  heartShape(s, -380, -20, 18, "#ffb3c6");
  sparkle(s, 380, 60, 18);
  sparkle(s, -300, 90, 12);
  s.end();
}

inline void writeInterface(const std::filesystem::path& out, const Lettering& fonts) {
  // Runs the drawing function at once and saves before returning, so the lambdas passed in may
  // capture local values by reference. The name becomes the file name under UI.
  auto save = [&](const std::string& name, double w, double h, const std::function<void(Svg&)>& draw) {
    Svg s(w, h);
    draw(s);
    s.save(out / "UI" / (name + ".svg"));
  };
  save("TextBox", 1000, 420, [](Svg& s) {
    panelShadow(s, 10, 10, 980, 396, 48);
    s.rect(10, 10, 980, 396, s.vertical("#fffaf6", "#fbeef2"), 48, stroke("#e8789a", 8));
    // The dashed line lies 20 inside the panel and its radius is smaller (34 against 48), which
    // keeps the gap between the two lines nearly even around the corners.
    s.rect(30, 30, 940, 356, "none", 34, stroke("#f6c4d4", 3, "stroke-dasharray=\"14 10\""));
    heartShape(s, 930, 356, 16, "#ee8fa8");
    heartShape(s, 894, 372, 9, "#f6c4d4");
  });
  save("NameTag", 380, 100, [](Svg& s) {
    panelShadow(s, 6, 6, 368, 84, 42);
    // The radius is half the height, 42 of 84, and that is what makes the ends fully round. The
    // option button, price tag, loading bar and plain button follow the same rule, so change
    // height and radius together.
    s.rect(6, 6, 368, 84, s.linear({{0, "#f49ab4"}, {1, "#d4607f"}}), 42, stroke("#ffffff", 6));
    s.rect(26, 14, 328, 22, "#ffffff", 11, opacity(0.25));
  });
  save("OptionButton", 920, 140, [](Svg& s) {
    panelShadow(s, 8, 8, 904, 118, 59);
    s.rect(8, 8, 904, 118, s.vertical("#ffffff", "#fdeef3"), 59, stroke("#e8789a", 6));
    s.rect(40, 16, 840, 30, "#ffffff", 15, opacity(0.7));
    heartShape(s, 70, 67, 20, "#e8789a");
  });
  save("PriceTag", 180, 80, [](Svg& s) {
    s.rect(4, 4, 172, 72, s.vertical("#7a3f8a", "#4f2a66"), 36, stroke("#ffd27a", 4));
    // The gem fills x = 20 to 64, and the rest of the tag is left free; no number is drawn into
    // the picture.
    gemShape(s, 42, 40, 44);
  });
  save("Gem", 128, 128, [](Svg& s) {
    // The radius equals half the picture, so the glow reaches the edges without being cut off.
    glowAt(s, 64, 64, 64, "#ff9ad0", 0.5);
    gemShape(s, 64, 66, 96);
    sparkle(s, 100, 30, 10);
  });
  save("Logo", 1000, 520, [&](Svg& s) { logo(s, fonts, 500, 330, 1.0, false); });
  // The window's icon: the logo's heart on a night-rose tile.
  save("Icon", 256, 256, [](Svg& s) {
    s.rect(8, 8, 240, 240, s.linear({{0, "#2e2a6a"}, {0.6, "#9a5a9a"}, {1, "#f49a8a"}}, 0, 0, 0, 1), 56,
           stroke("#ffffff", 6));
    glowAt(s, 128, 124, 110, "#ffd9e6", 0.45);
    heartShape(s, 128, 128, 78, "#e8465e");
    sparkle(s, 190, 66, 16);
    sparkle(s, 64, 190, 10);
  });
  save("Splash", 1080, 1920, [&](Svg& s) {
    s.rect(0, 0, 1080, 1920,
           s.linear({{0, "#2b2a66"}, {0.45, "#8a4f8f"}, {0.75, "#f08a8a"}, {1, "#ffd2a0"}}));
    // A fixed seed keeps the scatter independent of when the tool is run.
    Rng rng(404);
    stars(s, rng, 0, 0, 1080, 800, 80);
    glowAt(s, 540, 920, 620, "#ffd9e6", 0.35);
    logo(s, fonts, 540, 920, 1.0);
    // The hearts stay between y = 1200 and 1850, below the word, whose baseline is at 920 + 60 =
    // 980. Odd ones are pink and even ones white.
    for (int i = 0; i < 14; ++i) {
      heartShape(s, rng.range(60, 1020), rng.range(1200, 1850), rng.range(10, 26),
                 i % 2 ? "#ffb3c6" : "#ffffff");
    }
  });
  save("MenuBackground", 1080, 1920, [&](Svg& s) {
    Rng rng(505);
    s.rect(0, 0, 1080, 1100, s.linear({{0, "#2e2a6a"}, {0.5, "#9a5a9a"}, {0.85, "#f49a8a"}, {1, "#ffd0a0"}}));
    stars(s, rng, 0, 0, 1080, 600, 70);
    s.circle(300, 1010, 110, "#ffe0b0", opacity(0.9));
    // The flat bottoms of both hills lie at y = 1100 and disappear under the sea, which starts at
    // 1090 and is drawn later. The same overlap of 10 hides the lower edge of the sky.
    s.path(Path().M(0, 1060).Q(240, 940, 480, 1040).L(480, 1100).L(0, 1100).Z(), "#5a3a72");
    s.path(Path().M(560, 1060).Q(820, 900, 1080, 1000).L(1080, 1100).L(560, 1100).Z(), "#4a3066");
    lighthouse(s, 860, 1000, 360, true, 600);
    seaBand(s, rng, 0, 1090, 1080, 830, "#c07a9a", "#2a2a5e", "#ffd9b8", 1.2);
    // The sun's reflection: strips centred on x = 300 like the sun, growing wider, thicker,
    // fainter and further apart towards the viewer. The first is 80 wide at y = 1100 with opacity
    // 0.45; for i = 13 it is 392 wide at y = 1873.5 with opacity 0.19. Opacity would drop below
    // zero from i = 23, which limits how far the loop may grow.
    for (int i = 0; i < 18; ++i) {
      double y = 1100 + i * 40.0 + i * i * 1.5;
      double half = 40 + i * 12;
      s.rect(300 - half, y, half * 2, 4 + i * 0.5, "#ffe0b0", 3, opacity(0.45 - i * 0.02));
    }
    // Darkens the picture towards its edges and leaves the middle clear up to 70% of the radius.
    // The hearts come after it and so keep their full colour.
    s.rect(0, 0, 1080, 1920,
           s.radial({{0, "#000000", 0}, {0.7, "#000000", 0}, {1, "#120a28", 0.35}}, 0.5, 0.45, 0.75));
    for (int i = 0; i < 10; ++i)
      heartShape(s, rng.range(40, 1040), rng.range(80, 700), rng.range(8, 18), "#ffb3c6");
  });
  save("LoadingBar", 840, 90, [](Svg& s) {
    panelShadow(s, 6, 6, 828, 72, 36);
    s.rect(6, 6, 828, 72, s.vertical("#4f2a66", "#7a3f8a"), 36, stroke("#ffffff", 5));
    // The filling is inset by 12 on each side of the trough and drawn at full length, with its
    // radius again half its height.
    s.rect(18, 18, 804, 48, s.linear({{0, "#ff8fb8"}, {0.6, "#f06aaa"}, {1, "#ffd27a"}}), 24);
    s.rect(34, 22, 772, 14, "#ffffff", 7, opacity(0.35));
    // The hearts stand at x = 110, 265, 420, 575 and 730, evenly around the middle of the 840 wide
    // picture.
    for (int i = 0; i < 5; ++i) heartShape(s, 110 + i * 155, 44, 9, "#ffffff");
  });
  save("Button", 600, 150, [](Svg& s) {
    panelShadow(s, 8, 8, 584, 126, 63);
    s.rect(8, 8, 584, 126, s.vertical("#ff9ab8", "#e0507a"), 63, stroke("#ffffff", 6));
    s.rect(40, 18, 520, 40, "#ffffff", 20, opacity(0.3));
  });
  save("Panel", 900, 1200, [](Svg& s) {
    panelShadow(s, 10, 10, 880, 1176, 60);
    s.rect(10, 10, 880, 1176, s.vertical("#fffaf6", "#f8e8f0"), 60, stroke("#b86aa0", 8));
    s.rect(10, 10, 880, 150, s.vertical("#c27ab0", "#9a5a9a"), 60);
    // Squares off the header. The rectangle above has round corners at its bottom too, and this
    // strip covers the last 60 units, equal to the radius, in the colour in which the gradient
    // ends.
    s.rect(10, 100, 880, 60, "#9a5a9a");
    s.rect(40, 24, 820, 40, "#ffffff", 20, opacity(0.22));
    heartShape(s, 450, 160, 26, "#ff8fb0");
  });
  save("Lock", 160, 200, [](Svg& s) {
    // The same shackle is stroked twice: the wide dark line stays visible for 5 units on either
    // side of the narrow light one and reads as a rim. The arc's ends are 80 apart with a radius
    // of 40, so it is an exact half circle over the top.
    s.path(Path().M(40, 96).L(40, 62).A(40, 40, 0, 0, 1, 120, 62).L(120, 96), "none", stroke("#9aa0aa", 18));
    s.path(Path().M(40, 96).L(40, 62).A(40, 40, 0, 0, 1, 120, 62).L(120, 96), "none", stroke("#cfd4dc", 8));
    // The body starts at y = 90 and is drawn over the shackle, whose legs run on to 96, so their
    // ends are hidden.
    s.rect(16, 90, 128, 100, s.vertical("#ffd27a", "#e0a030"), 20, stroke("#b07a20", 5));
    s.rect(28, 98, 104, 20, "#ffffff", 10, opacity(0.35));
    s.circle(80, 134, 14, "#7a4a20");
    s.rect(73, 138, 14, 30, "#7a4a20", 5);
  });
  save("Timer", 160, 160, [](Svg& s) {
    s.rect(66, 6, 28, 18, "#9a5a9a", 5);
    s.circle(80, 88, 66, s.vertical("#fffaf6", "#f2dce8"), stroke("#9a5a9a", 10));
    for (int i = 0; i < 12; ++i) {
      // Angles count clockwise from twelve o'clock, hence sine for x and minus cosine for y. For i
      // = 3 the angle is 90 degrees and the mark runs from (126, 88) to (134, 88). Marks at i = 0,
      // 3, 6 and 9 are twice as thick.
      double a = i * kPi / 6;
      s.line(80 + std::sin(a) * 46, 88 - std::cos(a) * 46, 80 + std::sin(a) * 54, 88 - std::cos(a) * 54,
             "#9a5a9a", i % 3 ? 3 : 6);
    }
    // A wedge from twelve o'clock clockwise through 60 degrees. Its end point works out at about
    // (123.3, 63), and the hands go over it afterwards.
    s.path(Path()
               .M(80, 88)
               .L(80, 88 - 50)
               .A(50, 50, 0, 0, 1, 80 + 50 * std::sin(kPi / 3), 88 - 50 * std::cos(kPi / 3))
               .Z(),
           "#ff8fb0", opacity(0.55));
    s.line(80, 88, 80, 44, "#5a2a5e", 6);
    s.line(80, 88, 108, 100, "#5a2a5e", 5);
    s.circle(80, 88, 7, "#5a2a5e");
  });
  save("VideoButton", 220, 220, [](Svg& s) {
    s.circle(110, 114, 100, "#2a1a40", opacity(0.2));
    s.circle(110, 108, 100, s.vertical("#8fd8ff", "#3a8fd0"), stroke("#ffffff", 8));
    // The triangle looks off to the right by its bounds, but its centre of mass is at (110.7,
    // 108), practically the centre of the disc, so it appears balanced.
    s.path(polygon({{88, 66}, {88, 150}, {156, 108}}), "#ffffff");
    s.ellipse(84, 62, 40, 18, "#ffffff", opacity(0.3));
  });
  save("PhoneFrame", 820, 280, [](Svg& s) {
    panelShadow(s, 40, 10, 770, 230, 56);
    // One outline walks clockwise round the bubble and includes the tail, which comes down to (40,
    // 270) at the lower left. The extra picture height below the bubble is for that tail; the
    // shadow follows the plain rounded box.
    s.path(Path()
               .M(96, 10)
               .L(754, 10)
               .Q(810, 10, 810, 66)
               .L(810, 184)
               .Q(810, 240, 754, 240)
               .L(120, 240)
               .Q(60, 240, 40, 270)
               .Q(46, 236, 40, 200)
               .L(40, 66)
               .Q(40, 10, 96, 10)
               .Z(),
           s.vertical("#ffffff", "#eef4fb"), stroke("#7ab8e0", 6));
    s.rect(70, 24, 700, 30, "#ffffff", 15, opacity(0.8));
  });
  save("ThoughtBubble", 900, 440, [](Svg& s) {
    // a cloud of puffs around a rounded body that holds the text box's lines, corners included: outlined
    // shapes first, then the same shapes filled over them, so only the outer edge keeps its line
    std::vector<std::pair<Pt, double>> puffs = {{{450, 60}, 70},  {{250, 62}, 64},  {{650, 62}, 64},
                                                {{90, 120}, 60},  {{810, 120}, 60}, {{90, 280}, 60},
                                                {{810, 280}, 60}, {{300, 345}, 56}, {{600, 345}, 56}};
    // Draws the central box with a given fill and offset, so that shadow, outline and fill passes
    // use the same geometry and cannot drift apart.
    const auto body = [&s](const std::string& fill, const std::string& extra, double dx, double dy) {
      s.rect(26 + dx, 26 + dy, 848, 334, fill, 96, extra);
    };
    for (const auto& [c, r] : puffs) s.circle(c.x + 6, c.y + 10, r, "#2a1a40", opacity(0.12));
    body("#2a1a40", opacity(0.12), 6, 10);
    for (const auto& [c, r] : puffs) s.circle(c.x, c.y, r, "#a98bd0", stroke("#a98bd0", 12));
    body("#a98bd0", stroke("#a98bd0", 12), 0, 0);
    // The gradient is fixed to picture coordinates from y = 0 to 400 and shared by the nine puffs
    // and the box. A gradient fitted to each shape would start anew in every puff and show where
    // the shapes overlap.
    std::string fill = s.linear({{0, "#ffffff"}, {1, "#f3eefb"}}, 0, 0, 0, 400, true);
    for (const auto& [c, r] : puffs) s.circle(c.x, c.y, r, fill);
    body(fill, "", 0, 0);
    // Two shrinking bubbles trail off to the lower left. The lower one ends at y = 436 including
    // its line, just inside the 440 high picture.
    s.circle(150, 392, 22, "#ffffff", stroke("#a98bd0", 5));
    s.circle(96, 422, 12, "#ffffff", stroke("#a98bd0", 4));
  });
  save("CallBanner", 1000, 240, [](Svg& s) {
    panelShadow(s, 10, 10, 980, 210, 50);
    s.rect(10, 10, 980, 210, s.vertical("#3a3560", "#24203f"), 50, stroke("#8a7ac0", 4));
    s.circle(120, 115, 70, s.vertical("#ffb3c6", "#d4607f"));
    s.path(Path()
               .M(92, 86)
               .Q(86, 126, 126, 148)
               .L(140, 134)
               .L(126, 120)
               .L(116, 128)
               .Q(104, 118, 102, 104)
               .L(110, 96)
               .L(100, 80)
               .Z(),
           "#ffffff");
    s.circle(760, 115, 52, "#e0505a");
    s.path(
        Path().M(732, 120).Q(760, 96, 788, 120).L(780, 132).L(768, 124).Q(760, 118, 752, 124).L(740, 132).Z(),
        "#ffffff");
    s.circle(890, 115, 52, "#4fbf7a");
    s.path(Path()
               .M(872, 96)
               .Q(866, 126, 900, 144)
               .L(912, 132)
               .L(900, 122)
               .L(892, 128)
               .Q(882, 120, 880, 110)
               .L(888, 104)
               .L(878, 90)
               .Z(),
           "#ffffff");
  });
}

// The settings menu's sound switch (a speaker with waves, or crossed out), its language marker and the ad
// slots' information badge.
inline void writeSettingsIcons(const std::filesystem::path& out) {
  // Both states share the disc, the shadow and the speaker body, so swapping the two pictures
  // moves nothing except the waves or the cross.
  auto speaker = [](Svg& s, bool on) {
    s.circle(80, 84, 74, "#2a1a40", opacity(0.18));
    s.circle(80, 80, 74, s.vertical(on ? "#ff9ab8" : "#b8aec8", on ? "#e0507a" : "#8a7aa0"), stroke("#ffffff", 6));
    s.path(polygon({{38, 64}, {60, 64}, {88, 40}, {88, 120}, {60, 96}, {38, 96}}), "#ffffff");
    if (on) {
      s.path(Path().M(100, 60).Q(114, 80, 100, 100), "none", stroke("#ffffff", 7, "stroke-linecap=\"round\""));
      s.path(Path().M(112, 48).Q(136, 80, 112, 112), "none", stroke("#ffffff", 7, "stroke-linecap=\"round\""));
    } else {
      s.line(100, 62, 132, 98, "#ffffff", 8);
      s.line(132, 62, 100, 98, "#ffffff", 8);
    }
  };
  Svg on(160, 160);
  speaker(on, true);
  on.save(out / "UI" / "SoundOn.svg");
  Svg off(160, 160);
  speaker(off, false);
  off.save(out / "UI" / "SoundOff.svg");
  Svg marker(120, 120);
  marker.circle(60, 60, 54, marker.vertical("#7ad09a", "#3a9a5a"), stroke("#ffffff", 6));
  marker.path(Path().M(32, 62).L(52, 82).L(90, 40), "none", stroke("#ffffff", 12, "stroke-linecap=\"round\""));
  marker.save(out / "UI" / "LanguageMarker.svg");
  // The ad slots' information button: an "i" on a round badge.
  Svg info(96, 96);
  info.circle(48, 48, 42, info.vertical("#b8aec8", "#8a7aa0"), stroke("#ffffff", 5));
  // The letter is put together from a circle and a bar, both centred on x = 48 with a gap of 5
  // between them, so this function needs no font.
  info.circle(48, 28, 7, "#ffffff");
  info.rect(42, 40, 12, 34, "#ffffff", 5);
  info.save(out / "UI" / "AdInfo.svg");
}

// Icons of the maker's other games, for the cross-promotion cards: a night harbour, a snowy cabin and a
// rose garden, each on a rounded tile.
inline void writePromoIcons(const std::filesystem::path& out) {
  // Lays the rounded sky and then lets the scene draw over it. The tile covers 8 to 248 in both
  // directions, and scene coordinates refer to the whole 256 picture.
  auto tile = [&](const std::string& name, const std::vector<Stop>& sky,
                  const std::function<void(Svg&)>& draw) {
    Svg s(256, 256);
    s.rect(8, 8, 240, 240, s.linear(sky, 0, 0, 0, 1), 48, stroke("#ffffff", 6));
    draw(s);
    s.save(out / "UI" / "Promo" / (name + ".svg"));
  };
  tile("HarbourLights", {{0, "#1e2050"}, {0.7, "#5a3a7a"}, {1, "#e0807a"}}, [](Svg& s) {
    s.circle(180, 70, 26, "#ffe8b0");
    s.rect(8, 170, 240, 70, "#24306a");
    s.path(polygon({{60, 170}, {120, 170}, {110, 190}, {70, 190}}), "#3a2a4a");
    s.line(90, 170, 90, 110, "#3a2a4a", 5);
    s.path(polygon({{92, 112}, {92, 160}, {126, 160}}), "#ffffff", opacity(0.9));
    heartShape(s, 180, 150, 22, "#ff7a9a");
  });
  tile("SnowCabin", {{0, "#5a7ac0"}, {1, "#dfe8ff"}}, [](Svg& s) {
    s.path(Path().M(8, 200).Q(128, 160, 248, 200).L(248, 240).L(8, 240).Z(), "#ffffff");
    s.rect(70, 130, 116, 76, "#8a4a3a", 4);
    // The roof overhangs the walls by 12 on each side and overlaps their top by 4, so no sky shows
    // between them.
    s.path(polygon({{58, 134}, {128, 84}, {198, 134}}), "#ffffff", stroke("#c0cce8", 4));
    s.rect(110, 160, 36, 46, "#ffd27a", 4);
    heartShape(s, 128, 60, 18, "#e8465e");
  });
  tile("RoseGarden", {{0, "#ffd0dc"}, {1, "#f49ab4"}}, [](Svg& s) {
    s.rect(8, 190, 240, 50, "#6aa86a");
    // Stems at x = 64, 128 and 192 run up to y = 130. The flowers are drawn after them and reach
    // down to 146, which hides the stem tops.
    for (int i = 0; i < 3; ++i) {
      double x = 64 + i * 64;
      s.line(x, 190, x, 130, "#4a8a4a", 6);
      s.circle(x, 120, 26, i == 1 ? "#e8465e" : "#ff7a9a", stroke("#ffffff", 3));
      s.circle(x, 120, 10, "#ffffff", opacity(0.4));
    }
  });
}

// Chapter cards: a little scene per chapter in a rounded frame with its number.
inline void writeChapterCards(const std::filesystem::path& out, const Lettering& fonts) {
  const double w = 600, h = 800;
  for (int n = 1; n <= 10; ++n) {
    Svg s(w, h);
    // Each card gets its own generator, so changing the random parts of one scene leaves the other
    // cards as they were.
    Rng rng(9000 + static_cast<uint64_t>(n));
    s.rect(0, 0, w, h, "#5a2a5e", 44);
    // the scene inside a 560x700 window starting at (20, 20)
    double x = 20, y = 20, iw = 560, ih = 700;
    auto sky = [&](const std::vector<Stop>& stops) { s.rect(x, y, iw, ih, s.linear(stops), 30); };
    switch (n) {
      case 1: {  // New Tide: the house by the sea, a suitcase, the letter
        sky({{0, "#8fd0f0"}, {1, "#fde6d0"}});
        cloud(s, 160, 140, 50);
        seaBand(s, rng, x, 380, iw, 200, "#5fb0d3", "#3b86b3");
        lighthouse(s, 470, 392, 190, false);
        s.rect(x, 560, iw, 160, "#e8d2a6", 30);
        s.rect(120, 300, 200, 180, "#f6e6cf");
        s.path(polygon({{100, 310}, {220, 220}, {340, 310}}), "#c9474f");
        s.rect(195, 400, 50, 80, "#4f8fc0");
        s.rect(140, 340, 40, 40, "#ffe1a0");
        s.rect(380, 560, 130, 100, "#e58a7a", 14);
        s.rect(425, 540, 40, 24, "none", 6, stroke("#7a4a3a", 7));
        // Turned about (235, 650), the middle of the envelope. The flap must use the same pivot
        // and angle to stay on it, while the seal sits on the pivot itself and needs no turn.
        s.rect(150, 600, 170, 100, "#fdf0d0", 6, "transform=\"rotate(-8 235 650)\"");
        s.path(Path().M(150, 600).L(235, 650).L(320, 600), "none",
               stroke("#d9b38c", 4, "transform=\"rotate(-8 235 650)\""));
        s.circle(235, 650, 12, "#c9474f");
        break;
      }
      case 2: {  // Coffee and Clues
        sky({{0, "#f8e5cc"}, {1, "#f1cfa8"}});
        window(s, rng, 90, 80, 420, 300, View::SeaDay, "#7fb7b0", 2, 1);
        s.rect(x, 470, iw, 250, s.vertical("#d8a474", "#b47c52"), 30);
        cup(s, 230, 560, 90, "#ffffff");
        s.ellipse(230, 473, 40, 8, "#7a4a30");
        for (int i = 0; i < 3; ++i)
          s.path(Path().M(210 + i * 20, 450).Q(200 + i * 20, 420, 215 + i * 20, 400), "none",
                 stroke("#ffffff", 5, opacity(0.6)));
        // The paper's centre (425, 560) is the pivot, and the written lines repeat it so that they
        // stay parallel to the sheet.
        s.rect(340, 500, 170, 120, "#fdf0d0", 6, "transform=\"rotate(10 425 560)\"");
        for (int i = 0; i < 4; ++i)
          s.line(360, 530 + i * 20, 480, 530 + i * 20, "#b9a080", 3, "transform=\"rotate(10 425 560)\"");
        break;
      }
      case 3: {  // Logan's House: the helmet and a photo on his desk
        sky({{0, "#2f5d66"}, {1, "#234850"}});
        fairyLights(s, {30, 90}, {570, 110}, 30, 9, {"#ffd27a", "#ff9a9a"});
        s.rect(100, 160, 170, 230, "#e9c46a", 0, "transform=\"rotate(-5 185 275)\"");
        s.path(polygon({{200, 190}, {150, 290}, {190, 290}, {170, 370}, {240, 270}, {200, 270}, {230, 190}}),
               "#2d2440", "transform=\"rotate(-5 185 275)\"");
        s.rect(x, 520, iw, 200, "#8a6a52", 30);
        s.rect(x, 500, iw, 30, "#6a4a38");
        // The helmet's flat base is at y = 500, the top of the desk edge drawn just before, so it
        // stands on the desk.
        s.path(Path().M(300, 500).Q(300, 380, 410, 380).Q(520, 380, 520, 500).Z(), "#1d1d2b");
        s.rect(320, 420, 190, 40, "#7ac7e8", 18, opacity(0.8));
        s.rect(120, 420, 120, 90, "#ffffff", 4, "transform=\"rotate(6 180 465)\"");
        s.rect(130, 430, 100, 70, "#f7c6a5", 0, "transform=\"rotate(6 180 465)\"");
        break;
      }
      case 4: {  // Above the Lake: a storm over the water
        sky({{0, "#4a4a7a"}, {1, "#b5a0c0"}});
        cloud(s, 200, 150, 90, "#6a6a9a", 1);
        cloud(s, 430, 210, 70, "#7a7aa8", 1);
        s.path(polygon({{300, 220}, {260, 330}, {300, 330}, {270, 430}, {350, 300}, {310, 300}, {340, 220}}),
               "#fff1a8");
        s.path(Path().M(20, 470).Q(200, 380, 360, 460).Q(480, 400, 580, 450).L(580, 500).L(20, 500).Z(),
               "#5a4a7a");
        s.rect(x, 490, iw, 230, s.vertical("#6a7aa8", "#2a3a6a"), 30);
        // The rain is drawn last so that it falls in front of clouds, hills and lake. Each streak
        // moves 8 to the left over a drop of 30, which gives them one common slant.
        for (int i = 0; i < 40; ++i) {
          double rx = rng.range(30, 570), ry = rng.range(40, 700);
          s.line(rx, ry, rx - 8, ry + 30, "#dfe8ff", 2.5, opacity(0.5));
        }
        break;
      }
      case 5: {  // Lucas's Secret: the sketchbook with a drawing
        sky({{0, "#f5eee2"}, {1, "#e8dcc8"}});
        s.rect(90, 150, 420, 520, "#3f5a7a", 16);
        s.rect(110, 170, 380, 480, "#fffaf0", 8);
        // The eight rings run from y = 200 to 620 at x = 100, midway between the edge of the cover
        // at 90 and the edge of the page at 110, so they appear to bind the two.
        for (int i = 0; i < 8; ++i) s.circle(100, 200 + i * 60, 8, "none", stroke("#9aa0aa", 4));
        s.circle(300, 360, 80, "none", stroke("#4a4a5a", 5));
        s.path(Path().M(220, 350).Q(300, 250, 380, 350), "none", stroke("#4a4a5a", 5));
        s.path(Path().M(230, 600).Q(300, 470, 370, 600), "none", stroke("#4a4a5a", 5));
        s.circle(275, 365, 6, "#4a4a5a");
        s.circle(325, 365, 6, "#4a4a5a");
        s.path(Path().M(285, 400).Q(300, 410, 315, 400), "none", stroke("#4a4a5a", 4));
        s.line(420, 560, 540, 440, "#e9c46a", 14);
        s.path(polygon({{420, 560}, {410, 580}, {430, 570}}), "#4a4a5a");
        break;
      }
      case 6: {  // The Night at the Station: the old key under blue light
        sky({{0, "#1d2550"}, {1, "#3d4a8c"}});
        glowAt(s, 200, 150, 160, "#6aa0ff", 0.7);
        glowAt(s, 400, 150, 160, "#ff5a6a", 0.6);
        s.rect(170, 120, 60, 40, "#6aa0ff", 10);
        s.rect(370, 120, 60, 40, "#ff5a6a", 10);
        s.rect(x, 520, iw, 200, "#2a3060", 30);
        s.circle(220, 470, 60, "none", stroke("#e9c46a", 22));
        // The shaft starts at x = 270, inside the ring's metal, which spans 269 to 291 there, so
        // no gap opens between them. The two teeth start at 482, exactly where the shaft ends.
        s.rect(270, 458, 200, 24, "#e9c46a", 6);
        s.rect(420, 482, 20, 40, "#e9c46a");
        s.rect(380, 482, 20, 30, "#e9c46a");
        break;
      }
      case 7: {  // Pool Party
        sky({{0, "#1d2150"}, {1, "#8a5a9a"}});
        stars(s, rng, 30, 30, 540, 200, 30);
        fairyLights(s, {20, 120}, {580, 140}, 50, 10, {"#ffe08a", "#ffb3c6", "#b7f0ff"});
        s.rect(x, 400, iw, 320, s.linear({{0, "#5fd0d8"}, {1, "#2a7fb0"}}), 30);
        for (int i = 0; i < 14; ++i) {
          double px = rng.range(60, 540), py = rng.range(430, 690);
          s.path(Path().M(px - 30, py).Q(px, py - 8, px + 30, py), "none",
                 stroke("#c9f6ff", 4, opacity(0.6)));
        }
        s.ellipse(300, 540, 110, 50, "#ff8fb0");
        // The hole of the swimming ring is a smaller ellipse in a water colour painted over the
        // pink one.
        s.ellipse(300, 535, 50, 20, "#3aa8c8");
        s.path(polygon({{430, 300}, {500, 300}, {470, 390}}), "#fff1e0", opacity(0.8));
        s.rect(462, 390, 6, 40, "#fff1e0");
        s.circle(465, 310, 10, "#ff8fb0");
        break;
      }
      case 8: {  // Into the Woods: flashlight on the logbook
        sky({{0, "#0c1430"}, {1, "#16264a"}});
        for (int i = 0; i < 6; ++i) pine(s, 40 + i * 100, 520, 140, 420, i % 2 ? "#1c2d4e" : "#15233e");
        s.rect(x, 500, iw, 220, "#0e1a22", 30);
        s.path(polygon({{80, 720}, {140, 720}, {420, 520}, {300, 470}}),
               s.linear({{0, "#fff6cc", 0.6}, {1, "#fff6cc", 0.1}}));
        s.rect(300, 500, 180, 120, "#7a4e32", 8, "transform=\"rotate(-10 390 560)\"");
        s.rect(310, 510, 160, 100, "#9a6a44", 6, "transform=\"rotate(-10 390 560)\"");
        s.rect(380, 500, 20, 120, "#c9a86a", 0, "transform=\"rotate(-10 390 560)\"");
        // The fireflies come last, so their glow lies over the trees and the beam.
        for (int i = 0; i < 8; ++i) glowAt(s, rng.range(40, 560), rng.range(200, 480), 10, "#d8ff9a", 0.9);
        break;
      }
      case 9: {  // What Grandpa Knew: the open sea chest and the photo
        sky({{0, "#e8c9a0"}, {1, "#d8b084"}});
        glowAt(s, 300, 420, 300, "#ffb35a", 0.4);
        s.rect(110, 400, 380, 220, s.vertical("#8a5a3b", "#6a4028"), 12);
        s.path(polygon({{110, 400}, {490, 400}, {530, 230}, {150, 230}}), "#7a4e32");
        s.path(polygon({{130, 390}, {470, 390}, {500, 250}, {165, 250}}), "#3a2418");
        for (double bx : {160.0, 430.0}) s.rect(bx, 400, 20, 220, "#3b3550");
        // The photo's white border and its picture share the centre (305, 340), so one pivot keeps
        // the margin even.
        s.rect(230, 280, 150, 120, "#ffffff", 4, "transform=\"rotate(-6 305 340)\"");
        s.rect(242, 292, 126, 96, "#c9b49a", 0, "transform=\"rotate(-6 305 340)\"");
        lighthouse(s, 330, 386, 80, false);
        s.rect(x, 620, iw, 100, "#9a6a44", 30);
        break;
      }
      // Reached just for n = 10, since the cases above cover 1 to 9. Raising the loop's limit
      // without adding a case would repeat this scene.
      default: {  // Lantern Festival: lanterns over the harbour and the lighthouse
        sky({{0, "#2e2a6a"}, {0.6, "#9a5a9a"}, {1, "#f49a8a"}});
        lighthouse(s, 440, 520, 300, true, 260);
        seaBand(s, rng, x, 500, iw, 220, "#a07aa0", "#2a2a5e", "#ffd9b8");
        s.rect(x, 680, iw, 40, "#2a2a5e", 20);
        for (int i = 0; i < 16; ++i) {
          // With ly at most 470 and r at most 22, a lantern ends at 492 or higher and stays above
          // the water, which begins at 500. The glow is three times as wide and has to come before
          // the lantern body.
          double lx = rng.range(50, 550), ly = rng.range(60, 470), r = rng.range(10, 22);
          glowAt(s, lx, ly, r * 3, "#ffb35a", 0.5);
          s.ellipse(lx, ly, r * 0.8, r, i % 3 ? "#ffc46a" : "#ff8f6a");
        }
        heartShape(s, 160, 330, 40, "#ff8fb0");
        break;
      }
    }
    // frame, ribbon and number
    s.rect(20, 20, 560, 700, "none", 30, stroke("#ffffff", 6, opacity(0.5)));
    // Half of this 10 wide line falls outside the picture, so a border of 5 remains visible.
    s.rect(0, 0, w, h, "none", 44, stroke("#5a2a5e", 10));
    s.circle(300, 730, 58, s.vertical("#ff9ab8", "#d4507a"), stroke("#ffffff", 7));
    std::string digits = std::to_string(n);
    // The baseline is 24 below the badge's centre at 730, because digits stand on the baseline and
    // would otherwise sit too high. Centring handles the two digits of 10 in the same call.
    s.path(fonts.bold.centred(digits, 300, 754, 68), "#ffffff", stroke("#7a2f6e", 3));
    heartShape(s, 540, 70, 20, "#ff8fb0");
    s.save(out / "Chapters" / "Icons" / ("Chapter" + digits + ".svg"));
  }
}

}  // namespace art
