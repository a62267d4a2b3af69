// The 21 places of the story, 1080x1920, seen behind the characters. On a phone the stage shows about a
// 650-wide slice centred on the speaker (x 330 or 750, the figure standing in it) and rows 384 to 1536, the
// text box covering those under 1200: each scene keeps its landmarks in that band, above the heads (row 620)
// or beside them (x 460 to 620 is seen from both sides).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Scenery.h"

namespace art {

// Draws each place as a vector picture in its own function, and writeBackgrounds runs these in
// turn and saves one file for each. Shapes cover those drawn earlier, so a scene goes roughly from
// sky or wall to the nearest things and closes with the vignette; moving a call changes what hides
// what. Scenes share no state: each gets a fresh canvas and its own random generator, whose draws
// must keep their order if the picture is to stay the same. Positions are plain canvas units with
// y growing downwards, and most are tied to neighbouring numbers by hand.
constexpr double kW = 1080, kH = 1920;

// A full-width band from y0 down to y1. Indoor scenes pass the top of their floor as y1, so that
// wall and floor meet without a gap.
inline void wall(Svg& s, double y0, double y1, const std::string& top, const std::string& bottom) {
  s.rect(0, y0, kW, y1 - y0, s.vertical(top, bottom));
}

// Soft darkening towards the edges keeps the eye in the middle, where the characters stand.
inline void vignette(Svg& s, double strength = 0.35, const std::string& colour = "#1a1030") {
  // The first two stops both have zero opacity, so nothing is darkened until 0.65 of the way out,
  // and the shade then grows to its full strength at the end. It tints only what is already drawn,
  // so it has to be the last call of a scene.
  s.rect(0, 0, kW, kH, s.radial({{0, colour, 0}, {0.65, colour, 0}, {1, colour, strength}}, 0.5, 0.42, 0.75));
}

// Panelling from y down to the floor line. The panels keep 30 free above and below, so the two
// heights must lie more than 60 apart: with 850 and 1250 a panel is 340 tall, from 880 to 1220.
inline void wainscot(Svg& s, double y, double floorY, const std::string& colour) {
  s.rect(0, y, kW, floorY - y, s.vertical(tint(colour, 0.05), shade(colour, 0.08)));
  s.rect(0, y - 8, kW, 16, shade(colour, 0.12), 3);
  // Panels are 140 wide with 40 between them. They start at 40, 220, 400, 580, 760 and 940, and
  // the last one ends exactly at the right edge.
  for (double x = 40; x < kW; x += 180) {
    s.rect(x, y + 30, 140, floorY - y - 60, "none", stroke(shade(colour, 0.15), 4, opacity(0.5)));
  }
}

// The floor is laid at 1250 before the counter, because the counter front runs from 1075 to 1495
// and has to hide the line where wall and floor meet. The machine, cake and jars come after the
// counter they stand on.
inline void cafe(Svg& s, Rng& rng) {
  wall(s, 0, 1250, "#f8e5cc", "#f1cfa8");
  // striped wallpaper
  for (double x = 0; x < kW; x += 90) s.rect(x, 0, 45, 1250, "#ffffff", 0, opacity(0.16));
  // wide window on the sea
  window(s, rng, 300, 250, 480, 520, View::SeaDay, "#7fb7b0", 2, 1);
  s.path(Path().M(260, 230).L(820, 230).L(800, 300).L(280, 300).Z(), "#e46f6f");
  // Eight scallops of 65 run from 280 to 800, the lower edge of the awning above. Even ones are
  // cream with a cream stripe over them; odd ones take the red of the awning, and their stripe is
  // drawn with opacity 0.
  for (int i = 0; i < 8; ++i) {
    double x0 = 280 + i * 65;
    s.path(Path().M(x0, 300).L(x0 + 65, 300).Q(x0 + 32, 340, x0, 300).Z(), i % 2 ? "#e46f6f" : "#fff4ea");
    s.rect(x0, 230, 35, 70, "#fff4ea", 0, opacity(i % 2 ? 0 : 0.9));
  }
  // chalk menu board and shelf of cups
  s.rect(60, 300, 190, 300, "#3e4a48", 10, stroke("#a77a52", 10));
  // Lines of writing start at 85 and get a random length of 90 to 140, so they end between 175 and
  // 225, where the column of dots stands.
  for (int i = 0; i < 6; ++i) {
    s.line(85, 360 + i * 38, 85 + rng.range(90, 140), 360 + i * 38, "#f3efe4", 4, opacity(0.65));
    s.circle(225, 360 + i * 38, 5, "#f3efe4", opacity(0.6));
  }
  cup(s, 155, 345, 26, "#f3efe4");
  s.rect(840, 330, 200, 16, pal::woodDark, 4);
  s.rect(840, 500, 200, 16, pal::woodDark, 4);
  const char* cups[] = {"#f28b82", "#9fd8c3", "#f7d47c", "#b9a6e0", "#ffffff", "#ee8fa8"};
  for (int i = 0; i < 4; ++i) cup(s, 870 + i * 48, 330, 30, cups[i]);
  for (int i = 0; i < 3; ++i) {
    s.circle(880 + i * 60, 470, 26, "#fff6ea", stroke("#c9b49a", 3));
    s.circle(880 + i * 60, 470, 12, "#f1e4d2");
  }
  plant(s, 940, 500, 60, "#e9a77b");
  // pendant lamps
  pendantLamp(s, 200, 0, 170, "#2f6f6a");
  pendantLamp(s, 540, 0, 120, "#e9c46a");
  pendantLamp(s, 880, 0, 170, "#2f6f6a");
  // hanging plant
  s.line(130, 0, 130, 120, "#6a5a4a", 2);
  plant(s, 130, 170, 55, "#f4f0e8", pal::leafDark);
  woodFloor(s, 1250, "#c99466");
  // counter with espresso machine, cups and cake
  shadow(s, 540, 1480, 560, 60, 0.25);
  s.rect(-20, 1020, 1120, 60, s.vertical("#8a5a3b", "#6e4630"), 10);
  s.rect(0, 1075, 1080, 420, s.vertical("#d8a474", "#b47c52"));
  // Nine panels at a step of 120 fill the 1080 exactly, each 100 wide with 10 free on either side.
  for (double x = 0; x < kW; x += 120)
    s.rect(x + 10, 1100, 100, 370, "none", stroke("#9a6a44", 5, opacity(0.5)));
  // espresso machine
  s.rect(120, 830, 240, 190, s.linear({{0, "#d9dde3"}, {0.5, "#ffffff"}, {1, "#aab2bd"}}, 0, 0, 1, 0), 18);
  s.rect(140, 850, 200, 40, "#c9474f", 8);
  s.circle(180, 870, 10, "#ffd98a");
  s.circle(300, 870, 10, "#ffd98a");
  s.rect(185, 905, 40, 50, "#3b3550", 6);
  s.rect(255, 905, 40, 50, "#3b3550", 6);
  cup(s, 205, 1015, 34, "#ffffff");
  cup(s, 275, 1015, 34, "#ffffff");
  // cake stand under a glass dome
  s.rect(700, 1005, 180, 15, "#ffffff", 6);
  s.rect(780, 960, 20, 45, "#ffffff");
  s.path(Path().M(715, 960).L(865, 960).L(855, 900).L(725, 900).Z(), "#f6c7d2");
  s.rect(725, 880, 130, 22, "#fff6ea", 8);
  for (int i = 0; i < 5; ++i) s.circle(745 + i * 22, 878, 8, "#e8465e");
  // The dome comes after the cake and is mostly transparent, so the cake shows through. It spans
  // 700 to 880, the same as the plate under it.
  s.path(Path().M(700, 962).L(700, 870).Q(700, 790, 790, 790).Q(880, 790, 880, 870).L(880, 962).Z(),
         "#e8f6fb", opacity(0.35));
  s.path(Path().M(720, 900).Q(722, 820, 770, 808), "none", stroke("#ffffff", 6, opacity(0.6)));
  // cookie jars
  for (int i = 0; i < 2; ++i) {
    double x = 440 + i * 110;
    s.rect(x, 920, 80, 100, "#e8f6fb", 16, opacity(0.6));
    // Four cookies in two columns and two rows: k % 2 picks x 20 or 60 inside the jar, k / 2 picks
    // y 975 or 997.
    for (int k = 0; k < 4; ++k) s.circle(x + 20 + (k % 2) * 40, 975 + (k / 2) * 22, 14, "#d59a5b");
    s.rect(x - 4, 905, 88, 22, i ? "#9fd8c3" : "#f28b82", 8);
  }
  vignette(s, 0.25);
}

inline void iroom(Svg& s, Rng& rng) {
  // lilac wallpaper with little dots under a sloped attic ceiling
  wall(s, 0, 1260, "#e9dcf3", "#d9c4e6");
  for (double y = 40; y < 1260; y += 70) {
    // Every second row starts 45 further right, half of the 90 between dots. Rows at y 40, 110 and
    // 180 give 0, 1 and 2 after the division by 70, so the offset goes 0, 45, 0. The cast is
    // needed because the remainder works on integers only.
    for (double x = (static_cast<int>(y / 70) % 2) * 45; x < kW; x += 90)
      s.circle(x, y, 5, "#ffffff", opacity(0.5));
  }
  s.path(Path().M(0, 0).L(360, 0).L(0, 520).Z(), "#c9b3db");
  s.path(Path().M(kW, 0).L(720, 0).L(kW, 520).Z(), "#c9b3db");
  // These beams follow the slanted edges of the two ceiling triangles, the right one mirrored at
  // 1080 - 360 = 720. The fairy lights further down run along the same slopes, so a change of
  // pitch has to reach all of them.
  s.line(360, 0, 0, 520, "#a98bbd", 18);
  s.line(720, 0, kW, 520, "#a98bbd", 18);
  // the crooked window, with the lighthouse far away
  s.begin("transform=\"rotate(-4 540 545)\"");
  // View and frame are drawn inside one rotated group, so they tilt together. The turning point
  // 540, 545 is the middle of this rectangle, 370 + 170 and 400 + 145. The group is closed before
  // the curtains, which therefore hang straight.
  windowView(s, rng, 370, 400, 340, 290, View::SeaDusk);
  windowFrame(s, 370, 400, 340, 290, "#f6f0e6", 2, 2, 18);
  s.end();
  curtains(s, 350, 380, 380, 370, "#f4a7b9");
  // Grandma's jar of sea glass on the sill
  s.rect(560, 648, 60, 66, "#e8f6fb", 10, opacity(0.55));
  const char* glass[] = {"#8fd0a8", "#ffffff", "#6bbf8a", "#d8f0e0", "#4f8fd8"};
  // Seven pieces stacked from the bottom of the jar: i % 3 picks the column and i / 3 the layer,
  // each layer 14 higher. That gives two layers of three and a single piece on top at y 674.
  for (int i = 0; i < 7; ++i)
    s.ellipse(574 + (i % 3) * 16, 702 - (i / 3) * 14, 8, 6, glass[i % 5], opacity(0.85));
  s.rect(556, 640, 68, 12, "#c9a86a", 4);
  // fairy lights along the slope
  fairyLights(s, {20, 470}, {340, 30}, 40, 8, {"#ffe08a", "#ffb3c6", "#b7f0ff"});
  fairyLights(s, {740, 30}, {1060, 470}, 40, 8, {"#ffe08a", "#ffb3c6", "#b7f0ff"});
  // pictures and a cork board
  frame(s, 110, 640, 130, 160, "#f6f0e6",
        [&] { landscapePicture(s, 110, 640, 130, 160, "#f7c6a5", "#8cc98e"); });
  s.rect(820, 620, 200, 150, "#d9b38c", 8, stroke("#a77a52", 8));
  s.rect(840, 640, 60, 70, "#fff6ea", 0, "transform=\"rotate(-6 870 675)\"");
  s.rect(915, 650, 80, 55, "#9fd8c3", 0, "transform=\"rotate(5 955 677)\"");
  s.circle(870, 642, 6, "#e8465e");
  s.circle(955, 652, 6, "#3f9c9a");
  woodFloor(s, 1260, "#d6a77a");
  rug(s, 540, 1500, 420, 120, "#f4c2d0", "#e08aa5");
  // bed on the right with quilt
  shadow(s, 870, 1260, 260, 40, 0.25);
  s.rect(700, 880, 40, 380, "#f6f0e6", 10);
  s.rect(700, 1040, 420, 200, "#f6f0e6", 10);
  s.rect(730, 1000, 360, 120, "#ffffff", 30);
  s.rect(760, 960, 140, 80, "#fffaf2", 30, stroke("#e8d8ea", 3));
  s.path(Path().M(720, 1080).Q(900, 1040, 1100, 1070).L(1100, 1230).L(720, 1230).Z(),
         s.vertical("#9ec9e8", "#7aa9d4"));
  // the patchwork quilt of forty years of old shirts
  const char* patches[] = {"#f4a7b9", "#9fd8c3", "#f7d47c", "#b9a6e0", "#e58a7a", "#7aa9d4", "#fff6ea"};
  // Patches step by 75 but are 73 wide, leaving a seam of 2. The colour index moves by 3 from
  // column to column and by 5 from row to row, modulo 7, so touching neighbours differ: the first
  // row takes 0, 3, 6, 2, 5 and the second 5, 1, 4, 0, 3. The white stitching below is placed on
  // these seams.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 5; ++col)
      s.rect(725 + col * 75, 1095 + row * 45, 73, 43, patches[(row * 5 + col * 3) % 7], 3, opacity(0.9));
  for (int i = 0; i < 4; ++i) s.line(798 + i * 75, 1090, 798 + i * 75, 1230, "#ffffff", 3, opacity(0.5));
  s.line(720, 1140, 1100, 1140, "#ffffff", 3, opacity(0.5));
  s.line(720, 1185, 1100, 1185, "#ffffff", 3, opacity(0.5));
  // desk with lamp, suitcase still packed
  shadow(s, 220, 1262, 200, 24, 0.2);
  s.rect(40, 1020, 360, 26, "#c99466", 6);
  s.rect(60, 1046, 24, 215, "#b07c52");
  s.rect(356, 1046, 24, 215, "#b07c52");
  s.path(Path().M(300, 1020).L(300, 900).L(250, 860), "none", stroke("#5a4a6a", 8));
  s.path(Path().M(210, 880).L(280, 830).L(300, 870).Z(), "#f4a7b9");
  glowAt(s, 250, 900, 120, "#fff1b8", 0.5);
  // Each book is 4 shorter and starts 4 lower than the one before, so all three stand on the desk
  // top at 1020: 950 + 70, 954 + 66 and 958 + 62.
  for (int i = 0; i < 3; ++i)
    s.rect(90 + i * 34, 950 + i * 4, 28, 70 - i * 4, bookColours()[static_cast<size_t>(i * 3)], 3);
  plant(s, 360, 1020, 50, "#9fd8c3");
  s.rect(440, 1150, 230, 150, "#e58a7a", 16);
  s.rect(440, 1200, 230, 14, "#c86a5a");
  s.rect(520, 1125, 70, 30, "none", stroke("#7a4a3a", 8));
  vignette(s, 0.3, "#2a1a40");
}

// Evening light is built in layers. The dusk window and the shelves come first, two wide glows are
// laid over the walls after the floor, and the table with its own lamps goes on top of those.
inline void library(Svg& s, Rng& rng) {
  // evening: the reading room lives on its lamps
  wall(s, 0, 1250, "#a98460", "#8e6a4c");
  // the round window at the top of the stairs, the point and the dark lighthouse beyond
  double cx = 540, cy = 540, r = 150;
  glowAt(s, cx, cy, r * 1.6, "#c9b8e0", 0.3);
  s.circle(cx, cy, r + 30, "#8a5a3b");
  s.circle(cx, cy, r, s.linear({{0, "#2e2f66"}, {0.55, "#6a5a92"}, {0.85, "#d98a8a"}, {1, "#f0b08a"}}));
  stars(s, rng, cx - 90, cy - 130, 180, 90, 10, 0.8);
  s.rect(cx - r * 0.95, cy + 50, r * 1.9, r - 55, s.vertical("#6a5a8a", "#2c3a6a"));
  for (int i = 0; i < 6; ++i) {
    // Half the width of the round window at this height, taken from the circle and cut to 0.8 so
    // the ripples stay off the frame. The first ripple lies 64 below the centre and gets about
    // 108, the last lies 129 below and gets about 61. The distance must stay under r, or the root
    // has no real value.
    double y = cy + 64 + i * 13, half = std::sqrt(r * r - (y - cy) * (y - cy)) * 0.8;
    s.line(cx - half * rng.range(0.2, 0.9), y, cx + half * rng.range(0.2, 0.9), y, "#e8c0b0", 2,
           opacity(0.35));
  }
  s.path(Path()
             .M(cx - 50, cy + 58)
             .Q(cx + 20, cy + 32, cx + 100, cy + 42)
             .L(cx + 146, cy + 50)
             .L(cx + 146, cy + 60)
             .L(cx - 50, cy + 60)
             .Z(),
         "#2a2548");
  lighthouse(s, cx + 30, cy + 48, 150, false, 0, 0.55);
  // The bars come after the view and the lighthouse, so they cross in front of both.
  s.line(cx - r, cy, cx + r, cy, "#8a5a3b", 14);
  s.line(cx, cy - r, cx, cy + r, "#8a5a3b", 14);
  s.circle(cx, cy, r * 0.45, "none", stroke("#8a5a3b", 10));
  // the landing under the window and its rail
  s.rect(300, 740, 480, 40, "#7a4e32", 6);
  for (double x = 320; x <= 760; x += 40) s.rect(x, 780, 10, 80, "#6a4028");
  s.rect(300, 850, 480, 18, "#7a4e32", 5);
  s.rect(300, 780, 480, 80, "#2d1f1b", 0, opacity(0.12));
  // tall shelves left and right
  bookshelf(s, rng, 20, 160, 300, 1100, 6, "#9a6440");
  bookshelf(s, rng, 760, 160, 300, 1100, 6, "#9a6440");
  // the stairs coming down from the landing on the right
  for (int i = 0; i < 9; ++i) {
    // Nine steps go down from the landing to the floor. Each is 470 / 9, about 52, lower than the
    // last and is drawn 52 tall, so they join; the ninth starts near 1198 and ends at 1250, the
    // floor line.
    double t = i / 9.0, x = 760 + t * 240, y = 780 + t * 470;
    s.rect(x - 10, y, 110, 52, "#8a5a3b", 2);
    s.rect(x - 10, y, 110, 10, "#a06c46", 2);
  }
  s.path(polygon({{750, 770}, {770, 770}, {1080, 1250}, {1080, 1290}}), "#6a4028");
  s.line(780, 710, 1080, 1150, "#5a3820", 14);
  for (int i = 0; i < 10; ++i) {
    // The half step keeps the posts off both ends of the handrail. Their tops use the same slope
    // as the rail, 300 across and 440 down, while the feet drop 460, so the posts grow slightly
    // longer towards the bottom.
    double t = (i + 0.5) / 10.0;
    s.line(780 + t * 300, 710 + t * 440, 780 + t * 300, 790 + t * 460, "#5a3820", 7);
  }
  glowAt(s, 780, 710, 24, "#ffe9a8", 0.5);
  woodFloor(s, 1250, "#7a5238");
  // warm pools of lamplight on the walls
  glowAt(s, 330, 960, 420, "#ffc870", 0.4);
  glowAt(s, 750, 960, 420, "#ffc870", 0.4);
  // reading table with green lamps
  shadow(s, 540, 1260, 420, 40, 0.3);
  s.rect(170, 1010, 740, 34, "#7a4e32", 8);
  s.rect(200, 1044, 30, 230, "#6a4028");
  s.rect(850, 1044, 30, 230, "#6a4028");
  // The lamps stand at x 330 and 750, the centres of the two stage slices, so either view has one.
  // In each pass the glow comes first and the lamp is drawn over it.
  for (double x : {330.0, 750.0}) {
    glowAt(s, x, 980, 200, "#fff0b0", 0.75);
    s.rect(x - 6, 940, 12, 70, "#c9a86a");
    s.rect(x - 40, 1000, 80, 12, "#c9a86a", 5);
    s.path(Path().M(x - 70, 960).Q(x, 880, x + 70, 960).Z(), "#3f8a5f");
    s.ellipse(x, 962, 60, 8, "#fff6c8", opacity(0.9));
  }
  // open book and a stack
  s.path(Path().M(470, 1008).Q(505, 990, 540, 1006).Q(575, 990, 610, 1008).L(610, 1012).L(470, 1012).Z(),
         "#fff6ea");
  for (int i = 0; i < 3; ++i)
    s.rect(630, 975 + i * 11, 90 - i * 8, 11, bookColours()[static_cast<size_t>(i + 2)], 2);
  vignette(s, 0.45, "#1a0c14");
}

inline void loghome(Svg& s, Rng& rng) {
  // cool, orderly, symmetrical
  wall(s, 0, 1250, "#c9d3dc", "#aebccb");
  // The panelling goes on before the clock, lamp and sofa, which all stand in front of it, and it
  // ends at 1250, where the tiles begin.
  wainscot(s, 850, 1250, "#8e9fb1");
  // tall window with blinds
  windowView(s, rng, 400, 200, 280, 460, View::Garden);
  // Twelve slats of 14 at a step of 24 end at 478, while the window reaches to 660, so the garden
  // shows in the gaps and freely below. The frame follows and covers the ends of the slats.
  for (int i = 0; i < 12; ++i) s.rect(400, 200 + i * 24, 280, 14, "#eef2f5", 0, opacity(0.92));
  windowFrame(s, 400, 200, 280, 460, "#f2f4f6", 1, 1, 14);
  // certificates aligned in a row
  for (int i = 0; i < 2; ++i) {
    // Two groups of two give certificates at x 90, 210, 760 and 880. The contents are placed from
    // the same x as the frame, so only the base values need changing to move one.
    for (double base : {90.0, 760.0}) {
      double x = base + i * 120;
      frame(s, x, 300, 90, 120, "#3b3f52", [&] {
        s.rect(x, 300, 90, 120, "#fbfaf4");
        s.line(x + 15, 330, x + 75, 330, "#8e9fb1", 4);
        s.line(x + 15, 350, x + 75, 350, "#c9d3dc", 3);
        s.line(x + 15, 365, x + 60, 365, "#c9d3dc", 3);
        s.circle(x + 45, 395, 10, "#d9b44a");
      });
    }
  }
  // grandfather clock
  s.rect(860, 560, 140, 680, s.linear({{0, "#5a3f35"}, {1, "#3c2a25"}}, 0, 0, 1, 0), 8);
  // Face, pendulum and rod all use x 930, the middle of the 140 wide case that starts at 860.
  // Moving the clock means moving each of them.
  s.circle(930, 650, 52, "#f6efe0", stroke("#c9a86a", 8));
  s.line(930, 650, 930, 616, "#2d2440", 5);
  s.line(930, 650, 955, 662, "#2d2440", 4);
  s.rect(895, 760, 70, 380, "#2d1f1b", 6);
  s.line(930, 770, 930, 1060, "#c9a86a", 4);
  s.circle(930, 1070, 26, "#d9b44a");
  // tall lamp
  s.rect(148, 700, 8, 540, "#3b3f52");
  s.path(Path().M(100, 700).L(204, 700).L(184, 610).L(120, 610).Z(), "#f1ece0");
  s.rect(110, 1230, 84, 14, "#3b3f52", 4);
  tileFloor(s, 1250, "#b7a58e", "#a39077");
  // dark sofa and a bare table with a neat stack
  shadow(s, 540, 1280, 360, 40, 0.35);
  // The back comes first, then the arms, then the seat between them, so each part overlaps the one
  // behind. The table is drawn afterwards and lower down, which puts it in front of the sofa.
  s.rect(230, 900, 620, 220, "#4a5468", 40);
  s.rect(200, 980, 90, 260, "#3d465a", 30);
  s.rect(790, 980, 90, 260, "#3d465a", 30);
  s.rect(270, 1060, 540, 160, "#566179", 24);
  s.line(540, 1066, 540, 1214, "#3d465a", 5);
  s.rect(350, 1260, 380, 26, "#3c2a25", 6);
  s.rect(380, 1286, 20, 120, "#3c2a25");
  s.rect(680, 1286, 20, 120, "#3c2a25");
  for (int i = 0; i < 3; ++i) s.rect(480, 1247 - i * 10, 120, 10, i == 1 ? "#c9d3dc" : "#8e9fb1", 2);
  vignette(s, 0.3, "#1a2030");
}

inline void logroom(Svg& s, Rng& rng) {
  wall(s, 0, 1250, "#2f5d66", "#234850");
  // posters, slightly off
  auto poster = [&](double x, double y, double w, double h, double angle, const std::string& bg,
                    const std::function<void()>& art) {
    // Paper, contents and pins are drawn in one group turned about the middle of the poster, so
    // they tilt as one. For the first poster that is 80 + 120 = 200 and 180 + 170 = 350. The art
    // callback still draws in canvas positions, so moving a poster also means moving the numbers
    // inside its callback.
    s.begin("transform=\"rotate(" + num(angle) + " " + num(x + w / 2) + " " + num(y + h / 2) + ")\"");
    shadow(s, x + w / 2 + 8, y + h / 2 + 10, w * 0.6, h * 0.6, 0.2);
    s.rect(x, y, w, h, bg);
    art();
    s.circle(x + 12, y + 12, 5, "#dddddd");
    s.circle(x + w - 12, y + 12, 5, "#dddddd");
    s.end();
  };
  poster(80, 180, 240, 340, -5, "#e9c46a", [&] {
    s.path(polygon({{210, 220}, {140, 360}, {195, 360}, {165, 480}, {270, 310}, {210, 310}, {250, 220}}),
           "#2d2440");
  });
  poster(380, 140, 300, 210, 3, "#1d1d2b", [&] {
    // a motorbike silhouette
    s.circle(450, 300, 34, "none", stroke("#f4957a", 10));
    s.circle(610, 300, 34, "none", stroke("#f4957a", 10));
    s.path(Path().M(450, 300).L(500, 240).L(580, 240).L(610, 300), "none", stroke("#f4957a", 10));
    s.path(Path().M(500, 240).L(530, 215).L(570, 220), "none", stroke("#f4957a", 8));
    s.rect(400, 160, 200, 14, "#f4957a", 4);
  });
  poster(740, 200, 220, 300, 6, "#c65b5b", [&] {
    s.circle(850, 330, 70, "#fff6ea");
    s.circle(850, 330, 28, "#c65b5b");
    // The five lines start at the same x, and each ends 20 earlier than the one above, from 930
    // down to 850.
    for (int i = 0; i < 5; ++i) s.line(770, 430 + i * 12, 930 - i * 20, 430 + i * 12, "#fff6ea", 5);
  });
  // window on the bay after school, its daylight falling across the floor
  window(s, rng, 120, 620, 250, 300, View::SeaDay, "#d9d4cc", 2, 2);
  // This is the part of the daylight that falls on the wall. It stops at 1250 because the floor,
  // drawn next, would cover anything lower.
  s.path(polygon({{120, 920}, {370, 920}, {700, 1250}, {300, 1250}}),
         s.linear({{0, "#fff3c4", 0.22}, {1, "#fff3c4", 0}}));
  // string of lights across the wall
  fairyLights(s, {0, 80}, {1080, 110}, 50, 14, {"#ffd27a", "#ffd27a", "#ff9a9a"});
  woodFloor(s, 1250, "#8a6a52");
  // The light continues on the floor, starting from the same two points, 300 and 700 at row 1250,
  // where the wall part ended. It has to follow woodFloor to be seen.
  s.path(polygon({{300, 1250}, {700, 1250}, {960, 1600}, {420, 1600}}),
         s.linear({{0, "#fff3c4", 0.2}, {1, "#fff3c4", 0}}));
  // unmade bed
  shadow(s, 800, 1250, 300, 40, 0.3);
  s.rect(540, 980, 540, 250, "#3b3550", 14);
  s.rect(560, 940, 160, 90, "#d9d4cc", 30, "transform=\"rotate(-8 640 985)\"");
  s.path(Path()
             .M(560, 1060)
             .Q(650, 990, 760, 1050)
             .Q(860, 1000, 960, 1060)
             .Q(1040, 1040, 1080, 1070)
             .L(1080, 1230)
             .L(560, 1230)
             .Z(),
         s.vertical("#c65b5b", "#9a3f4a"));
  s.path(Path().M(620, 1100).Q(700, 1070, 780, 1110).Q(860, 1090, 950, 1120), "none",
         stroke("#7a2f3a", 5, opacity(0.6)));
  // guitar leaning on the wall
  s.begin("transform=\"rotate(-12 430 1100)\"");
  // The parts of the guitar are centred on x 430, the turning point of the group, so they lean as
  // one piece. The neck is drawn first, and the two body circles cover its lower end.
  s.rect(420, 760, 20, 260, "#3c2a25");
  s.rect(410, 730, 40, 50, "#2d1f1b", 6);
  s.circle(430, 1110, 80, "#d9874a");
  s.circle(430, 1020, 60, "#d9874a");
  s.circle(430, 1080, 22, "#2d1f1b");
  s.end();
  // a crumpled shirt, sneakers and the helmet on the floor
  s.path(Path()
             .M(70, 1400)
             .Q(120, 1340, 190, 1352)
             .L(230, 1330)
             .L(262, 1362)
             .L(236, 1380)
             .Q(280, 1420, 250, 1452)
             .Q(170, 1480, 100, 1450)
             .L(60, 1470)
             .L(44, 1436)
             .Z(),
         s.vertical("#5a8fc0", "#3f6f9e"));
  s.path(Path().M(110, 1410).Q(160, 1390, 210, 1420), "none", stroke("#2f5f88", 4, opacity(0.7)));
  for (int k = 0; k < 2; ++k) {
    double x = 330 + k * 90, y = 1440 + k * 16;
    s.path(Path().M(x, y).Q(x + 10, y - 34, x + 40, y - 30).Q(x + 70, y - 20, x + 76, y).Z(), "#f4f1ea");
    s.rect(x - 4, y - 6, 84, 12, "#e46f6f", 5);
  }
  shadow(s, 200, 1305, 110, 14, 0.35);
  s.path(Path().M(110, 1300).Q(110, 1200, 200, 1200).Q(290, 1200, 290, 1300).Z(),
         s.linear({{0, "#3a3a50"}, {1, "#15151f"}}, 0, 0, 1, 0));
  s.rect(128, 1236, 150, 34, "#7ac7e8", 14, opacity(0.85));
  s.path(Path().M(140, 1230).Q(190, 1210, 240, 1222), "none", stroke("#ffffff", 5, opacity(0.4)));
  vignette(s, 0.35, "#0a1418");
}

inline void lhome(Svg& s, Rng& rng) {
  // whitewashed planks, nautical bits, the blue door
  wall(s, 0, 1250, "#f3f0ea", "#e1dcd2");
  // Plank joints every 60. They are drawn before the furniture so that door, window and shelf
  // cover them.
  for (double x = 0; x < kW; x += 60) s.line(x, 0, x, 1250, "#d6cfc2", 3, opacity(0.7));
  // blue door
  shadow(s, 760, 1250, 200, 20, 0.25);
  s.rect(620, 400, 280, 850, "#f3f0ea", 6, stroke("#c9c0b0", 14));
  s.rect(630, 410, 260, 840, s.linear({{0, "#4f8fc0"}, {1, "#3a72a3"}}, 0, 0, 1, 0), 4);
  s.rect(670, 460, 180, 140, "#f8e7b0", 10, stroke("#2f5f88", 10));
  s.line(760, 460, 760, 600, "#2f5f88", 8);
  for (double y : {660.0, 920.0}) s.rect(665, y, 190, 220, "none", stroke("#2f5f88", 8));
  s.circle(850, 860, 14, "#e9c46a");
  // coat hooks with a yellow raincoat
  s.rect(930, 430, 120, 20, pal::woodDark, 4);
  s.path(Path().M(950, 450).Q(920, 560, 940, 700).L(1040, 700).Q(1060, 560, 1020, 450).Z(), "#f2c14e");
  // lifebuoy and rope knot
  s.circle(300, 420, 100, "#e46f6f");
  // The hole is not cut out: it is a disc in the upper colour of the wall. A new wall colour
  // therefore needs the same change here.
  s.circle(300, 420, 52, "#f3f0ea");
  for (int i = 0; i < 4; ++i) {
    // The four bands sit at 45, 135, 225 and 315 degrees. Each runs from radius 55 to 98, between
    // the hole at 52 and the outer edge at 100. The first goes from about 339, 459 to 369, 489.
    double a = kPi / 4 + i * kPi / 2;
    s.line(300 + std::cos(a) * 55, 420 + std::sin(a) * 55, 300 + std::cos(a) * 98, 420 + std::sin(a) * 98,
           "#ffffff", 28);
  }
  s.circle(300, 420, 100, "none", stroke("#b9855a", 5, "stroke-dasharray=\"10 10\""));
  // window to the harbour and a shelf with jars
  window(s, rng, 90, 620, 380, 300, View::SeaDay, "#4f8fc0", 3, 1);
  s.rect(70, 1010, 420, 18, pal::woodDark, 4);
  const char* jars[] = {"#9fd8c3", "#f7d47c", "#f4a7b9", "#b9d3f0"};
  // The jars are 90 tall from 920, so they rest on the shelf at 1010. At a step of 98 the fourth
  // ends at 459, inside the shelf, which ends at 490. The lids are drawn after the jars and
  // overlap their upper edge.
  for (int i = 0; i < 4; ++i) {
    s.rect(95 + i * 98, 920, 70, 90, jars[i], 14, opacity(0.8));
    s.rect(100 + i * 98, 905, 60, 20, "#b9845a", 5);
  }
  woodFloor(s, 1250, "#b98d66");
  rug(s, 540, 1480, 440, 110, "#7fb7d6", "#f3f0ea");
  // little wooden table with a boat model
  s.rect(120, 1130, 300, 22, "#8a5a3b", 6);
  s.rect(140, 1152, 18, 120, "#7a4e32");
  s.rect(382, 1152, 18, 120, "#7a4e32");
  s.path(Path().M(190, 1100).L(350, 1100).L(320, 1128).L(215, 1128).Z(), "#c65b5b");
  s.line(270, 1100, 270, 1000, "#5a4a3a", 4);
  s.path(Path().M(274, 1005).L(274, 1092).L(340, 1090).Z(), "#fff6ea");
  vignette(s, 0.25);
}

// A sheet of his, pinned up: mostly the lighthouse, in charcoal (smudged, heavy) or pencil (thin, hatched),
// and the gulls and boats of the harbour.
enum class Sketch { CharcoalTower, PencilTower, CharcoalLamp, PencilPoint, PencilGulls, CharcoalSea };

// Draws one sheet with its top left corner at px, py. Most of the drawing is placed in fractions
// of w and h, so a kind works at 92 by 124 as well as at 130 by 180, while margins, line widths
// and some gaps are fixed. Shadow, paper, drawing and tape share one group turned about the middle
// of the sheet, so begin and end have to enclose all of them.
inline void lighthouseSketch(Svg& s, double px, double py, double w, double h, Sketch kind, double angle) {
  const std::string charcoal = "#34323c", pencil = "#6a6878";
  s.begin("transform=\"rotate(" + num(angle) + " " + num(px + w / 2) + " " + num(py + h / 2) + ")\"");
  shadow(s, px + w / 2 + 6, py + h / 2 + 8, w * 0.6, h * 0.55, 0.15);
  // Charcoal kinds get the darker paper and the others the lighter one. A new charcoal kind has to
  // be added to this test as well as to the switch.
  bool charcoalPaper =
      kind == Sketch::CharcoalTower || kind == Sketch::CharcoalLamp || kind == Sketch::CharcoalSea;
  s.rect(px, py, w, h, charcoalPaper ? "#efe9dc" : "#fffaf0", 2, stroke("#dcd0bc", 2));
  double cx = px + w / 2;
  // The tower is a trapezoid standing on baseY, with x as its axis and half as half its width at
  // the foot. The top is 0.62 of that: on a sheet 92 wide, a half of 13.8 narrows to about 8.6.
  auto tower = [&](double x, double baseY, double height, double half) {
    double top = baseY - height;
    return polygon({{x - half, baseY}, {x - half * 0.62, top}, {x + half * 0.62, top}, {x + half, baseY}});
  };
  switch (kind) {
    case Sketch::CharcoalTower: {
      // The foot lies at 0.84 of the sheet and the tower is 0.56 tall, so its top is at 0.28. The
      // lamp room takes 0.08 above that and the tip of the roof reaches 0.13, which keeps the
      // whole figure on the paper.
      double base = py + h * 0.84, height = h * 0.56, half = w * 0.15, top = base - height;
      s.rect(px + 6, py + 6, w - 12, h * 0.5, charcoal, 2, opacity(0.12));
      s.ellipse(cx, base + 4, w * 0.42, h * 0.06, charcoal, opacity(0.55));
      s.path(tower(cx, base, height, half),
             s.linear({{0, charcoal, 0.9}, {0.7, charcoal, 0.45}, {1, charcoal, 0.2}}, 0, 0, 1, 0));
      for (int i = 0; i < 2; ++i)
        s.rect(cx - half * 0.8, top + height * (0.3 + i * 0.32), half * 1.6, height * 0.1, charcoal, 0,
               opacity(0.85));
      s.rect(cx - half * 0.7, top - h * 0.08, half * 1.4, h * 0.08, "none", stroke(charcoal, 3));
      s.path(
          polygon(
              {{cx - half * 0.9, top - h * 0.08}, {cx, top - h * 0.15}, {cx + half * 0.9, top - h * 0.08}}),
          charcoal);
      s.line(px + 8, base + 2, px + w - 8, base - 2, charcoal, 4, opacity(0.7));
      break;
    }
    case Sketch::PencilTower: {
      double base = py + h * 0.86, height = h * 0.6, half = w * 0.13, top = base - height;
      s.path(tower(cx, base, height, half), "none", stroke(pencil, 2));
      // Three hatched bands of four strokes each. The bands start at 0.18, 0.46 and 0.74 of the
      // tower, but the strokes are a fixed 4 apart, so a larger sheet spreads the bands and not
      // the strokes within them.
      for (int i = 0; i < 3; ++i) {
        double y0 = top + height * (0.18 + i * 0.28);
        for (int k = 0; k < 4; ++k)
          s.line(cx - half * 0.75, y0 + k * 4, cx + half * 0.75, y0 + k * 4, pencil, 1.2);
      }
      s.line(cx - half * 1.1, top, cx + half * 1.1, top, pencil, 2);
      s.rect(cx - half * 0.55, top - h * 0.07, half * 1.1, h * 0.07, "none", stroke(pencil, 1.6));
      s.path(Path().M(cx - half * 0.7, top - h * 0.07).Q(cx, top - h * 0.14, cx + half * 0.7, top - h * 0.07),
             "none", stroke(pencil, 1.6));
      for (int k = 0; k < 2; ++k)
        s.path(Path()
                   .M(px + 8, base + 6 + k * 8)
                   .Q(px + w * 0.3, base + k * 8, px + w * 0.5, base + 6 + k * 8)
                   .Q(px + w * 0.7, base + 12 + k * 8, px + w - 8, base + 6 + k * 8),
               "none", stroke(pencil, 1.4));
      break;
    }
    case Sketch::CharcoalLamp: {
      double top = py + h * 0.3;
      s.path(Path().M(px + w * 0.2, top).Q(cx, py + h * 0.08, px + w * 0.8, top).Z(), charcoal,
             opacity(0.85));
      s.rect(px + w * 0.24, top, w * 0.52, h * 0.3, charcoal, 0, opacity(0.35));
      // Four bars divide the lamp room. They stand at 0.24, 0.413, 0.586 and 0.759 of the width,
      // so the first and last fall on the sides of the rectangle above, which runs from 0.24 to
      // 0.76.
      for (int k = 0; k <= 3; ++k)
        s.line(px + w * (0.24 + k * 0.173), top, px + w * (0.24 + k * 0.173), top + h * 0.3, charcoal, 3);
      s.rect(px + w * 0.12, top + h * 0.3, w * 0.76, h * 0.04, charcoal);
      for (int k = 0; k < 6; ++k)
        s.line(px + w * (0.14 + k * 0.14), top + h * 0.34, px + w * (0.14 + k * 0.14), top + h * 0.44,
               charcoal, 2);
      s.line(px + w * 0.12, top + h * 0.44, px + w * 0.88, top + h * 0.44, charcoal, 3);
      s.path(polygon({{px + w * 0.26, top + h * 0.44},
                      {px + w * 0.74, top + h * 0.44},
                      {px + w * 0.8, py + h * 0.94},
                      {px + w * 0.2, py + h * 0.94}}),
             s.linear({{0, charcoal, 0.75}, {1, charcoal, 0.25}}, 0, 0, 1, 0));
      break;
    }
    case Sketch::PencilPoint: {
      // The shoreline, tower and house are measured from this one height, so the whole point moves
      // up or down with it.
      double base = py + h * 0.7;
      s.path(Path()
                 .M(px + 6, base + 10)
                 .Q(px + w * 0.4, base + 14, px + w * 0.62, base)
                 .L(px + w * 0.9, base - 4),
             "none", stroke(pencil, 1.8));
      s.path(tower(px + w * 0.72, base, h * 0.42, w * 0.08), "none", stroke(pencil, 1.8));
      s.rect(px + w * 0.66, base - h * 0.48, w * 0.12, h * 0.06, "none", stroke(pencil, 1.4));
      s.rect(px + w * 0.2, base - h * 0.1, w * 0.22, h * 0.1, "none", stroke(pencil, 1.6));
      s.path(polygon({{px + w * 0.18, base - h * 0.1},
                      {px + w * 0.31, base - h * 0.18},
                      {px + w * 0.44, base - h * 0.1}}),
             "none", stroke(pencil, 1.6));
      for (int k = 0; k < 3; ++k)
        s.line(px + 10, base + 24 + k * 10, px + w - 10 - k * 12, base + 24 + k * 10, pencil, 1.2);
      break;
    }
    case Sketch::PencilGulls: {
      // Each gull is further right and smaller than the last, from 0.14 of the width to 0.08. The
      // heights go 0.30, 0.50, 0.46, 0.66, because every second one gets an extra 0.12 and the
      // flock does not form a straight line.
      for (int k = 0; k < 4; ++k)
        seagull(s, px + w * (0.25 + 0.17 * k), py + h * (0.3 + 0.12 * (k % 2) + 0.08 * k),
                w * (0.14 - 0.02 * k), pencil);
      s.path(Path().M(px + 8, py + h * 0.82).Q(px + w * 0.5, py + h * 0.76, px + w - 8, py + h * 0.82),
             "none", stroke(pencil, 1.4));
      break;
    }
    case Sketch::CharcoalSea: {
      // The tone of the water and the waves come before the hull, mast and sail, so the boat
      // covers the lines behind it.
      s.rect(px + 6, py + h * 0.5, w - 12, h * 0.42, charcoal, 0, opacity(0.3));
      for (int k = 0; k < 4; ++k)
        s.path(Path()
                   .M(px + 8, py + h * (0.56 + k * 0.09))
                   .Q(px + w * 0.5, py + h * (0.52 + k * 0.09), px + w - 8, py + h * (0.56 + k * 0.09)),
               "none", stroke(charcoal, 3, opacity(0.7)));
      s.path(polygon({{px + w * 0.3, py + h * 0.48},
                      {px + w * 0.7, py + h * 0.48},
                      {px + w * 0.62, py + h * 0.54},
                      {px + w * 0.36, py + h * 0.54}}),
             charcoal);
      s.line(cx, py + h * 0.48, cx, py + h * 0.2, charcoal, 3);
      s.path(polygon({{cx + 3, py + h * 0.22}, {cx + 3, py + h * 0.46}, {cx + w * 0.26, py + h * 0.46}}),
             charcoal, opacity(0.6));
      break;
    }
  }
  // The tape reaches 8 above the edge of the sheet. It is drawn last so it lies on the paper, and
  // inside the group so it tilts with it.
  s.rect(cx - 10, py - 8, 20, 16, "#d9b38c", 2);
  s.end();
}

inline void lroom(Svg& s, Rng& rng) {
  wall(s, 0, 1250, "#f5eee2", "#e8dcc8");
  // window with afternoon light
  window(s, rng, 640, 220, 320, 380, View::Town, "#f6f0e6", 2, 2);
  // The light falls from the lower edge of the window at 600 to the floor line at 1250. It comes
  // before the drawings and the easel, so it does not tint them.
  s.path(polygon({{640, 600}, {960, 600}, {760, 1250}, {380, 1250}}),
         s.linear({{0, "#fff3c4", 0.35}, {1, "#fff3c4", 0}}));
  // his lighthouse drawings: on strings above the heads, and pinned beside and between the figures
  for (double y : {400.0, 600.0})
    s.path(Path().M(20, y).Q(310, y + 40, 600, y), "none", stroke("#8a6a52", 3));
  const Sketch upper[] = {Sketch::PencilTower, Sketch::CharcoalTower, Sketch::PencilGulls,
                          Sketch::CharcoalLamp, Sketch::PencilPoint};
  for (int i = 0; i < 5; ++i) {
    // The sheets follow the dip of the string: sag is a parabola that is 40 at x 310 and fades
    // towards the ends at 20 and 600. The first sheet gets about 16 and hangs at 412 + 0.8 * 16,
    // about 425; the middle one gets 40 and hangs at 444. Changing the ends of the string above
    // means changing 310 and 290 here.
    double px = 40 + i * 112, sag = 40 * (1 - std::pow((px + 45 - 310) / 290, 2));
    lighthouseSketch(s, px, 412 + sag * 0.8, 92, 124, upper[i], rng.range(-6, 6));
  }
  lighthouseSketch(s, 30, 616, 96, 128, Sketch::CharcoalTower, rng.range(-5, 5));
  lighthouseSketch(s, 140, 630, 92, 124, Sketch::CharcoalSea, rng.range(-5, 5));
  lighthouseSketch(s, 476, 626, 96, 128, Sketch::PencilTower, rng.range(-5, 5));
  // a big charcoal tower pinned in the gap, and three down the right of the window
  lighthouseSketch(s, 470, 790, 130, 180, Sketch::CharcoalTower, -3);
  // These three fill the strip between the window, which ends at 960, and the edge of the
  // right-hand slice at 1075. Their angles are fixed and use no random draws, so they can be
  // changed without shifting the splatters on the floor.
  lighthouseSketch(s, 975, 420, 92, 124, Sketch::PencilPoint, 4);
  lighthouseSketch(s, 975, 580, 92, 124, Sketch::CharcoalLamp, -5);
  lighthouseSketch(s, 975, 750, 92, 124, Sketch::PencilTower, 3);
  // easel with a canvas of the sea
  s.line(600, 1250, 700, 700, "#8a5a3b", 14);
  s.line(880, 1250, 780, 700, "#8a5a3b", 14);
  s.line(740, 680, 740, 1250, "#7a4e32", 12);
  // The canvas is drawn over the three legs, so only their ends show. It is centred on x 740, as
  // is the middle leg. The painted sea begins at 880, where the sun, centred at 850 with radius
  // 30, just touches it.
  s.rect(590, 740, 300, 230, "#ffffff", 4, stroke("#d9c7a8", 6));
  s.rect(600, 750, 280, 130, s.vertical("#f7c6a5", "#f5e1c8"));
  s.rect(600, 880, 280, 80, s.vertical("#7ac7e8", "#4f8fc0"));
  s.circle(800, 850, 30, "#fbe3a0");
  lighthouse(s, 650, 884, 96, false, 0, 0.3);
  s.path(Path().M(600, 890).Q(660, 880, 720, 895), "none", stroke("#ffffff", 4, opacity(0.7)));
  s.rect(580, 968, 320, 16, "#8a5a3b", 4);
  woodFloor(s, 1250, "#c7a07a");
  // paint jars and splatters on the floor
  const char* paints[] = {"#e8465e", "#f7d47c", "#4f8fc0", "#6bae7a"};
  // Each jar is drawn before its paint and brush. The brushes lean by turns: the tip ends 10 left
  // of the foot for even jars and 10 right of it for odd ones.
  for (int i = 0; i < 4; ++i) {
    s.rect(120 + i * 70, 1180, 55, 70, "#eef6f8", 8, opacity(0.85));
    s.rect(124 + i * 70, 1210, 47, 38, paints[i], 6);
    s.line(140 + i * 70, 1180, 130 + i * 70 + (i % 2) * 20, 1110, "#8a5a3b", 5);
  }
  for (int i = 0; i < 10; ++i) {
    s.ellipse(rng.range(100, 980), rng.range(1290, 1700), rng.range(10, 30), rng.range(5, 12), paints[i % 4],
              opacity(0.55));
  }
  plant(s, 980, 1250, 90, "#e9a77b");
  vignette(s, 0.25);
}

// Number seven on Harbour Row by day, the sun already low over the harbour: it turns the blue door gold by
// the last call there, so the light comes warm and slanting from the right.
inline void door(Svg& s, Rng& rng) {
  // The sky needs to reach only to 760 because the house fronts, drawn over it from 560 or higher,
  // cover the rest.
  s.rect(0, 0, kW, 760, s.linear({{0, "#8cc4e8"}, {0.55, "#cfe3ec"}, {1, "#ffd9a0"}}));
  cloud(s, 260, 300, 70, "#fff4e4", 0.85);
  // the sun over the lower roof next door, where the right-hand slice shows it
  glowAt(s, 990, 470, 260, "#ffd98a", 0.55);
  s.circle(990, 470, 46, s.radial({{0, "#fffbe8"}, {1, "#ffe7a8"}}));
  seagull(s, 760, 420, 22, "#5a5070");
  seagull(s, 820, 455, 16, "#5a5070");
  seagull(s, 420, 470, 18, "#5a5070");
  // the neighbours, each a different colour: yellow on the left, pink and lower on the right
  auto clapboard = [&](double x0, double x1, double top, const std::string& colour) {
    // All fronts run down to 1360, 20 below the top of the porch boards, which are drawn later and
    // hide the lower edge. The board lines start 20 under the top of each front, so houses with
    // different tops do not line up.
    s.rect(x0, top, x1 - x0, 1360 - top, s.vertical(tint(colour, 0.06), shade(colour, 0.08)));
    for (double y = top + 20; y < 1360; y += 44) s.line(x0, y, x1, y, shade(colour, 0.18), 4, opacity(0.6));
  };
  clapboard(0, 150, 330, "#f3d27a");
  s.rect(0, 312, 160, 26, "#b86a5a");
  // Both neighbours have to come before number seven. Their roofs reach a little past their walls,
  // to 160 on the left and from 910 on the right, and the blue front from 150 to 930 then covers
  // those ends.
  clapboard(930, kW, 560, "#eeb0b8");
  s.path(polygon({{910, 560}, {1010, 500}, {1110, 560}, {1110, 580}, {910, 580}}), "#b86a5a");
  s.rect(960, 680, 120, 190, s.vertical("#f9e6c0", "#c9dfea"), 4, stroke("#ffffff", 10));
  // number seven's blue clapboard front and its gable
  clapboard(150, 930, 300, "#8fb8d8");
  s.path(polygon({{150, 310}, {540, 110}, {930, 310}}), tint("#8fb8d8", 0.06));
  // The roof edge is one band: along the outside from left to right, then back along the inside.
  // It reaches 40 past the walls on both sides.
  s.path(polygon({{110, 300}, {540, 80}, {970, 300}, {970, 332}, {540, 116}, {110, 332}}), "#3f5f86");
  s.rect(150, 300, 16, 1060, "#f3ede2");
  s.rect(914, 300, 16, 1060, "#f3ede2");
  // the low sun washes the front from the right
  s.rect(150, 320, 780, 1040,
         s.linear({{0, "#ffc977", 0}, {0.6, "#ffc977", 0.12}, {1, "#ffc977", 0.32}}, 0, 0, 1, 0));
  // the blue front door, paint peeling at the corners
  s.rect(370, 560, 340, 760, "#e9dfd0", 8);
  s.rect(390, 580, 300, 740, s.linear({{0, "#4f8fc0"}, {1, "#376f9f"}}, 0, 0, 1, 0), 4);
  // The arc has a radius of 110 and spans 430 to 650, twice that, so it is an exact half circle
  // whose top lies at 700 - 110 = 590. The bar below starts at that row. Span and radius have to
  // change together.
  s.path(Path().M(430, 700).A(110, 110, 0, 0, 1, 650, 700).Z(), s.vertical("#fbe7c0", "#cfe3ec"),
         stroke("#2f5f88", 8));
  s.line(540, 590, 540, 700, "#2f5f88", 6);
  for (double y : {760.0, 1040.0}) s.rect(425, y, 230, 240, "none", stroke("#2f5f88", 8));
  s.rect(390, 580, 300, 740, s.linear({{0, "#ffcf80", 0}, {1, "#ffcf80", 0.3}}, 0, 0, 1, 0), 4);
  // Each flake starts at one corner of the door, which spans 390 to 690 and 580 to 1320, and stays
  // close to it. They are drawn after the warm light on the door, so they keep their own colour.
  for (const auto& flake : std::vector<std::vector<Pt>>{
           {{390, 580}, {440, 580}, {428, 592}, {412, 590}, {404, 612}, {390, 620}},
           {{690, 580}, {650, 580}, {662, 594}, {676, 596}, {690, 608}},
           {{390, 1320}, {390, 1270}, {402, 1282}, {400, 1300}, {424, 1306}, {440, 1320}},
           {{690, 1320}, {690, 1284}, {678, 1296}, {664, 1300}, {656, 1320}}}) {
    s.path(polygon(flake), "#c9dceb");
  }
  // the brass fish knocker, looking disappointed in everyone
  s.circle(540, 826, 16, "none", stroke("#c99a3a", 6));
  s.path(Path().M(490, 870).Q(540, 828, 590, 870).Q(540, 912, 490, 870).Z(),
         s.linear({{0, "#f7d47c"}, {1, "#c99a3a"}}));
  s.path(polygon({{586, 870}, {618, 846}, {612, 870}, {618, 894}}), "#c99a3a");
  s.circle(510, 864, 5, "#5a4030");
  s.line(503, 856, 516, 858, "#5a4030", 3);
  s.path(Path().M(492, 878).Q(500, 884, 506, 880), "none", stroke("#8a6420", 3));
  for (double x : {530.0, 552.0})
    s.path(Path().M(x, 850).Q(x + 8, 870, x, 890), "none", stroke("#a77a2a", 3));
  s.circle(660, 1000, 15, "#f2c14e");
  s.rect(505, 960, 70, 18, "#f2c14e", 6);
  // the porch lamp, off by day
  s.rect(520, 470, 40, 12, "#2f3a52", 4);
  s.path(Path().M(515, 482).L(565, 482).L(558, 545).L(522, 545).Z(), "#e9eef2", stroke("#2f3a52", 5));
  // number plate: a 7
  s.rect(720, 610, 60, 60, "#f3ede2", 6, stroke("#2f5f88", 4));
  s.path(Path().M(734, 626).L(766, 626).L(744, 658), "none", stroke("#2f5f88", 7));
  // side windows showing the sky, with geraniums in the boxes
  for (double x : {200.0, 760.0}) {
    s.rect(x, 640, 130, 220, s.vertical("#dcecf2", "#f6d8a8"));
    s.path(polygon({{x + 20, 860}, {x + 70, 640}, {x + 92, 640}, {x + 42, 860}}), "#ffffff", opacity(0.3));
    // The frame and bars are drawn over the streak of light, which runs the full height of the
    // pane, so its ends disappear under the frame.
    s.rect(x, 640, 130, 220, "none", stroke("#f3ede2", 12));
    s.line(x + 65, 640, x + 65, 860, "#f3ede2", 8);
    s.line(x, 750, x + 130, 750, "#f3ede2", 8);
    s.rect(x - 14, 866, 158, 34, "#8a5a3b", 6);
    // Six plants a box, 25 apart, with every second one raised. Only the blossoms get a random
    // shift of up to 4, so leaves stay evenly spaced. The colour is pink for k 1 and 4 and red for
    // the rest.
    for (int k = 0; k < 6; ++k) {
      s.circle(x + 4 + k * 25, 862 - (k % 2) * 8, 13, "#4f8a62");
      s.circle(x + 8 + k * 25 + rng.range(-4, 4), 852 - (k % 2) * 10, 10, k % 3 == 1 ? "#f4a7b9" : "#e8465e");
    }
  }
  // porch boards and stone steps, the long shadows reaching left
  s.rect(0, 1340, kW, 580, s.vertical("#c9a888", "#8a6e5a"));
  for (double y = 1360; y < kH; y += 46) s.line(0, y, kW, y, "#7a5e4a", 3, opacity(0.5));
  s.path(polygon({{380, 1340}, {700, 1340}, {1080, 1560}, {1080, 1920}, {760, 1920}}),
         s.linear({{0, "#ffd99a", 0.3}, {1, "#ffd99a", 0}}, 0, 0, 1, 0));
  s.rect(300, 1320, 480, 40, "#c9c2b6");
  s.rect(260, 1360, 560, 40, "#b3ab9f");
  s.rect(0, 1330, kW, 14, "#6e5646");
  for (double x : {40.0, 1000.0}) {
    // The shadow starts at the foot of the post and stretches 260 to the left, since the sun
    // stands on the right. It is drawn before its post so that the post covers the near end.
    s.path(polygon({{x + 40, 1380}, {x, 1380}, {x - 260, 1450}, {x - 200, 1450}}), "#3a2a3a", opacity(0.2));
    s.rect(x, 1180, 40, 200, "#f3ede2", 4);
    s.rect(x - 10, 1170, 60, 20, "#e6ddd0", 4);
  }
  s.rect(440, 1322, 200, 30, "#b9845a", 6);
  for (double x : {320.0, 760.0})
    s.path(polygon({{x + 30, 1322}, {x - 30, 1322}, {x - 180, 1350}, {x - 90, 1352}}), "#3a2a3a",
           opacity(0.2));
  plant(s, 320, 1320, 90, "#c9735d", "#4f8a62");
  plant(s, 760, 1320, 90, "#c9735d", "#4f8a62");
  vignette(s, 0.3, "#5a3020");
}

inline void mountain(Svg& s, Rng& rng) {
  s.rect(0, 0, kW, 1100, s.linear({{0, "#7cc4ee"}, {0.6, "#c5e7f6"}, {1, "#f6f1e0"}}));
  glowAt(s, 820, 220, 260, "#fff6d0", 0.8);
  s.circle(820, 220, 60, "#fff7d6");
  cloud(s, 230, 220, 90);
  cloud(s, 640, 360, 60, "#ffffff", 0.8);
  cloud(s, 960, 460, 45, "#ffffff", 0.7);
  // far peaks with snow caps
  s.path(polygon({{-50, 860}, {180, 520}, {330, 700}, {520, 430}, {760, 760}, {900, 560}, {1130, 860}}),
         "#a9bfd8");
  // Each snow cap begins at a summit of the outline above: 180, 520, then 520, 430 and 900, 560.
  // If a peak moves, the cap has to move with it.
  s.path(polygon({{180, 520}, {225, 585}, {200, 580}, {165, 600}, {140, 578}}), "#f4f8fc");
  s.path(polygon({{520, 430}, {580, 515}, {545, 505}, {520, 530}, {490, 505}, {460, 515}}), "#f4f8fc");
  s.path(polygon({{900, 560}, {945, 620}, {915, 612}, {880, 625}}), "#f4f8fc");
  hills(s, rng, 860, 80, 1920, "#8fc59a", kW, 4);
  hills(s, rng, 990, 90, 1920, "#74b283", kW, 5);
  // distant pines along the ridges
  for (int i = 0; i < 14; ++i) {
    // These trees are placed before the nearest ridge is drawn, so that ridge covers whatever of
    // them reaches into it.
    double x = rng.range(0, kW);
    pine(s, x, 1000 + rng.range(0, 40), 50, 110, "#4f8a62");
  }
  hills(s, rng, 1150, 60, 1920, "#5ea06f", kW, 3);
  // trail winding up the hill
  s.path(Path()
             .M(380, 1920)
             .C(420, 1600, 760, 1560, 640, 1380)
             .C(560, 1260, 420, 1230, 520, 1120)
             .C(560, 1070, 610, 1040, 600, 1000)
             .L(620, 1000)
             .C(640, 1050, 600, 1090, 560, 1130)
             .C(480, 1220, 640, 1270, 720, 1380)
             .C(820, 1560, 560, 1640, 700, 1920)
             .Z(),
         s.vertical("#e6d2a6", "#d2b27a"));
  // near pines and flowers
  pine(s, 90, 1400, 220, 520, "#3f7d5c", "#6bae7a");
  pine(s, 990, 1450, 240, 560, "#3a7457", "#6bae7a");
  const char* flowers[] = {"#fff6ea", "#f7d47c", "#f4a7b9", "#b9a6e0"};
  for (int i = 0; i < 60; ++i) {
    double x = rng.range(0, kW), y = rng.range(1250, 1900);
    // Keeps flowers out of the strip from 400 to 680 above row 1500, where the trail climbs. A
    // flower that lands there is dropped and not moved, so fewer than 60 appear, and no radius is
    // drawn from the generator for it.
    if (std::abs(x - 540) < 140 && y < 1500) continue;
    s.circle(x, y, rng.range(4, 8), flowers[i % 4], opacity(0.9));
  }
  // wooden signpost
  s.rect(250, 1080, 14, 190, "#8a5a3b");
  s.path(polygon({{190, 1100}, {330, 1100}, {352, 1122}, {330, 1144}, {190, 1144}}), "#b9845a");
  s.path(polygon({{330, 1160}, {200, 1160}, {180, 1180}, {200, 1200}, {330, 1200}}), "#a9764f");
  vignette(s, 0.2, "#203040");
}

// Fills one wall of the corridor with count lockers in perspective, in two alternating colours.
// The corners must come in the order given below, near end first, because widths are shared out
// from the near edge to the far one. The same code serves the left and the right wall.
inline void lockers(Svg& s, const std::vector<Pt>& quad, int count, const std::string& a,
                    const std::string& b) {
  // quad: top-near, top-far, bottom-far, bottom-near
  for (int i = 0; i < count; ++i) {
    // The casts keep the division from being done in whole numbers, where i / count would give 0
    // for each i below count.
    double t0 = static_cast<double>(i) / count, t1 = static_cast<double>(i + 1) / count;
    auto lerp = [](Pt p, Pt q, double t) { return Pt{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t}; };
    // near lockers are wider: bend t towards the far end
    double u0 = 1 - std::pow(1 - t0, 1.6), u1 = 1 - std::pow(1 - t1, 1.6);
    // The top edge runs from corner 0 to corner 1, but the bottom from corner 3 to corner 2,
    // because the corners go round the wall. Swapping the last two would cross the sides.
    Pt tl = lerp(quad[0], quad[1], u0), tr = lerp(quad[0], quad[1], u1);
    Pt bl = lerp(quad[3], quad[2], u0), br = lerp(quad[3], quad[2], u1);
    const std::string& c = i % 2 ? a : b;
    s.path(polygon({tl, tr, br, bl}), c, stroke(shade(c, 0.35), 3));
    // Three vent slots at 0.08, 0.12 and 0.16 of the height. Each line is cut to the middle 60
    // percent of the door and follows its slant, as both ends come from the door's own edges.
    for (int k = 0; k < 3; ++k) {
      double v = 0.08 + k * 0.04;
      Pt l0 = lerp(tl, bl, v), r0 = lerp(tr, br, v);
      Pt l1{l0.x + (r0.x - l0.x) * 0.2, l0.y + (r0.y - l0.y) * 0.2},
          r1{l0.x + (r0.x - l0.x) * 0.8, l0.y + (r0.y - l0.y) * 0.8};
      s.line(l1.x, l1.y, r1.x, r1.y, shade(c, 0.3), 3);
    }
    Pt handle = lerp(lerp(tl, bl, 0.5), lerp(tr, br, 0.5), 0.8);
    // The size follows the width of the locker but stays at 3 or more: about 83 gives 5, while 17
    // would give 1. The absolute value is needed for the right wall, where the far edge has the
    // smaller x.
    s.circle(handle.x, handle.y, std::fmax(3, std::abs(tr.x - tl.x) * 0.06), "#dfe3e8");
  }
}

inline void school(Svg& s, Rng& rng) {
  // corridor in one-point perspective
  Pt v{540, 760};
  // The back wall is the rectangle from 380 to 700 and 620 to 1040. Ceiling, side walls and floor
  // run from its corners to the canvas edge, so these four numbers recur in each of them.
  s.rect(0, 0, kW, kH, "#d7dbe3");
  s.path(polygon({{0, 0}, {kW, 0}, {700, 620}, {380, 620}}), s.vertical("#eef0f4", "#d7dbe3"));
  for (int i = 0; i < 4; ++i) {
    double t = 0.15 + i * 0.2;
    // Half the width of the ceiling at this depth: 540 at the front and 160 at the back wall. The
    // lamps take half of the ceiling's width there, so they narrow as they recede. The first lies
    // at y 93 with a half of 483, the last at y 465 with 255, and their thickness shrinks from
    // about 16 to 7.5.
    double y = 0 + 620 * t, half = 540 - 380 * t;
    s.path(polygon({{540 - half * 0.5, y},
                    {540 + half * 0.5, y},
                    {540 + half * 0.46, y + 14 * (1 - t) + 4},
                    {540 - half * 0.46, y + 14 * (1 - t) + 4}}),
           "#ffffff");
    glowAt(s, 540, y + 10, half * 0.7, "#ffffff", 0.25);
  }
  // far end: window with sky
  s.rect(380, 620, 320, 420, "#e6e1d6");
  windowView(s, rng, 420, 650, 240, 230, View::Garden);
  windowFrame(s, 420, 650, 240, 230, "#f2f4f6", 2, 1, 10);
  s.rect(380, 960, 320, 80, "#c9cfd8");
  // side walls
  s.path(polygon({{0, 0}, {380, 620}, {380, 1040}, {0, 1600}}),
         s.linear({{0, "#c8d7e6"}, {1, "#e6edf3"}}, 0, 0, 1, 0));
  s.path(polygon({{kW, 0}, {700, 620}, {700, 1040}, {kW, 1600}}),
         s.linear({{0, "#e6edf3"}, {1, "#c8d7e6"}}, 0, 0, 1, 0));
  // The lower corners are those of the side wall, so the lockers stand on the edge of the floor.
  // The next call mirrors this quad, near end first again, with x counted from the right edge.
  lockers(s, {{0, 380}, {380, 820}, {380, 1040}, {0, 1600}}, 7, "#4fa3b8", "#5fb7c9");
  lockers(s, {{kW, 380}, {700, 820}, {700, 1040}, {kW, 1600}}, 7, "#f2b84e", "#f6c867");
  // notice board on the left wall, over the lockers
  s.path(polygon({{70, 150}, {250, 390}, {250, 560}, {70, 420}}), "#c99466", stroke("#8a5a3b", 8));
  s.path(polygon({{100, 220}, {160, 300}, {160, 380}, {100, 320}}), "#fff6ea");
  s.path(polygon({{180, 330}, {230, 395}, {230, 460}, {180, 410}}), "#f4a7b9");
  // floor
  s.path(polygon({{0, 1600}, {380, 1040}, {700, 1040}, {kW, 1600}, {kW, kH}, {0, kH}}),
         s.vertical("#c9c2d9", "#a79fbd"));
  for (int i = 0; i < 12; ++i) {
    double bx = -400 + i * 170;
    // Each line runs from the foot of the back wall to a point bx on the lower edge of the canvas.
    // At the back the distance from the middle is cut to 0.21, so bx -400 starts at about 343 and
    // the lines fan out towards the viewer.
    s.line(v.x + (bx - v.x) * 0.21, 1040, bx, kH, "#ffffff", 3, opacity(0.25));
  }
  // The gaps grow from 100 to 150, 210 and 290, which makes the floor look as if it comes closer.
  for (double y : {1100.0, 1200.0, 1350.0, 1560.0, 1850.0}) s.line(0, y, kW, y, "#ffffff", 3, opacity(0.22));
  s.path(polygon({{380, 1040}, {700, 1040}, {760, 1150}, {320, 1150}}), "#ffffff", opacity(0.12));
  vignette(s, 0.25, "#203040");
}

// A car seen from behind, parked nose in towards the school.
inline void parkedCar(Svg& s, double cx, double baseY, double w, const std::string& colour) {
  // The remaining sizes come from the width, so w alone scales the car. cx is its middle and baseY
  // the ground: at 190 wide and cx 260 it spans 165 to 355, and the roof lies about 118 above the
  // ground.
  double h = w * 0.62;
  shadow(s, cx, baseY, w * 0.6, w * 0.08, 0.3);
  // The wheels are drawn before the body, which ends 0.06 of the width above the ground. Only the
  // strip of wheel below that stays in sight.
  s.rect(cx - w * 0.46, baseY - w * 0.1, w * 0.16, w * 0.12, "#2a2638", 6);
  s.rect(cx + w * 0.3, baseY - w * 0.1, w * 0.16, w * 0.12, "#2a2638", 6);
  s.path(Path()
             .M(cx - w * 0.5, baseY - w * 0.06)
             .L(cx - w * 0.5, baseY - h * 0.55)
             .Q(cx - w * 0.48, baseY - h * 0.62, cx - w * 0.36, baseY - h * 0.64)
             .L(cx - w * 0.28, baseY - h)
             .L(cx + w * 0.28, baseY - h)
             .L(cx + w * 0.36, baseY - h * 0.64)
             .Q(cx + w * 0.48, baseY - h * 0.62, cx + w * 0.5, baseY - h * 0.55)
             .L(cx + w * 0.5, baseY - w * 0.06)
             .Z(),
         s.vertical(tint(colour, 0.1), shade(colour, 0.15)));
  s.path(polygon({{cx - w * 0.3, baseY - h * 0.66},
                  {cx - w * 0.24, baseY - h * 0.94},
                  {cx + w * 0.24, baseY - h * 0.94},
                  {cx + w * 0.3, baseY - h * 0.66}}),
         s.vertical("#cfe6f2", "#7fa9c4"));
  s.rect(cx - w * 0.46, baseY - h * 0.5, w * 0.14, h * 0.1, "#e8465e", 3);
  s.rect(cx + w * 0.32, baseY - h * 0.5, w * 0.14, h * 0.1, "#e8465e", 3);
  s.rect(cx - w * 0.14, baseY - h * 0.42, w * 0.28, h * 0.12, "#f3ede2", 2);
  s.rect(cx - w * 0.5, baseY - h * 0.24, w, h * 0.1, shade(colour, 0.3), 3);
}

inline void schoolfront(Svg& s, Rng& rng) {
  s.rect(0, 0, kW, 1000, s.linear({{0, "#86c8ec"}, {1, "#e9f5f8"}}));
  cloud(s, 200, 180, 80);
  cloud(s, 860, 250, 70);
  seagull(s, 700, 200, 20, "#5a5070");
  seagull(s, 300, 330, 16, "#5a5070");
  // the brick building with a clock gable, set back behind its car park
  s.rect(60, 340, 960, 630, s.vertical("#d9826a", "#c26b56"));
  for (double y = 360; y < 970; y += 30) s.line(60, y, 1020, y, "#b55e4a", 2, opacity(0.35));
  s.path(polygon({{360, 340}, {540, 150}, {720, 340}}), "#c26b56");
  s.path(polygon({{330, 350}, {540, 125}, {750, 350}, {720, 350}, {540, 165}, {360, 350}}), "#f3ede2");
  s.circle(540, 265, 56, "#fbf7ee", stroke("#3b3550", 8));
  s.line(540, 265, 540, 230, "#3b3550", 6);
  s.line(540, 265, 568, 275, "#3b3550", 5);
  s.rect(40, 320, 1000, 30, "#f3ede2", 4);
  // ivy up the right-hand corner and round the entrance
  for (auto [x, w, top] : {std::tuple{960.0, 60.0, 560.0}, {376.0, 34.0, 700.0}, {670.0, 34.0, 700.0}}) {
    // Twenty leaves for each strip, spread over its width and from its own top down to 960. The
    // first strip climbs higher, from 560, while the two beside the entrance begin at 700.
    for (int i = 0; i < 20; ++i)
      s.circle(x + rng.range(0, w), rng.range(top, 960), rng.range(12, 20), i % 2 ? "#4f8a62" : "#3f7d5c",
               opacity(0.9));
  }
  // rows of windows
  for (int row = 0; row < 2; ++row) {
    for (int c = 0; c < 6; ++c) {
      // The entrance takes the place of the two middle windows in the lower row. They would stand
      // at x 410 and 560, behind the doorway that spans 410 to 670.
      if (row == 1 && (c == 2 || c == 3)) continue;
      double x = 110 + c * 150, y = 400 + row * 230;
      s.rect(x, y, 100, 150, s.vertical("#bfe3f2", "#8fc3de"), 4, stroke("#f3ede2", 10));
      s.line(x + 50, y, x + 50, y + 150, "#f3ede2", 6);
      s.rect(x - 8, y + 150, 116, 12, "#f3ede2", 3);
    }
  }
  // entrance with steps
  s.rect(410, 640, 260, 330, "#f3ede2", 4);
  s.path(Path().M(440, 970).L(440, 760).A(100, 100, 0, 0, 1, 640, 760).L(640, 970).Z(), "#3f6f9e");
  s.line(540, 670, 540, 970, "#2f5f88", 6);
  s.circle(520, 860, 8, "#f2c14e");
  s.circle(560, 860, 8, "#f2c14e");
  // The second step is 24 wider on each side and lies 20 lower. Together they go from 970 to 1010,
  // where the pavement begins.
  for (int i = 0; i < 2; ++i)
    s.rect(390 - i * 24, 970 + i * 20, 300 + i * 48, 20, i % 2 ? "#d8d2c8" : "#e6e0d6");
  // flag pole
  s.rect(960, 90, 8, 250, "#9aa0aa");
  s.path(Path().M(968, 100).Q(1020, 90, 1060, 110).L(1060, 180).Q(1020, 160, 968, 170).Z(), "#ee8fa8");
  // hedge and pavement along the front
  for (double x = 0; x < kW; x += 46)
    if (x < 360 || x > 700)
      s.circle(x + 20, 966, 30, x / 46 == std::floor(x / 92) * 2 ? "#5d9f6e" : "#6bae7a");
  s.rect(0, 1010, kW, 40, s.vertical("#e6e0d6", "#cfc8bc"));
  // the car park: tarmac, painted bays and a crossing to the steps
  s.rect(0, 1050, kW, 870, s.vertical("#8f919c", "#6f7180"));
  for (int i = 0; i <= 12; ++i) {
    double x = -60 + i * 100;
    // Leaves out the lines at 440, 540 and 640, where the crossing leads to the steps. The other
    // lines spread by 1.7 from the middle on their way down: one at 340 on the far side ends at
    // 540 - 340 = 200.
    if (x > 380 && x < 700) continue;
    s.line(x, 1060, 540 + (x - 540) * 1.7, 1330, "#f3f1ea", 6, opacity(0.85));
  }
  s.line(0, 1330, 380, 1330, "#f3f1ea", 6, opacity(0.85));
  s.line(700, 1330, kW, 1330, "#f3f1ea", 6, opacity(0.85));
  for (int i = 0; i <= 8; ++i) s.line(-100 + i * 160, 1560, -300 + i * 210, 1920, "#f3f1ea", 7, opacity(0.7));
  s.line(0, 1560, kW, 1560, "#f3f1ea", 7, opacity(0.7));
  for (int k = 0; k < 6; ++k) s.rect(420 + k * 42, 1056, 24, 90, "#f3f1ea", 2, opacity(0.9));
  // The cars are drawn in order of their ground line, 1200, 1200, 1220 and 1240, so a nearer one
  // covers those further back.
  parkedCar(s, 260, 1200, 190, "#4f8fc0");
  parkedCar(s, 810, 1200, 190, "#f2c14e");
  parkedCar(s, 990, 1220, 200, "#e46f6f");
  parkedCar(s, 70, 1240, 210, "#9fd8c3");
  // the bus stop on the pavement, left, where the bus lets them off
  s.rect(20, 790, 180, 14, "#3f6f9e", 4);
  s.rect(26, 804, 8, 206, "#3b3550");
  s.rect(186, 804, 8, 206, "#3b3550");
  s.rect(34, 812, 152, 150, "#dff1f8", 0, opacity(0.45));
  s.rect(34, 812, 152, 150, "none", stroke("#3b3550", 3));
  s.rect(46, 830, 50, 70, "#fff6ea", 2, stroke("#3b3550", 2));
  for (int k = 0; k < 4; ++k) s.line(52, 844 + k * 14, 90, 844 + k * 14, "#6a6878", 3);
  s.rect(40, 950, 140, 14, "#b9845a", 4);
  s.rect(226, 780, 8, 240, "#5a5a6a");
  s.circle(230, 780, 36, "#e8465e");
  s.circle(230, 780, 26, "#fbf7ee");
  s.rect(212, 766, 36, 22, "#3f6f9e", 5);
  s.rect(216, 770, 12, 8, "#dff1f8");
  s.rect(232, 770, 12, 8, "#dff1f8");
  s.circle(220, 790, 4, "#3b3550");
  s.circle(240, 790, 4, "#3b3550");
  // the car park sign on the right
  s.rect(1024, 800, 8, 220, "#5a5a6a");
  s.rect(990, 740, 76, 76, "#3f6f9e", 8, stroke("#fbf7ee", 4));
  // The letter is a single open stroke: up the stem, round the bowl and back to the stem at 788.
  // No closing command is needed, as the stroke already ends on the stem.
  s.path(Path()
             .M(1014, 800)
             .L(1014, 756)
             .L(1034, 756)
             .Q(1052, 756, 1052, 772)
             .Q(1052, 788, 1034, 788)
             .L(1014, 788),
         "none", stroke("#fbf7ee", 8));
  vignette(s, 0.2, "#203040");
}

inline void schoolback(Svg& s, Rng& rng) {
  s.rect(0, 0, kW, 700, s.linear({{0, "#f2b48a"}, {0.6, "#f7d7b5"}, {1, "#f1e6d8"}}));
  cloud(s, 300, 200, 70, "#fff1e6", 0.8);
  // back wall of the school with a door and a pipe
  s.rect(0, 260, kW, 1000, s.vertical("#b97b68", "#9e6657"));
  for (double y = 280; y < 1260; y += 30) s.line(0, y, kW, y, "#8d5a4d", 2, opacity(0.35));
  for (double x = 0; x < kW; x += 120) s.rect(x, 260, 4, 1000, "#8d5a4d", 0, opacity(0.15));
  s.rect(0, 250, kW, 24, "#7f574c");
  s.rect(620, 620, 220, 640, "#6d7785", 4, stroke("#4c5361", 10));
  s.rect(650, 660, 160, 110, "#a9c9dc", 4);
  s.rect(620, 580, 220, 30, "#4c5361");
  glowAt(s, 730, 570, 160, "#fff1b8", 0.6);
  s.rect(700, 545, 60, 25, "#fff1b8", 6);
  s.rect(120, 260, 24, 1000, "#8e9aa6");
  // The bracket is wider than the pipe, 44 against 24, and is drawn after it so that it appears to
  // hold it to the wall.
  s.rect(110, 700, 44, 20, "#7a8590", 4);
  // window high up
  s.rect(250, 400, 240, 150, "#a9c9dc", 4, stroke("#e6e0d6", 10));
  s.line(370, 400, 370, 550, "#e6e0d6", 8);
  // ground and chain-link fence in front
  s.rect(0, 1250, kW, 670, s.vertical("#a59a8c", "#7d7468"));
  // bins
  auto bin = [&](double x, double w, const std::string& c) {
    shadow(s, x + w / 2, 1262, w * 0.6, 24, 0.35);
    s.path(polygon({{x, 1000}, {x + w, 1000}, {x + w - 15, 1260}, {x + 15, 1260}}),
           s.linear({{0, tint(c, 0.1)}, {1, shade(c, 0.2)}}, 0, 0, 1, 0));
    // The lid reaches 12 past the bin on both sides and 10 below its upper edge, so it hides the
    // join. The body above narrows by 15 on each side towards the ground.
    s.rect(x - 12, 970, w + 24, 40, shade(c, 0.15), 8);
    for (int i = 1; i < 4; ++i)
      s.line(x + w * i / 4, 1030, x + w * i / 4 - 3, 1240, shade(c, 0.3), 4, opacity(0.5));
  };
  bin(200, 260, "#4f8a62");
  bin(480, 120, "#4f7fa8");
  s.path(Path().M(470, 1262).Q(460, 1200, 520, 1210).Q(560, 1250, 540, 1262).Z(), "#d9d4cc");
  // weeds
  for (int i = 0; i < 20; ++i) {
    double x = rng.range(0, kW);
    // Each weed is two blades in one path: the second move returns to the root before the other
    // blade is drawn. The bins come earlier, so weeds may stand in front of them.
    s.path(Path().M(x, 1262).Q(x - 8, 1220, x - 16, 1200).M(x, 1262).Q(x + 4, 1215, x + 12, 1195), "none",
           stroke("#5d8f5a", 4));
  }
  // the fence
  for (double x = 0; x <= kW; x += 270) s.rect(x - 8, 1100, 16, 600, "#8e9aa6");
  s.rect(0, 1100, kW, 10, "#8e9aa6");
  // Each pass draws two crossing wires that go 590 across and 590 down, so both slant at 45
  // degrees. The loop starts 600 left of the canvas, because a wire that starts there has only
  // reached -10 at the bottom, and the corners would otherwise stay bare. The strip of ground
  // below begins at 1690 and covers the last 10 of the mesh.
  for (double x = -600; x < kW + 600; x += 34) {
    s.line(x, 1110, x + 590, 1700, "#b9c2cc", 2.5, opacity(0.6));
    s.line(x + 590, 1110, x, 1700, "#b9c2cc", 2.5, opacity(0.6));
  }
  s.rect(0, 1690, kW, 230, "#6f685e");
  vignette(s, 0.3, "#201820");
}

inline void schoolroom(Svg& s, Rng& rng) {
  wall(s, 0, 1200, "#f3e7cf", "#e5d2b0");
  wainscot(s, 900, 1200, "#b98d66");
  // green board with chalk work
  s.rect(220, 220, 640, 380, "#2f5a4a", 8, stroke("#a9764f", 16));
  s.path(Path().M(260, 300).Q(330, 240, 400, 300).Q(470, 360, 540, 300), "none",
         stroke("#f3efe4", 5, opacity(0.8)));
  // The writing starts at 600 and is at most 220 long, so it ends by 820, inside the board, which
  // reaches to 860.
  for (int i = 0; i < 4; ++i)
    s.line(600, 280 + i * 50, 600 + rng.range(120, 220), 280 + i * 50, "#f3efe4", 5, opacity(0.7));
  s.path(Path().M(270, 520).L(290, 400).L(310, 520).M(278, 470).L(302, 470), "none",
         stroke("#f3efe4", 5, opacity(0.8)));
  s.circle(380, 470, 40, "none", stroke("#f7d47c", 5, opacity(0.8)));
  s.line(330, 470, 430, 470, "#f7d47c", 4, opacity(0.7));
  s.rect(240, 600, 600, 18, "#a9764f", 4);
  s.rect(300, 590, 40, 10, "#ffffff", 3);
  s.rect(360, 592, 30, 8, "#f4a7b9", 3);
  // clock and map
  s.circle(960, 200, 56, "#ffffff", stroke("#3b3550", 8));
  s.line(960, 200, 960, 162, "#3b3550", 6);
  s.line(960, 200, 988, 214, "#3b3550", 5);
  s.rect(60, 200, 120, 170, "#cfe3f0", 4, stroke("#8a5a3b", 6));
  s.path(Path().M(80, 240).Q(110, 230, 120, 260).Q(140, 290, 110, 300).Q(85, 290, 80, 240).Z(), "#8cc98e");
  s.path(Path().M(130, 310).Q(160, 300, 165, 340).Q(140, 355, 130, 310).Z(), "#8cc98e");
  // windows on the right with sunlight
  window(s, rng, 890, 360, 170, 420, View::Garden, "#f2f4f6", 1, 3);
  s.path(polygon({{890, 780}, {1060, 780}, {800, 1200}, {500, 1200}}),
         s.linear({{0, "#fff5cc", 0.3}, {1, "#fff5cc", 0}}));
  woodFloor(s, 1200, "#c9a27a");
  // teacher's desk and rows of desks
  int deskNumber = 0;
  auto desk = [&](double x, double y, double w, double scale) {
    // The desk is drawn from back to front: shadow, chair, desk top, legs, then what lies on it.
    // The top hides the lower ends of the chair's supports. y is the height of the desk top, and
    // the feet stand 152 * scale below it.
    shadow(s, x + w / 2, y + 150 * scale, w * 0.6, 18 * scale, 0.25);
    // the chair behind the desk shows its back above the top
    s.rect(x + w * 0.3, y - 70 * scale, w * 0.4, 60 * scale, "#4f8fc0", 10 * scale);
    s.rect(x + w * 0.34, y - 62 * scale, w * 0.32, 12 * scale, "#ffffff", 6 * scale, opacity(0.25));
    s.rect(x + w * 0.35, y - 12 * scale, 8 * scale, 20 * scale, "#6d7785");
    s.rect(x + w * 0.65 - 8 * scale, y - 12 * scale, 8 * scale, 20 * scale, "#6d7785");
    s.rect(x, y, w, 22 * scale, s.vertical("#d8a474", "#b9845a"), 4);
    s.rect(x + 8 * scale, y + 22 * scale, 12 * scale, 130 * scale, "#6d7785");
    s.rect(x + w - 20 * scale, y + 22 * scale, 12 * scale, 130 * scale, "#6d7785");
    s.rect(x + 20 * scale, y + 22 * scale, w - 40 * scale, 30 * scale, "#8a6a52", 3);
    // The counter lives outside the lambda and goes up with each desk, so books and paper
    // alternate across both rows. Book colours use k and k + 3 modulo 10, which needs at least ten
    // entries in bookColours; six desks give k 0 to 5.
    int k = deskNumber++;
    if (k % 2 == 0) {
      s.rect(x + w * 0.15, y - 14 * scale, w * 0.28, 14 * scale, bookColours()[static_cast<size_t>(k % 10)],
             2);
      s.rect(x + w * 0.18, y - 24 * scale, w * 0.22, 10 * scale,
             bookColours()[static_cast<size_t>((k + 3) % 10)], 2);
    } else {
      s.rect(x + w * 0.55, y - 6 * scale, w * 0.3, 6 * scale, "#fffaf0", 1);
      s.line(x + w * 0.5, y - 8 * scale, x + w * 0.62, y - 14 * scale, "#e9c46a", 4 * scale);
    }
  };
  s.rect(260, 980, 560, 200, s.vertical("#a06c46", "#7a4e32"), 6);
  s.rect(240, 960, 600, 30, "#b9845a", 6);
  s.rect(300, 930, 90, 30, "#e46f6f", 4);
  s.path(Path().M(700, 960).L(720, 900).L(760, 900).L(780, 960).Z(), "#9fd8c3");
  s.circle(330, 900, 26, "#e8465e");
  s.rect(326, 866, 6, 14, "#6bae7a");
  for (int row = 0; row < 2; ++row) {
    // The back row comes first, so the nearer and larger one covers it. At scale 1 the desks are
    // 240 wide and start at 120, 420 and 720. At 1.35 they are 324 wide and start at -27, 378 and
    // 783, so the outer two run 27 past the canvas on either side.
    double y = 1300 + row * 250, scale = 1 + row * 0.35;
    for (int c = 0; c < 3; ++c) {
      double w = 240 * scale;
      double x = 540 + (c - 1) * (w + 60 * scale) - w / 2;
      desk(x, y, w, scale);
    }
  }
  vignette(s, 0.25);
}

inline void shopFront(Svg& s, double x, double w, double top, double baseY, const std::string& wallColour,
                      const std::string& awning, int kind) {
  // The wall grows from top to baseY, but the shop level is measured up from baseY and the upper
  // windows down from top. The two need room between them: with top 660 and baseY 1230 the flower
  // boxes end at 850 and the awning starts at 890.
  s.rect(x, top, w, baseY - top, s.vertical(tint(wallColour, 0.05), shade(wallColour, 0.05)));
  s.path(polygon({{x - 10, top}, {x + w / 2, top - w * 0.32}, {x + w + 10, top}}), shade(wallColour, 0.25));
  // upstairs windows with flower boxes
  for (int i = 0; i < 2; ++i) {
    // The two windows start at 0.18 and 0.62 of the width and are 0.2 wide, which leaves 0.18 free
    // on both sides of the house.
    double wx = x + w * (0.18 + i * 0.44);
    s.rect(wx, top + 50, w * 0.2, 120, "#bfe3f2", 4, stroke("#ffffff", 8));
    s.rect(wx - 8, top + 170, w * 0.2 + 16, 20, "#8a5a3b", 4);
    for (int k = 0; k < 4; ++k) s.circle(wx + 6 + k * w * 0.05, top + 166, 9, k % 2 ? "#e8465e" : "#f7d47c");
  }
  // awning with scallops
  double ay = baseY - 300;
  s.rect(x - 6, ay - 40, w + 12, 60, awning);
  int stripes = 6;
  for (int i = 0; i < stripes; ++i) {
    // The awning is 12 wider than the house and is cut into six equal stripes; a width of 360
    // gives stripes of 62. Even stripes are white with a cream scallop, odd ones show the awning's
    // own colour.
    double sx = x - 6 + (w + 12) * i / stripes, sw = (w + 12) / stripes;
    if (i % 2 == 0) s.rect(sx, ay - 40, sw, 60, "#ffffff", 0, opacity(0.8));
    s.path(Path().M(sx, ay + 20).Q(sx + sw / 2, ay + 55, sx + sw, ay + 20).Z(), i % 2 ? awning : "#fdf6f0");
  }
  // shop window and door
  s.rect(x + 20, ay + 70, w * 0.55, 200, s.vertical("#d8eef6", "#a9d2e4"), 4, stroke("#ffffff", 8));
  // Kind 0 shows round goods and kind 1 books; other values fall through to the plants.
  if (kind == 0) {
    for (int k = 0; k < 3; ++k) s.circle(x + 60 + k * 45, ay + 230, 18, k % 2 ? "#e9a77b" : "#f6c7d2");
  } else if (kind == 1) {
    for (int k = 0; k < 3; ++k)
      s.rect(x + 45 + k * 45, ay + 150, 30, 110, bookColours()[static_cast<size_t>(k * 2)], 3);
  } else {
    for (int k = 0; k < 3; ++k) plant(s, x + 65 + k * 50, ay + 265, 40, "#e9a77b");
  }
  s.rect(x + w * 0.65, ay + 60, w * 0.28, 240, shade(awning, 0.2), 4);
  s.circle(x + w * 0.88, ay + 190, 6, "#f2c14e");
}

inline void street(Svg& s, Rng& rng) {
  s.rect(0, 0, kW, 1000, s.linear({{0, "#7fc5ee"}, {1, "#e6f5f8"}}));
  cloud(s, 250, 150, 80);
  cloud(s, 800, 240, 60);
  for (int i = 0; i < 4; ++i) seagull(s, rng.range(400, 1000), rng.range(100, 400), rng.range(14, 26));
  // the sea glimpsed down the street
  seaBand(s, rng, 340, 700, 400, 140, "#5fb0d3", "#3b86b3");
  lighthouse(s, 680, 712, 150, false);
  // shop fronts both sides
  shopFront(s, -20, 360, 300, 1230, "#f6d6b8", "#e46f6f", 0);
  shopFront(s, 740, 360, 340, 1230, "#cfe3f0", "#4f8fc0", 1);
  // The two inner houses have lower tops, so they look further away. They end at 500 and start
  // again at 580, which leaves a gap in the middle of the street for the sea.
  shopFront(s, 360, 140, 660, 1230, "#f7e6a9", "#6bae7a", 2);
  shopFront(s, 580, 160, 640, 1230, "#f3c6d3", "#b9a6e0", 0);
  bunting(s, {0, 300}, {1080, 330}, 80, 16, {"#e46f6f", "#f7d47c", "#7fb7d6", "#9fd8c3", "#f4a7b9"});
  // cobbled street running downhill
  s.rect(0, 1230, kW, 690, s.vertical("#d6cbbd", "#b8ab9a"));
  for (int row = 0; row < 14; ++row) {
    // Rows lie further apart and stones grow towards the viewer. Row 0 is at 1240 with h 10, row
    // 11 at about 1832 with h 48.5. Stones are 2.2 * h apart, and odd rows shift by h, close to
    // half of that, so the joints do not line up.
    double y = 1240 + row * row * 3.8 + row * 12;
    double h = 10 + row * 3.5;
    for (double x = (row % 2) * h; x < kW; x += h * 2.2) {
      s.ellipse(x, y, h * 0.95, h * 0.42, "#c9bcab", stroke("#a99a88", 2, opacity(0.6)));
    }
  }
  s.rect(0, 1230, kW, 14, "#9e9080");
  streetLamp(s, 120, 1400, 620, false);
  streetLamp(s, 960, 1420, 620, false);
  // a bench and flower pots
  plant(s, 330, 1300, 70, "#c9735d");
  plant(s, 760, 1300, 70, "#c9735d");
  vignette(s, 0.2, "#203040");
}

inline void behindhouse(Svg& s, Rng& rng) {
  s.rect(0, 0, kW, 1000, s.linear({{0, "#0e1233"}, {0.6, "#1f2a5c"}, {1, "#33407a"}}));
  stars(s, rng, 0, 0, kW, 800, 120);
  moon(s, 860, 470, 70);
  cloud(s, 250, 470, 60, "#5a6aa8", 0.5);
  // the far shore across the water, the old lighthouse black against the stars
  s.path(Path().M(380, 905).Q(500, 866, 620, 880).Q(680, 890, 740, 905).Z(), "#161c40");
  lighthouse(s, 560, 882, 260, false, 0, 0.82);
  s.rect(0, 900, kW, 150, s.vertical("#2a3670", "#141a40"));
  for (int i = 0; i < 10; ++i) {
    // The moon's reflection, centred on its x of 860. Each line is 12 longer and 0.03 fainter than
    // the one above: the first is 40 long at 0.35, the tenth 148 long at 0.08. More lines would
    // soon bring the opacity below zero.
    double y = 910 + i * 13;
    s.line(860 - 20 - i * 6, y, 860 + 20 + i * 6, y, "#fdf3c8", 2.5, opacity(0.35 - i * 0.03));
  }
  seaBand(s, rng, 0, 900, kW, 150, "#2a3670", "#141a40", "#c9d3ff", 0.4);
  // reeds all the way down to the dark water
  for (int band = 0; band < 3; ++band) {
    // Three bands of reeds from back to front, at 1090, 1150 and 1210. Each is lighter in colour,
    // taller by a further 0.4 and drawn with a thicker stroke, so the later ones look nearer.
    double base = 1090 + band * 60;
    const char* colours[] = {"#1e2a48", "#223352", "#283c5a"};
    for (int i = 0; i < 70; ++i) {
      double x = rng.range(-20, kW + 20), h = rng.range(50, 120) * (1 + band * 0.4);
      double lean = rng.range(-30, 30);
      s.path(Path().M(x, base).Q(x + lean * 0.3, base - h * 0.6, x + lean, base - h), "none",
             stroke(colours[band], 3 + band * 1.5));
      // Every sixth stem gets a seed head, twelve in each band, placed at 0.9 of the height near
      // the leaning tip.
      if (i % 6 == 0) s.ellipse(x + lean, base - h * 0.9, 5 + band * 2, 16 + band * 5, "#2a2838");
    }
  }
  // Grandpa's shed on the right, the house's lit kitchen window at the left edge
  s.rect(890, 900, 200, 280, "#262d58");
  s.path(polygon({{870, 910}, {990, 830}, {1100, 910}}), "#1c2250");
  s.rect(920, 990, 80, 190, "#1c2250", 4);
  s.circle(985, 1090, 5, "#8a86a8");
  s.rect(0, 560, 200, 640, "#2a3160");
  s.path(polygon({{-40, 570}, {120, 440}, {240, 570}}), "#1f2550");
  s.rect(60, 700, 100, 140, s.vertical("#ffd98a", "#f2a65a"), 4, stroke("#1f2550", 8));
  s.line(110, 700, 110, 840, "#1f2550", 6);
  glowAt(s, 110, 770, 220, "#ffcf7a", 0.3);
  // the broken fence where the garden ends
  for (double x = 0; x < kW; x += 48) {
    int k = static_cast<int>(x / 48);
    // Boards 9 and 10 leave the hole from 432 to 528, which matches the break in the upper rail
    // between 420 and 530. Board 15 is missing on its own, and there the rails run on.
    if (k == 9 || k == 10 || k == 15) continue;
    // The boards next to a hole lean clearly, by -14 and 11 degrees, the rest by up to 3 at
    // random. They turn about their foot at row 1290, so the lower ends stay in line, and the lawn
    // drawn from 1280 covers them.
    double tilt = (k == 8 || k == 16) ? (k == 8 ? -14 : 11) : rng.range(-3, 3);
    s.path(polygon({{x + 6, 1290}, {x + 6, 1160}, {x + 20, 1140}, {x + 34, 1160}, {x + 34, 1290}}), "#3e4a82",
           "transform=\"rotate(" + num(tilt) + " " + num(x + 20) + " 1290)\"");
  }
  s.rect(0, 1190, 420, 14, "#34407a");
  s.rect(530, 1196, 550, 14, "#34407a");
  s.rect(0, 1250, kW, 12, "#34407a");
  s.path(polygon({{420, 1190}, {470, 1230}, {462, 1240}, {414, 1204}}), "#34407a");
  // lawn in moonlight, the path through the reeds
  s.rect(0, 1280, kW, 640, s.vertical("#2e4a5e", "#1a2a3a"));
  s.ellipse(560, 1330, 380, 50, "#a9c4ff", opacity(0.08));
  for (int i = 0; i < 40; ++i) {
    double x = rng.range(0, kW), y = rng.range(1300, 1900);
    s.path(Path().M(x, y).L(x - 6, y - 22).M(x, y).L(x + 5, y - 18), "none", stroke("#3e6278", 3));
  }
  for (int i = 0; i < 12; ++i) glowAt(s, rng.range(0, kW), rng.range(950, 1300), 14, "#e8ff9a", 0.8);
  vignette(s, 0.45, "#03050f");
}

inline void lakesunset(Svg& s, Rng& rng) {
  s.rect(0, 0, kW, 900, s.linear({{0, "#4a3a7a"}, {0.35, "#b5527a"}, {0.65, "#e9805a"}, {1, "#f7c07a"}}));
  glowAt(s, 620, 860, 520, "#ffd08a", 0.7);
  // the sun halfway down behind the hills
  s.circle(620, 880, 110, s.vertical("#fff0b0", "#ffb36a"));
  for (int i = 0; i < 5; ++i) {
    // Five streaks of cloud, 110 apart from 200 to 640. Only their start and length are random, so
    // they stay clear of each other and above the sun.
    double y = 200 + i * 110;
    s.rect(rng.range(-100, 500), y, rng.range(300, 600), 14, "#ffcf9a", 18, opacity(0.35));
  }
  // hills behind the lake, the lighthouse on the far point to the left
  s.path(Path()
             .M(0, 860)
             .Q(200, 700, 420, 840)
             .Q(620, 760, 800, 830)
             .Q(960, 760, 1080, 820)
             .L(1080, 900)
             .L(0, 900)
             .Z(),
         "#5a3a6a");
  // The nearer ridge covers the foot of the hills behind it, and both hide the lower half of the
  // sun, which is centred at 880. The lake is drawn from 905 and trims their lower edge.
  s.path(Path().M(0, 900).Q(300, 800, 560, 890).Q(820, 820, 1080, 880).L(1080, 910).L(0, 910).Z(), "#42305a");
  s.path(Path().M(380, 900).L(440, 882).Q(500, 874, 580, 900).L(580, 912).L(380, 912).Z(), "#3c2a52");
  for (int i = 0; i < 16; ++i) {
    double x = rng.range(0, kW);
    // Keeps the trees 70 away on both sides of the lighthouse at x 480. A skipped tree draws no
    // height from the generator.
    if (std::fabs(x - 480) > 70) pine(s, x, 905, 36, rng.range(60, 110), "#33264a");
  }
  // the new light sweeping the water from the far shore
  Pt lamp{480, 668};
  // This beam comes before the lighthouse, so the tower covers its start. The second one waits
  // until the lake is drawn, because it falls on the water. Both start at lamp, which lies just
  // under the top of the tower, 890 - 235 = 655, so tower and lamp have to move together.
  beam(s, lamp, {1120, 560}, {1120, 640}, 0.25);
  glowAt(s, lamp.x, lamp.y, 90, "#fff3b8", 0.8);
  lighthouse(s, 480, 890, 235, true, 0, 0.25);
  // the lake: copper water, a sun road, ripples
  s.rect(0, 905, kW, 1015, s.linear({{0, "#e9905a"}, {0.3, "#b5607a"}, {1, "#3a3068"}}));
  for (int i = 0; i < 28; ++i) {
    double t = i / 28.0;
    // The square crowds the streaks near the horizon: the second lies only 1 below the first, the
    // last about 744 below it. They widen with t and fade from 0.5 to about 0.16, all centred on
    // the sun at x 620.
    double y = 915 + t * t * 800;
    double half = 60 + t * 240 + rng.range(-20, 20);
    s.rect(620 - half * 0.9, y, half * 1.8, 5 + t * 10, "#ffd9a0", 4, opacity(0.5 - t * 0.35));
  }
  for (int i = 0; i < 40; ++i) {
    double y = rng.range(930, 1800), x = rng.range(0, kW);
    // Ripples nearer the viewer are longer: about 34 at row 930 and 138 at row 1800.
    double len = 30 + (y - 900) * 0.12;
    s.line(x - len / 2, y, x + len / 2, y, "#ffe6c0", 2.5, opacity(0.25));
  }
  // where the beam lies on the water
  beam(s, lamp, {-40, 960}, {-40, 1160}, 0.5);
  s.path(polygon({{480, 912}, {-40, 1010}, {-40, 1120}}),
         s.linear({{0, "#fff6d0", 0.45}, {1, "#fff6d0", 0.06}}, 0, 0, 1, 0));
  for (int i = 0; i < 9; ++i) {
    // Nine glints along the middle of the lit strip. At t 1 they would reach x -40 and y 1065,
    // halfway between the strip's two outer corners at 1010 and 1120; they stop at 0.9.
    double t = (i + 1) / 10.0, y = 915 + t * 150, x = 480 - t * 520;
    s.line(x - 20, y + 3, x + 40 + t * 60, y, "#fffbe6", 3, opacity(0.5 - t * 0.25));
  }
  // jetty and reeds in silhouette
  s.path(polygon({{0, 1100}, {440, 1000}, {456, 1012}, {0, 1150}}), "#3a2440");
  // The posts follow the upper edge of the jetty, which drops 100 over 440, about 0.23 for each
  // unit to the left. The one at x 40 therefore starts at 1092.
  for (double x = 40; x < 440; x += 80) s.rect(x, 1000 + (440 - x) * 0.23, 12, 110, "#2f1f38");
  for (int i = 0; i < 22; ++i) {
    double x = 880 + rng.range(0, 200), h = rng.range(140, 260);
    // The reeds are rooted at 1190. The shore is drawn afterwards and begins higher than that on
    // this side, so it hides their feet.
    s.path(Path().M(x, 1190).Q(x + rng.range(-20, 20), 1190 - h * 0.6, x + rng.range(-30, 30), 1190 - h),
           "none", stroke("#2f1f38", 5));
    if (i % 4 == 0) s.ellipse(x, 1190 - h * 0.85, 7, 22, "#3a2440");
  }
  // the pebble shore in front, flat stones for skimming
  s.path(Path().M(0, 1200).Q(420, 1130, 760, 1140).Q(960, 1150, 1080, 1170).L(1080, kH).L(0, kH).Z(),
         s.vertical("#4a3048", "#2a1a32"));
  s.path(Path().M(0, 1200).Q(420, 1130, 760, 1140).Q(960, 1150, 1080, 1170), "none",
         stroke("#ffd9a0", 4, opacity(0.45)));
  const char* pebbles[] = {"#5e4058", "#6a4a62", "#553a50", "#76566e", "#4a3048"};
  for (int i = 0; i < 45; ++i) {
    double x = rng.range(0, kW), y = rng.range(1150, 1900);
    // Drops stones that would lie in the water. The limit slants roughly like the shore: 1215 at
    // the left edge and 1165 at x 1000. Dropped stones are not replaced, so there may be fewer
    // than 45.
    if (y < 1215 - x * 0.05) continue;
    double r = rng.range(8, 22);
    s.ellipse(x, y, r * 1.4, r * 0.6, pebbles[i % 5]);
    s.ellipse(x - r * 0.3, y - r * 0.2, r * 0.6, r * 0.2, "#ffd9a0", opacity(0.18));
  }
  for (int i = 0; i < 3; ++i) seagull(s, 700 + i * 90, 470 + i * 30, 20, "#3a2440");
  vignette(s, 0.3, "#1a0820");
}

inline void woods(Svg& s, Rng& rng) {
  s.rect(0, 0, kW, kH, s.linear({{0, "#0c1430"}, {0.5, "#16264a"}, {1, "#0a1422"}}));
  stars(s, rng, 0, 0, kW, 400, 40, 0.7);
  moon(s, 300, 200, 55);
  // far pines, lighter and bluer, with the ranger hut's small window somewhere down the slope
  const char* layers[] = {"#25385e", "#1c2d4e", "#15233e", "#0e182d"};
  for (int layer = 0; layer < 2; ++layer) {
    // Nine trees in the far layer and eight in the nearer one. Each has its own slot, with a
    // random place between 0.1 and 0.9 of it: with nine slots of 120, the first tree stands
    // between 12 and 108. That avoids both bare stretches and rows that look planted.
    int count = 9 - layer;
    double base = 900 + layer * 180;
    for (int i = 0; i < count; ++i) {
      double x = (i + rng.range(0.1, 0.9)) * kW / count;
      double h = 500 + layer * 220 + rng.range(-80, 80);
      pine(s, x, base + rng.range(-30, 30), h * 0.42, h, layers[layer]);
    }
  }
  glowAt(s, 190, 1010, 40, "#ffd98a", 0.7);
  s.rect(182, 1000, 16, 14, "#ffd98a", 2);
  // A thin veil over the far trees sets them back. It has to precede the water, boathouse and near
  // pines, which stay dark.
  s.rect(0, 800, kW, 500, "#9fb3d8", 0, opacity(0.08));
  // the water below the pines, the moon on it
  s.rect(0, 1120, kW, 300, s.vertical("#1e3058", "#0e1a34"));
  seaBand(s, rng, 0, 1120, kW, 300, "#2a4070", "#101c38", "#9fb3d8", 0.6);
  for (int i = 0; i < 12; ++i) {
    // The moon's path on the water, centred on its x of 300. The lines widen by 10 each and fade
    // from 0.32 to 0.10. They follow seaBand so that its waves do not cover them.
    double y = 1135 + i * 22;
    s.line(300 - 30 - i * 5, y, 300 + 30 + i * 5, y, "#fdf3c8", 2.5, opacity(0.32 - i * 0.02));
  }
  // the old boathouse on its stilts at the water's edge
  double bx = 420, by = 1180;
  // The boathouse and its jetty and boat are measured from bx and by, so these two move the whole
  // group. The stilts come first, and the wall reaches 10 below by, which hides their tops. The
  // last stilt ends at bx + 220, flush with the wall.
  for (int i = 0; i < 4; ++i) s.rect(bx + 10 + i * 66, by, 12, 90, "#1a1e30");
  s.rect(bx, by - 170, 220, 180, "#34384e");
  for (int i = 0; i < 7; ++i) s.line(bx, by - 150 + i * 24, bx + 220, by - 150 + i * 24, "#282a3c", 3);
  s.path(polygon({{bx - 25, by - 165}, {bx + 110, by - 260}, {bx + 245, by - 165}}), "#22243a");
  s.path(polygon({{bx - 25, by - 165}, {bx + 110, by - 260}, {bx + 120, by - 252}, {bx - 10, by - 162}}),
         "#9fb3d8", opacity(0.25));
  s.rect(bx + 60, by - 110, 100, 120, "#120e1a");
  s.path(polygon({{bx + 60, by - 110}, {bx + 110, by - 136}, {bx + 160, by - 110}}), "#120e1a");
  s.rect(bx + 180, by - 130, 30, 30, "#1e2a40", 2, stroke("#282a3c", 4));
  // a plank jetty and the rowboat tied to it
  s.path(polygon({{bx - 160, by + 10}, {bx + 20, by + 10}, {bx + 20, by + 26}, {bx - 190, by + 26}}),
         "#34384e");
  s.path(Path()
             .M(bx - 150, by + 50)
             .L(bx - 20, by + 50)
             .Q(bx - 30, by + 80, bx - 70, by + 82)
             .L(bx - 120, by + 82)
             .Q(bx - 150, by + 72, bx - 150, by + 50)
             .Z(),
         "#3e3a48");
  s.line(bx - 20, by + 52, bx + 10, by + 24, "#8a7a6a", 2);
  s.ellipse(bx + 150, by + 100, 200, 12, "#9fb3d8", opacity(0.1));
  // near pines standing at both edges, the path between them kept clear
  for (int i = 0; i < 5; ++i) {
    // Trees alternate between left and right, within -60 to 160 and 990 to 1140, so the middle
    // stays open. Each one stands 60 lower and is about 160 taller than the one before, which
    // brings it nearer. They use the two darkest entries of layers.
    double side = i % 2 ? 1 : -1;
    double x = side < 0 ? rng.range(-60, 160) : rng.range(990, 1140);
    double h = 900 + i * 160 + rng.range(-60, 60);
    pine(s, x, 1300 + i * 60, h * 0.42, h, layers[2 + i % 2]);
  }
  // mist
  s.rect(0, 980, kW, 200, s.linear({{0, "#9fb3d8", 0}, {0.5, "#9fb3d8", 0.14}, {1, "#9fb3d8", 0}}));
  // flashlight beams, one finding the boathouse door
  s.path(polygon({{120, 1560}, {170, 1590}, {560, 1140}, {500, 1090}}),
         s.linear({{0, "#fff6cc", 0.4}, {1, "#fff6cc", 0.05}}, 0, 1, 1, 0));
  // Both flashlight beams begin below row 1500. The forest floor is drawn next from 1400 down, so
  // it hides their lower ends and the light seems to rise from behind it.
  s.path(polygon({{960, 1560}, {1010, 1530}, {820, 760}, {700, 800}}),
         s.linear({{0, "#fff6cc", 0.35}, {1, "#fff6cc", 0}}, 1, 1, 0, 0));
  // forest floor: ferns and roots
  s.rect(0, 1400, kW, 520, s.vertical("#0e1a22", "#060c12"));
  s.path(Path().M(0, 1420).Q(540, 1380, 1080, 1420).L(1080, 1440).L(0, 1440).Z(), "#0e1a22");
  for (int i = 0; i < 18; ++i) {
    double x = rng.range(0, kW), y = rng.range(1450, 1800);
    // Five fronds from one root. The middle tip stands 70 above it, the next two 50 and the outer
    // two 30, each 45 further to the side, which makes an arch.
    for (int k = -2; k <= 2; ++k) {
      s.path(Path().M(x, y).Q(x + k * 20, y - 60, x + k * 45, y - 70 + std::abs(k) * 20), "none",
             stroke("#1f3a3a", 5));
    }
  }
  for (int i = 0; i < 14; ++i) glowAt(s, rng.range(0, kW), rng.range(900, 1400), 12, "#d8ff9a", 0.8);
  vignette(s, 0.5, "#000208");
}

inline void policestation(Svg& s, Rng& rng) {
  wall(s, 0, 1220, "#cfdcd6", "#b6c7c0");
  s.rect(0, 820, kW, 400, s.vertical("#8fa9a4", "#7d9893"));
  s.rect(0, 812, kW, 16, "#6d8680");
  // fluorescent lights
  for (double x : {250.0, 830.0}) {
    s.rect(x - 150, 40, 300, 28, "#f8fbff", 6, stroke("#c9d3dc", 4));
    glowAt(s, x, 70, 300, "#f0fbff", 0.35);
  }
  // reception window and counter
  s.rect(560, 250, 460, 420, "#e2e8e6", 6, stroke("#9aaba6", 10));
  // through the glass: the back office after hours, night in its window
  s.rect(590, 280, 400, 250, s.vertical("#6f8a90", "#8aa2a4"), 4);
  s.rect(830, 300, 130, 110, s.vertical("#141a40", "#2a3466"), 3, stroke("#4f6468", 6));
  stars(s, rng, 836, 306, 118, 60, 8, 0.8);
  s.circle(930, 330, 12, "#fdf3c8", opacity(0.9));
  s.rect(620, 440, 160, 90, "#4f6470", 4);
  glowAt(s, 660, 430, 70, "#ffe6a8", 0.6);
  s.path(Path().M(640, 440).L(650, 405).L(680, 405).L(690, 440).Z(), "#3f8a5f");
  // The slanted streak of reflection is laid over the finished back office, so everything behind
  // the glass lies under it. The counter follows and stays clear.
  s.path(polygon({{620, 530}, {720, 280}, {770, 280}, {670, 530}}), "#ffffff", opacity(0.18));
  s.rect(560, 560, 460, 260, "#7a8f9a", 4);
  s.rect(540, 540, 500, 30, "#5f7480", 4);
  s.rect(860, 500, 60, 40, "#e9c46a", 4);
  // the badge sign
  s.circle(790, 170, 56, "#27305e");
  // The star alternates outer and inner points, ten in all, starting at the top. It is symmetrical
  // about x 790, the centre of the disc under it.
  s.path(polygon({{790, 130},
                  {802, 160},
                  {834, 162},
                  {808, 182},
                  {818, 212},
                  {790, 194},
                  {762, 212},
                  {772, 182},
                  {746, 162},
                  {778, 160}}),
         "#f2c14e");
  // notice board with papers
  s.rect(80, 280, 380, 300, "#c99466", 6, stroke("#8a5a3b", 10));
  for (int i = 0; i < 5; ++i) {
    // Five sheets, three in the first row and two in the second: i % 3 gives x 100, 215 or 330 and
    // i / 3 gives y 300 or 440. Only the paper is tilted, by up to 5 degrees about its middle; the
    // lines of writing and the pin are drawn level.
    double x = 100 + (i % 3) * 115, y = 300 + (i / 3) * 140;
    s.rect(x, y, 95, 120, i == 2 ? "#f7d47c" : "#fbfaf4", 0,
           "transform=\"rotate(" + num(rng.range(-5, 5)) + " " + num(x + 47) + " " + num(y + 60) + ")\"");
    for (int k = 0; k < 4; ++k) s.line(x + 12, y + 30 + k * 20, x + 80, y + 30 + k * 20, "#9aaba6", 3);
    s.circle(x + 47, y + 8, 6, "#e8465e");
  }
  // wall clock
  s.circle(510, 440, 46, "#ffffff", stroke("#3b3550", 7));
  s.line(510, 440, 510, 405, "#3b3550", 4);
  s.line(510, 440, 532, 427, "#3b3550", 6);
  // The door comes after the reception window and the counter, so it covers their left end between
  // 560 and 630.
  s.rect(450, 560, 180, 660, "#5f7480", 4);
  s.rect(468, 580, 144, 420, s.vertical("#141a40", "#2e3a6a"), 3);
  stars(s, rng, 474, 586, 132, 170, 10, 0.8);
  glowAt(s, 580, 720, 60, "#ffd98a", 0.6);
  s.rect(576, 720, 8, 280, "#1a1a30");
  s.path(polygon({{468, 1000}, {468, 950}, {530, 920}, {612, 940}, {612, 1000}}), "#1a2040");
  s.rect(588, 1060, 30, 12, "#aab2bd", 4);
  tileFloor(s, 1220, "#d3d7cf", "#b9bdb4");
  // vending machine, lit
  shadow(s, 160, 1230, 140, 24, 0.3);
  glowAt(s, 160, 900, 300, "#bfe8ff", 0.3);
  s.rect(40, 600, 240, 620, "#c9474f", 12);
  s.rect(62, 630, 196, 380, "#e8f6fb", 6);
  for (int row = 0; row < 4; ++row) {
    for (int c = 0; c < 4; ++c) {
      const char* colours[] = {"#f7d47c", "#4f8fc0", "#6bae7a", "#e46f6f"};
      // Adding row and column makes the colours run in diagonals, so a drink differs from those
      // beside, above and below it. The four columns end at 246, inside the lit panel, which ends
      // at 258.
      s.rect(74 + c * 46, 650 + row * 90, 34, 60, colours[(row + c) % 4], 6);
    }
    s.rect(66, 712 + row * 90, 188, 6, "#aab2bd");
  }
  s.rect(90, 1060, 140, 60, "#2d2440", 6);
  s.rect(236, 1030, 26, 60, "#2d2440", 4);
  // bench of joined seats
  shadow(s, 640, 1390, 360, 30, 0.3);
  // Four seats of 130 with gaps of 20 span 340 to 920. The bar under them, from 330 to 950, joins
  // them and carries the legs.
  for (int i = 0; i < 4; ++i) {
    double x = 340 + i * 150;
    s.rect(x, 1150, 130, 130, "#4f7fa8", 20);
    s.rect(x, 1270, 130, 50, "#3f6f9e", 14);
  }
  s.rect(330, 1320, 620, 16, "#6d7785");
  s.rect(370, 1336, 16, 60, "#6d7785");
  s.rect(900, 1336, 16, 60, "#6d7785");
  plant(s, 1010, 1220, 100, "#e2e8e6", "#4f8a62");
  vignette(s, 0.3, "#102020");
}

inline void ihome(Svg& s, Rng& rng) {
  wall(s, 0, 1250, "#e8c9a0", "#d8b084");
  for (double x = 0; x < kW; x += 80) s.rect(x, 0, 30, 1250, "#f4dcb8", 0, opacity(0.45));
  // beams
  s.rect(0, 0, kW, 60, "#7a4e32");
  // The posts are slightly transparent and come before the furniture, so the wallpaper shows
  // through them and the chairs, door and clock stand in front.
  for (double x : {160.0, 920.0}) s.rect(x, 0, 40, 1250, "#8a5a3b", 0, opacity(0.85));
  // window at dusk with the sea
  window(s, rng, 700, 420, 160, 190, View::SeaDusk, "#f6f0e6", 1, 1);
  // the kitchen door, and the row of brass hooks beside it Grandpa calls the harbour
  s.rect(985, 420, 130, 830, s.vertical("#5f8aa0", "#4f7a90"), 6);
  s.rect(1005, 450, 90, 240, "#ffe6b0", 4, opacity(0.75));
  s.line(1050, 450, 1050, 690, "#4f7a90", 8);
  s.rect(1005, 760, 90, 420, "none", stroke("#3f6a80", 6));
  s.circle(1005, 880, 10, "#d9b44a");
  s.rect(865, 640, 110, 18, "#7a4e32", 4);
  for (int i = 0; i < 4; ++i) {
    double x = 877 + i * 26;
    s.path(Path().M(x, 656).L(x, 676).Q(x, 684, x + 8, 680), "none", stroke("#d9b44a", 4));
    // Gives the keys uneven lengths without using the random generator: i 0 to 3 gives remainders
    // 0, 2, 4 and 1, so 30, 50, 70 and 40. The bit of each key is placed from the same length, 10
    // above its end.
    double len = 30 + (i * 37 % 5) * 10;
    s.line(x + 6, 680, x + 6, 680 + len, "#c9a040", 5);
    s.circle(x + 6, 675, 7, "none", stroke("#c9a040", 4));
    s.rect(x + 6, 670 + len, 10, 5, "#c9a040");
  }
  // framed photos
  frame(s, 250, 395, 110, 120, "#c9a86a",
        [&] { landscapePicture(s, 250, 395, 110, 120, "#f7c6a5", "#7fb7d6"); });
  frame(s, 400, 405, 90, 100, "#8a5a3b", [&] {
    s.rect(400, 405, 90, 100, "#efe2c8");
    s.circle(445, 442, 20, "#c99a78");
    s.path(Path().M(415, 505).Q(445, 460, 475, 505).Z(), "#7a6a8a");
  });
  frame(s, 530, 415, 100, 80, "#c9a86a", [&] { lighthouse(s, 580, 493, 70, false); });
  // fireplace with a glowing fire
  glowAt(s, 540, 980, 520, "#ffb35a", 0.45);
  s.rect(300, 580, 480, 50, "#8a5a3b", 6);
  s.rect(320, 630, 440, 500, s.vertical("#c9735d", "#b0604c"));
  for (double y = 650; y < 1130; y += 40) {
    // Every second course starts 40 further right, half a brick and its joint. For y 650 the
    // division gives 16 and no offset, for y 690 it gives 17 and an offset of 40.
    for (double x = 320 + (static_cast<int>(y / 40) % 2) * 40; x < 756; x += 80) {
      // Cuts the last brick at 760, the right side of the chimney. A course without offset has its
      // last brick at 720, where only 40 is left of the usual 76. The loop ends before 756, so no
      // cut brick is narrower than 4.
      s.rect(x, y, std::fmin(76, 760 - x), 36, "#d2846c", 3, opacity(0.4));
    }
  }
  // The opening is a dark shape over the finished bricks, and the flames go inside it. The log is
  // drawn after both flames and hides their flat lower edge at 1110.
  s.path(Path().M(390, 1130).L(390, 850).Q(540, 720, 690, 850).L(690, 1130).Z(), "#2d1f1b");
  s.path(Path()
             .M(440, 1110)
             .Q(450, 990, 500, 1020)
             .Q(510, 930, 540, 880)
             .Q(570, 950, 585, 1010)
             .Q(625, 980, 640, 1110)
             .Z(),
         "#f2784a");
  s.path(Path().M(470, 1110).Q(490, 1030, 520, 1050).Q(540, 980, 560, 1050).Q(590, 1030, 610, 1110).Z(),
         "#ffd27a");
  s.rect(420, 1100, 240, 24, "#5a3a2a", 10);
  s.rect(300, 1130, 480, 40, "#8a7060", 4);
  // mantel things: ship in a bottle, candles
  s.ellipse(420, 555, 60, 24, "#bfe8f0", opacity(0.6));
  s.path(Path().M(390, 565).L(450, 565).L(440, 575).L(398, 575).Z(), "#8a5a3b");
  s.path(Path().M(420, 562).L(420, 535).L(440, 560).Z(), "#ffffff");
  lighthouse(s, 530, 580, 90, false);
  for (int i = 0; i < 2; ++i) {
    // The second candle starts 15 higher and is 15 taller, so both stand on the mantel at 580.
    // Flame and glow rise by the same amount.
    s.rect(640 + i * 40, 520 - i * 15, 18, 60 + i * 15, "#fff6ea", 4);
    glowAt(s, 649 + i * 40, 505 - i * 15, 30, "#ffd27a", 0.8);
    s.ellipse(649 + i * 40, 508 - i * 15, 5, 10, "#ffb84a");
  }
  woodFloor(s, 1250, "#9a6a44");
  rug(s, 540, 1480, 470, 130, "#b5523f", "#e9c46a");
  // armchair left, sea chest right
  shadow(s, 150, 1290, 170, 30, 0.35);
  s.rect(20, 820, 260, 300, "#3f7d6a", 60);
  s.rect(0, 960, 80, 320, "#346a5a", 30);
  s.rect(220, 960, 80, 320, "#346a5a", 30);
  s.rect(60, 1060, 200, 160, "#4f8f7a", 24);
  s.rect(80, 900, 140, 110, "#e9c46a", 20, opacity(0.9));
  shadow(s, 900, 1300, 190, 30, 0.35);
  s.rect(740, 1080, 320, 210, s.vertical("#8a5a3b", "#6a4028"), 10);
  s.path(Path().M(740, 1090).Q(900, 990, 1060, 1090).Z(), "#7a4e32");
  for (double x : {780.0, 1010.0}) s.rect(x, 1020, 24, 270, "#c9a040", 4);
  s.rect(740, 1180, 320, 18, "#c9a040", 3);
  for (double x : {740.0, 1030.0}) {
    s.rect(x, 1080, 30, 34, "#d9b44a", 4);
    s.rect(x, 1256, 30, 34, "#d9b44a", 4);
  }
  s.rect(870, 1070, 60, 70, "#c9a040", 6);
  // The shackle ends at 1120, below the upper edge of the lock body at 1110. The body is drawn
  // after it and covers both ends.
  s.path(Path().M(880, 1120).L(880, 1090).Q(900, 1050, 920, 1090).L(920, 1120), "none", stroke("#8a7a6a", 8));
  s.rect(868, 1110, 64, 62, "#d9b44a", 10);
  s.circle(900, 1136, 7, "#3b3550");
  s.rect(897, 1138, 6, 16, "#3b3550");
  // the fish clock that tells the wrong time
  s.path(Path().M(20, 440).Q(90, 380, 160, 440).Q(90, 500, 20, 440).Z(), "#5fa8c0");
  s.path(polygon({{160, 440}, {200, 410}, {200, 470}}), "#4a8aa8");
  s.circle(85, 440, 30, "#fff6ea", stroke("#3b3550", 4));
  s.line(85, 440, 85, 418, "#3b3550", 4);
  s.line(85, 440, 103, 450, "#3b3550", 3);
  s.circle(38, 432, 5, "#3b3550");
  // the kettle on the hearth
  s.path(Path().M(330, 1130).Q(326, 1070, 370, 1066).Q(414, 1070, 410, 1130).Z(), "#4a4a5a");
  s.path(Path().M(340, 1070).Q(370, 1030, 400, 1070), "none", stroke("#3b3550", 6));
  s.path(Path().M(408, 1100).L(440, 1080).L(436, 1090).L(410, 1112).Z(), "#4a4a5a");
  s.ellipse(356, 1090, 10, 20, "#ffffff", opacity(0.18));
  // wall lamp
  glowAt(s, 130, 560, 200, "#ffe0a0", 0.5);
  s.path(Path().M(90, 580).L(170, 580).L(150, 520).L(110, 520).Z(), "#f6e3c0");
  vignette(s, 0.35, "#2a1208");
}

inline void street2(Svg& s, Rng& rng) {
  // night over the bay, the last of the sunset low on the water
  s.rect(0, 0, kW, 880, s.linear({{0, "#111640"}, {0.45, "#2a2c64"}, {0.8, "#6a4a7e"}, {1, "#c07880"}}));
  stars(s, rng, 0, 0, kW, 560, 70, 0.85);
  // the town's lights coming on along the far hills
  s.path(Path().M(620, 850).Q(820, 760, 1080, 790).L(1080, 880).L(620, 880).Z(), "#2c2650");
  for (int i = 0; i < 26; ++i) {
    // The lights lie between 800 and 860 on the far hills. The sea is drawn next from 850, so it
    // covers those that fall below the shore.
    double x = rng.range(700, 1070), y = rng.range(800, 860);
    s.circle(x, y, rng.range(2, 4), "#ffd98a", opacity(rng.range(0.5, 0.9)));
  }
  seaBand(s, rng, 0, 850, kW, 700, "#5a4a7a", "#1c1f48", "#e0b0c0", 1.2);
  // the point at the end of the road, and the lighthouse standing dark on it
  s.path(Path().M(480, 872).Q(540, 840, 640, 842).Q(760, 846, 820, 880).L(820, 900).L(480, 900).Z(),
         "#241f44");
  lighthouse(s, 612, 850, 330, false, 0, 0.7);
  // boats moored below the harbour wall
  for (int i = 0; i < 3; ++i) {
    // k grows from 0.7 to 0.95 and 1.2 as the boats come nearer, and hull, cabin, mast and
    // reflection are multiplied by it. The road and the harbour wall are drawn afterwards and
    // cover whatever reaches under them.
    double x = 110 + i * 150, y = 1010 + i * 60, k = 0.7 + i * 0.25;
    s.path(Path().M(x - 60 * k, y).L(x + 60 * k, y).L(x + 40 * k, y + 24 * k).L(x - 40 * k, y + 24 * k).Z(),
           "#2c2856");
    s.rect(x - 20 * k, y - 22 * k, 36 * k, 22 * k, "#2c2856", 3);
    s.line(x, y, x, y - 120 * k, "#2c2856", 4);
    s.ellipse(x, y + 30 * k, 70 * k, 6 * k, "#c9d3ff", opacity(0.12));
  }
  // the road out to the point
  s.path(polygon({{588, 866}, {636, 866}, {1080, 1460}, {1080, kH}, {60, kH}}),
         s.vertical("#2e2a4a", "#3e3858"));
  for (int i = 0; i < 10; ++i) {
    // The power squeezes the dashes together near the point and stretches them towards the viewer.
    // Each one fills 0.45 of its step. On the 1054 rows from 866 to 1920 the first is about 7 long
    // and the last about 72, and the stroke grows from 2 to 13.
    double t0 = std::pow(i / 10.0, 1.6), t1 = std::pow((i + 0.45) / 10.0, 1.6);
    auto at = [](double t) { return Pt{612 + t * (560 - 612), 866 + t * (1920 - 866)}; };
    Pt a = at(t0), b = at(t1);
    s.line(a.x, a.y, b.x, b.y, "#e8dcc0", 2 + t1 * 12, opacity(0.55));
  }
  // the harbour wall along the water side
  s.path(polygon({{0, 1380}, {578, 858}, {590, 866}, {60, kH}, {0, kH}}), s.vertical("#4a4468", "#3a3458"));
  s.path(polygon({{0, 1380}, {578, 858}, {582, 861}, {0, 1410}}), "#6a6290");
  for (int i = 1; i < 14; ++i) {
    // Joints in the wall, crowded near the point by the power 1.5. Their tops follow the upper
    // edge of the wall, which goes from 578, 858 to 0, 1380, so 578 and 522 here have to match it.
    double t = std::pow(i / 14.0, 1.5), x = 578 - t * 578;
    s.line(x, 858 + t * 522 + 2, x, 866 + t * 694, "#39345a", 2 + t * 3);
  }
  // cottages on the land side, windows lit
  for (int i = 0; i < 3; ++i) {
    double x = 760 + i * 110, base = 960 + i * 70, w = 90 + i * 30, h = 90 + i * 40;
    s.rect(x, base - h, w, h, i == 1 ? "#3a3260" : "#332c58");
    s.path(polygon({{x - 8, base - h}, {x + w / 2, base - h - w * 0.45}, {x + w + 8, base - h}}), "#241f44");
    s.rect(x + w * 0.2, base - h * 0.65, w * 0.25, h * 0.3, "#ffd98a", 2);
    s.rect(x + w * 0.58, base - h * 0.65, w * 0.25, h * 0.3, i == 2 ? "#2a2548" : "#ffcf7a", 2);
    glowAt(s, x + w * 0.4, base - h * 0.5, w * 0.7, "#ffcf7a", 0.2);
  }
  // Hale's wire fence across the grass by the point, a digger parked behind it
  s.rect(920, 902, 150, 26, "#1e1a30", 13);
  for (int i = 0; i < 5; ++i) s.circle(936 + i * 30, 915, 8, "#3a3458");
  s.rect(940, 850, 110, 54, s.vertical("#76653a", "#4a3f2c"), 6);
  s.rect(995, 798, 56, 56, "#66582f", 5);
  s.rect(1004, 806, 38, 30, "#2a3050", 3);
  s.path(Path().M(945, 866).L(890, 800).L(858, 868), "none", stroke("#66582f", 14));
  s.path(polygon({{840, 866}, {884, 866}, {876, 900}, {846, 900}}), "#5a4c34");
  s.path(polygon({{690, 1000}, {1080, 1090}, {1080, 1190}, {690, 1070}}), "#c9d3ff", opacity(0.06));
  for (int i = 0; i <= 6; ++i) {
    // Seven posts from 690 to 1080. The ground drops by 90 while the posts grow from 70 to 120, so
    // their tops go from 930 to 970. The wire drawn below joins exactly those two heights.
    double t = i / 6.0, x = 690 + t * 390, y = 1000 + t * 90, h = 70 + t * 50;
    s.rect(x - 3, y - h, 6 + t * 4, h, "#8a86a8");
  }
  for (int k = 0; k < 9; ++k) {
    double a = k * 43.0;
    // The factor 0.23 is the drop of the ground, 90 over 390, so the mesh leans with the fence.
    s.line(690 + a, 930, 690 + a + 60, 1015 + a * 0.23, "#8a86a8", 1.5, opacity(0.6));
    s.line(690 + a + 60, 930 + a * 0.23, 690 + a, 1000 + a * 0.23, "#8a86a8", 1.5, opacity(0.6));
  }
  s.line(690, 930, 1080, 970, "#8a86a8", 3);
  // The sign turns about its own middle, 830 + 45 and 960 + 28. The stripe below uses the same
  // point, which keeps it in place on the board.
  s.rect(830, 960, 90, 56, "#f2c14e", 4, "transform=\"rotate(8 875 988)\"");
  s.rect(842, 978, 66, 10, "#c9474f", 2, "transform=\"rotate(8 875 988)\"");
  // street lamps lit all the way out to the point, stopping short of the lighthouse
  const double lamps[][3] = {
      {545, 902, 0.09}, {505, 942, 0.16}, {440, 1010, 0.3}, {320, 1140, 0.56}, {110, 1390, 1.0}};
  for (const auto& l : lamps) {
    // Each entry holds x, y and scale. The lamp is drawn at the origin and then scaled and moved,
    // so its foot lands on x, y. With a height of 760, a scale of 0.09 gives about 68 and the
    // nearest lamp the full 760. The list goes from far to near so that nearer lamps cover others.
    s.begin("transform=\"translate(" + num(l[0]) + " " + num(l[1]) + ") scale(" + num2(l[2]) + ")\"");
    streetLamp(s, 0, 0, 760, true);
    s.end();
  }
  vignette(s, 0.4, "#080418");
}

inline void pool(Svg& s, Rng& rng) {
  s.rect(0, 0, kW, 900, s.linear({{0, "#1d2150"}, {0.7, "#4a3f80"}, {1, "#8a5a9a"}}));
  stars(s, rng, 0, 0, kW, 500, 70);
  // the house with warm windows and hedges
  s.rect(100, 420, 880, 520, "#e9dfe8");
  s.path(polygon({{60, 430}, {540, 230}, {1020, 430}}), "#5a4a7a");
  for (int i = 0; i < 4; ++i) {
    // Four windows of 140 at a step of 200 span 160 to 900, which keeps them inside the house from
    // 100 to 980.
    double x = 160 + i * 200;
    s.rect(x, 520, 140, 200, s.vertical("#ffe1a0", "#f7b76a"), 4, stroke("#ffffff", 8));
    glowAt(s, x + 70, 620, 170, "#ffd98a", 0.3);
  }
  s.rect(440, 760, 200, 180, s.vertical("#ffe1a0", "#f7b76a"), 4, stroke("#ffffff", 8));
  s.rect(0, 860, kW, 120, "#3f6f5c");
  for (double x = 0; x < kW; x += 70) s.circle(x + 35, 870, 48, "#47806a");
  // palms
  auto palm = [&](double x, double baseY, double h, double lean) {
    s.path(Path().M(x, baseY).Q(x + lean * 0.5, baseY - h * 0.5, x + lean, baseY - h), "none",
           stroke("#4a3a4a", 22));
    for (int k = 0; k < 6; ++k) {
      // The angle goes from -180 to 0 degrees in six steps, so the leaves fan out over the upper
      // half. The added 0.12 * h lets the outer ones hang. For the first palm the crown is at 120,
      // 300: its left leaf ends at -160, 384 and the third at a height of about 218, above the
      // crown.
      double a = -kPi + k * kPi / 5;
      double ex = x + lean + std::cos(a) * h * 0.4, ey = baseY - h + std::sin(a) * h * 0.25 + h * 0.12;
      s.path(Path().M(x + lean, baseY - h).Q((x + lean + ex) / 2, baseY - h - h * 0.12, ex, ey), "none",
             stroke("#2f5a48", 18));
    }
  };
  palm(60, 1000, 700, 60);
  palm(1010, 1000, 640, -70);
  // fairy lights across
  fairyLights(s, {0, 300}, {1080, 330}, 90, 18, {"#ffe08a", "#ffb3c6", "#b7f0ff", "#c9ffb7"}, 8);
  fairyLights(s, {0, 520}, {1080, 480}, 70, 16, {"#ffe08a", "#ffb3c6", "#b7f0ff"}, 7);
  // deck and the pool
  s.rect(0, 960, kW, 960, s.vertical("#c9a98e", "#9a7a68"));
  for (double y = 980; y < kH; y += 50) s.line(0, y, kW, y, "#8a6a58", 3, opacity(0.5));
  s.path(polygon({{120, 1060}, {960, 1060}, {1060, 1560}, {20, 1560}}), "#f3efe8");
  // The water lies inside the pale rim, and both are wider at the near edge. The water's sides go
  // from 150 and 930 at row 1080 to 60 and 1020 at row 1530, and the ripples below depend on these
  // numbers.
  s.path(polygon({{150, 1080}, {930, 1080}, {1020, 1530}, {60, 1530}}),
         s.linear({{0, "#5fd0d8"}, {0.5, "#3aa8c8"}, {1, "#2a7fb0"}}));
  for (int i = 0; i < 26; ++i) {
    // t is 0 at the far edge of the water and 1 at the near edge. The range for x widens by 90 * t
    // on both sides, like the pool, and stays 40 inside it. Ripples also get longer and thicker
    // with t, so the near ones look closer.
    double y = rng.range(1100, 1510), t = (y - 1080) / 450;
    double x = rng.range(150 - 90 * t + 40, 930 + 90 * t - 40);
    s.path(Path().M(x - 30 - 20 * t, y).Q(x, y - 8, x + 30 + 20 * t, y), "none",
           stroke("#c9f6ff", 3 + 2 * t, opacity(0.55)));
  }
  // reflections of the lights
  for (int i = 0; i < 8; ++i) glowAt(s, 220 + i * 90, 1150 + (i % 3) * 30, 40, "#ffe08a", 0.35);
  // the fleet of inflatable flamingos in the deep end
  for (const auto& [x, y, k] :
       std::vector<std::tuple<double, double, double>>{{520, 1150, 0.8}, {930, 1170, 0.7}}) {
    // Sizes and offsets are multiplied by k, so a flamingo keeps its shape at 0.8 and at 0.7. It
    // is built from the shadow up: body, wing, neck, then the head over the end of the neck, and
    // the beak.
    s.ellipse(x, y + 20 * k, 80 * k, 14 * k, "#2a7fb0", opacity(0.5));
    s.ellipse(x, y, 70 * k, 34 * k, "#ff8fb0");
    s.ellipse(x - 10 * k, y - 10 * k, 40 * k, 14 * k, "#ffb3c6");
    s.path(Path()
               .M(x + 50 * k, y - 10 * k)
               .Q(x + 80 * k, y - 60 * k, x + 50 * k, y - 100 * k)
               .Q(x + 30 * k, y - 130 * k, x + 60 * k, y - 140 * k),
           "none", stroke("#ff8fb0", 16 * k));
    s.circle(x + 64 * k, y - 140 * k, 16 * k, "#ff8fb0");
    s.path(polygon({{x + 76 * k, y - 146 * k}, {x + 100 * k, y - 134 * k}, {x + 76 * k, y - 130 * k}}),
           "#3a3350");
  }
  // the fire pit on the deck
  glowAt(s, 180, 1000, 120, "#ffb35a", 0.6);
  s.ellipse(180, 1016, 70, 20, "#6a5a5a");
  // The dark inside lies 6 higher than the stone ring and is smaller, which leaves the near rim
  // showing. The flames are drawn into it afterwards.
  s.ellipse(180, 1010, 56, 14, "#2d1f1b");
  s.path(Path().M(150, 1012).Q(158, 970, 172, 985).Q(180, 945, 192, 984).Q(206, 972, 212, 1012).Z(),
         "#f2784a");
  s.path(Path().M(164, 1012).Q(174, 985, 182, 992).Q(192, 980, 198, 1012).Z(), "#ffd27a");
  // floating ring and loungers
  s.ellipse(700, 1300, 90, 40, "#ff8fb0");
  s.ellipse(700, 1296, 40, 16, "#3aa8c8");
  s.path(Path().M(620, 1290).Q(700, 1250, 780, 1290), "none", stroke("#ffffff", 10, opacity(0.7)));
  for (double x : {60.0, 860.0}) {
    s.rect(x, 1620, 180, 30, "#ffffff", 10);
    s.path(Path().M(x + 130, 1625).L(x + 180, 1540).L(x + 200, 1550).L(x + 160, 1630).Z(), "#ffffff");
    // The test on x only picks the colour of the cushion, one for the left lounger and one for the
    // right.
    s.rect(x + 10, 1600, 160, 24, x < 500 ? "#ff8fb0" : "#7fd6e8", 10);
  }
  // paper lanterns
  for (int i = 0; i < 3; ++i) {
    // Three lanterns at 300, 540 and 780, the middle one 30 lower and in another colour. The cap
    // is drawn last to cover the upper end of the paper.
    double x = 300 + i * 240, y = 380 + (i % 2) * 30;
    glowAt(s, x, y + 40, 90, "#ffb36a", 0.5);
    s.ellipse(x, y + 40, 34, 42, i % 2 ? "#ff8fb0" : "#ffd27a");
    s.rect(x - 14, y - 4, 28, 8, "#3a3350");
  }
  vignette(s, 0.35, "#0a0520");
}

// Draws the listed scenes one after the other and saves each under its code in the BGS folder of
// out, for example BGS/CAFE.svg. A new scene needs its own function and an entry in this table;
// the code becomes the file name.
inline void writeBackgrounds(const std::filesystem::path& out) {
  const std::vector<std::pair<std::string, std::function<void(Svg&, Rng&)>>> scenes = {
      {"CAFE", cafe},
      {"IROOM", iroom},
      {"LIBRARY", library},
      {"LOGHOME", loghome},
      {"LOGROOM", logroom},
      {"LHOME", lhome},
      {"LROOM", lroom},
      {"DOOR", door},
      {"MOUNTAIN", mountain},
      {"SCHOOL", school},
      {"SCHOOLFRONT", schoolfront},
      {"SCHOOLBACK", schoolback},
      {"SCHOOLROOM", schoolroom},
      {"STREET", street},
      {"BEHINDHOUSE", behindhouse},
      {"LAKESUNSET", lakesunset},
      {"WOODS", woods},
      {"POLICESTATION", policestation},
      {"IHOME", ihome},
      {"STREET2", street2},
      {"POOL", pool}};
  // Each scene's seed comes from its place in the list: CAFE gets 1 * 7919, IROOM 2 * 7919 and so
  // on. Adding or moving an entry gives all scenes after it new random details, so new ones are
  // best put at the end.
  uint64_t seed = 1;
  for (const auto& [code, draw] : scenes) {
    // Canvas and generator are made anew for each scene, so neither drawing nor random state
    // carries over from one to the next.
    Svg s(kW, kH);
    Rng rng(seed++ * 7919);
    s.rect(0, 0, kW, kH, "#40385a");  // never a see-through pixel, whatever a scene leaves open
    draw(s, rng);
    s.save(out / "BGS" / (code + ".svg"));
  }
}

}  // namespace art
