// The characters in their nine poses and Catherine's party outfit; the heroine's layers are in Heroine.h.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Clothes.h"
#include "Face.h"
#include "Hair.h"
#include "Heroine.h"
#include "Pose.h"

namespace art {

// Describes each character as colours, proportions and drawing callbacks, and paints it in any
// pose as a layered SVG. The cast function fills the list, drawCharacter turns one entry and a
// pose into a picture, and writeFigures saves a picture for every combination. The callbacks hook
// into fixed places in the drawing order, which is how hair, garments, beards and glasses end up
// above or below the skin, arms and mouth. The clothes callback must be set, because it is called
// without a check; the other callbacks may be empty.
struct Character {
  std::string name;
  bool male = false;
  double scale = 1.0;
  double build = 1.0;  // width of the body below the head: broad shoulders more, a slight frame less
  std::string skin, brow, lip;
  EyeStyle eyes;
  SleeveStyle sleeve;
  double blush = 0.25;
  std::function<void(Svg&, const Body&)> back, clothes, beforeMouth, front;
  std::function<void(Svg&, const Body&)> overArms;  // drawn over the arms (jacket fronts), may be empty
};

// Paints strictly from back to front, so the order of the calls below is the layering. Head and
// hair stay outside the build groups and keep their proportions whatever the build.
inline void drawCharacter(Svg& s, const Character& c, const Pose& pose) {
  Body b(c.male);
  s.begin(figureTransform(c.scale));
  if (c.back) c.back(s, b);
  // the build widens or narrows everything below the head about the middle line
  const bool built = c.build != 1.0;
  auto beginBuild = [&] {
    // Shifts the middle line to 0, scales x only and shifts back. With build 0.9 a point at x =
    // 400 lands on 390, while x = 300 and all heights stay.
    if (built) s.begin("transform=\"translate(300 0) scale(" + num2(c.build) + " 1) translate(-300 0)\"");
  };
  auto endBuild = [&] {
    if (built) s.end();
  };
  // The side is -1 for pose.left and 1 for pose.right, matching the index into arms below.
  auto drawArm = [&](Arm a, int side) { arm(s, b, b.arm(a, side), a, c.skin, c.sleeve); };
  const Arm arms[2] = {pose.left, pose.right};
  beginBuild();
  // Arms held behind the back come before any skin or cloth, so the body covers them.
  for (int i = 0; i < 2; ++i) {
    if (arms[i] == Arm::Behind) drawArm(arms[i], i == 0 ? -1 : 1);
  }
  // arms beside the body go under the garments, so the shoulder seams cover where they join
  auto beside = [](Arm a) { return a != Arm::Behind && a != Arm::Chin && a != Arm::Clasp; };
  bodySkin(s, b, c.skin);
  for (int i = 0; i < 2; ++i) {
    if (beside(arms[i])) drawArm(arms[i], i == 0 ? -1 : 1);
  }
  c.clothes(s, b);
  // Clasped arms lie in front of the body and so follow the clothes.
  for (int i = 0; i < 2; ++i) {
    if (arms[i] == Arm::Clasp) drawArm(arms[i], i == 0 ? -1 : 1);
  }
  // Still inside the build group, so jacket fronts widen together with the torso and arms.
  if (c.overArms) c.overArms(s, b);
  endBuild();
  headSkin(s, b, c.skin);
  for (int side : {-1, 1}) {
    // A copy for each eye: the mood may overwrite the look and lid without touching the character,
    // whose next pose starts from its own style.
    EyeStyle e = c.eyes;
    // The shift does not depend on side, so both eyes turn the same way instead of crossing.
    if (pose.mood == Mood::Thinking) e.look = {4, -4};
    if (pose.mood == Mood::Sad) {  // looking down, the lids lowered
      e.look = {0, 5};
      e.lidDrop = 0.3;
    }
    eye(s, b, side, e);
    brow(s, b, side, browFor(pose.mood, side), c.brow);
  }
  nose(s, b, c.skin);
  blush(s, b, pose.mood == Mood::Happy ? c.blush * 2 : c.blush);
  // Runs after the blush and before the mouth, so a beard drawn here lies under the lips.
  if (c.beforeMouth) c.beforeMouth(s, b);
  mouth(s, b, pose.mood, pose.talking, c.lip);
  if (c.front) c.front(s, b);
  beginBuild();
  // An arm raised to the chin comes last, over face and front hair. The build group is opened
  // again so that the arm still meets the scaled shoulder.
  for (int i = 0; i < 2; ++i) {
    if (arms[i] == Arm::Chin) drawArm(arms[i], i == 0 ? -1 : 1);
  }
  endBuild();
  s.end();
}

// ---- the characters' clothes ----

inline void emilyClothes(Svg& s, const Body& b) {
  trousers(s, b, "#f3e6d8", 1000, 1330, 2);  // knee socks
  s.path(skirt(b, 630, 960, 150), Fabric{"#5f8fc9"}.fill(s));
  s.path(b.torso(690, 3, 16), Fabric{"#fffaf2"}.fill(s), seam("#e6dccd"));
  // apron with a bib and a pocket
  s.path(Path()
             .M(250, 470)
             .L(350, 470)
             .L(356, 640)
             .Q(400, 660, 404, 700)
             .L(396, 1000)
             .Q(300, 1014, 204, 1000)
             .L(196, 700)
             .Q(200, 660, 244, 640)
             .Z(),
         Fabric{"#8a5a3b"}.fill(s));
  // The straps run from the top corners of the bib inwards to the neckline.
  s.line(252, 472, 276, 404, "#7a4a30", 7);
  s.line(348, 472, 324, 404, "#7a4a30", 7);
  s.rect(252, 760, 96, 70, "#7a4a30", 8);
  s.path(Path().M(250, 520).Q(300, 500, 350, 520), "none", stroke("#f6d27a", 5, opacity(0.8)));
  shoe(s, b, "#3f9c9a", "#ffffff");
}

inline void loganClothes(Svg& s, const Body& b) {
  trousers(s, b, "#26262e");
  s.path(b.torso(740, 2, 14), Fabric{"#a8283a"}.fill(s));
  shoe(s, b, "#4a3028", "#2d1f1b", 0);
  for (int side : {-1, 1}) {  // boot shafts
    s.path(b.leg(side, 1300, 1420, 8), "#4a3028");
  }
}
// Draws two mirrored fronts that leave the shirt visible between them.
inline void loganJacket(Svg& s, const Body& b) {
  for (int side : {-1, 1}) {
    double o = side;
    // The outer edge is taken from the body's half width plus some clearance, so the jacket
    // follows a change in Body. The inner edge is fixed, opening from 30 units off the middle at
    // the neck to 58 at the hem.
    double sh = b.half(440) + 8;
    Path p;
    p.M(kMid + o * 30, 404)
        .L(kMid + o * (sh - 30), 416)
        .Q(kMid + o * (sh + 2), 430, kMid + o * (sh + 4), 470);
    p.L(kMid + o * (b.half(600) + 12), 600)
        .L(kMid + o * (b.half(770) + 10), 780)
        .L(kMid + o * 58, 790)
        .L(kMid + o * 50, 560)
        .L(kMid + o * 36, 470)
        .Z();
    s.path(p, s.linear({{0, "#3a3440"}, {0.5, "#24202a"}, {1, "#17141c"}}, 0, 0, 1, 0));
    // lapel and zip
    s.path(polygon({{kMid + o * 30, 404}, {kMid + o * 70, 420}, {kMid + o * 60, 520}, {kMid + o * 40, 470}}),
           "#3d3845");
    s.line(kMid + o * 56, 560, kMid + o * 60, 780, "#9aa0aa", 3);
    s.path(Path().M(kMid + o * 80, 640).L(kMid + o * 118, 632), "none", stroke("#9aa0aa", 3));
  }
}

inline void michaelClothes(Svg& s, const Body& b) {
  trousers(s, b, "#4a4e5e");
  s.path(b.torso(740, 3, 6), Fabric{"#fbfbf8"}.fill(s));
  // tie, then the sweater vest over it
  s.path(polygon({{292, 412}, {308, 412}, {312, 430}, {322, 600}, {300, 630}, {278, 600}, {288, 430}}),
         "#27305e");
  Path vest;
  double sh = b.half(470) - 4;
  // The neckline is a V that starts 54 units off the middle and closes at y = 560; it hides the
  // lower part of the wide tie drawn before.
  vest.M(kMid - 54, 414)
      .L(kMid, 560)
      .L(kMid + 54, 414)
      .L(kMid + sh - 8, 452)
      .Q(kMid + b.half(520) - 10, 500, kMid + b.half(560) + 4, 540);
  vest.L(kMid + b.half(730) + 5, 730)
      .Q(kMid, 748, kMid - b.half(730) - 5, 730)
      .L(kMid - b.half(560) - 4, 540)
      .Q(kMid - b.half(520) + 10, 500, kMid - sh + 8, 452)
      .Z();
  s.path(vest, Fabric{"#8c9cb4"}.fill(s));
  // The tie is painted again over the vest, now tapering to a point at y = 540, inside the V.
  s.path(polygon({{292, 412}, {308, 412}, {312, 430}, {300, 540}, {288, 430}}), "#27305e");
  for (int i = 0; i < 5; ++i)
    s.line(kMid - b.half(710), 690 + i * 8, kMid + b.half(710), 690 + i * 8, "#7a8aa2", 2.5, opacity(0.6));
  // The collar comes after the tie so that its two flaps cover the sides of the knot.
  for (int side : {-1, 1})
    s.path(polygon({{kMid + side * 4, 404}, {kMid + side * 34, 398}, {kMid + side * 26, 428}}), "#ffffff",
           seam("#dddddd"));
  shoe(s, b, "#2d2233", "#1a1420");
}
inline void glasses(Svg& s, const Body& b) {
  for (int side : {-1, 1}) {
    Pt c = b.eyeCentre(side);
    // The lens is 56 by 40 and centred on the eye. The low fill opacity lets the eye show through
    // while the frame stays solid.
    s.rect(c.x - 28, c.y - 20, 56, 40, "#ffffff", 14, stroke("#3b3550", 4) + " fill-opacity=\"0.12\"");
    s.line(c.x + side * 28, c.y - 8, c.x + side * 46, c.y - 14, "#3b3550", 4);
  }
  // The bridge uses fixed coordinates, unlike the lenses, and has to be moved by hand if the eye
  // centres change.
  s.path(Path().M(288, 250).Q(300, 242, 312, 250), "none", stroke("#3b3550", 4));
}

inline void grandpaClothes(Svg& s, const Body& b) {
  trousers(s, b, "#7a5a44");
  s.path(b.torso(760, 3, 10), Fabric{"#9fbfdc"}.fill(s));
  // Each horizontal stripe is as long as the body is wide at its height, so the check ends at the
  // shirt's edge.
  for (double y = 440; y < 760; y += 26) {
    double h = b.half(y);
    s.line(kMid - h, y, kMid + h, y, "#6f93b8", 3, opacity(0.6));
  }
  for (double x = -80; x <= 80; x += 26) s.line(kMid + x, 420, kMid + x, 756, "#6f93b8", 3, opacity(0.5));
  shoe(s, b, "#5a3a2a", "#3a2418");
}
inline void grandpaCardigan(Svg& s, const Body& b) {
  for (int side : {-1, 1}) {
    double o = side;
    double sh = b.half(440) + 8;
    Path p;
    // The inner edge goes from 32 units off the middle at the neck to 12 at y = 560, which makes
    // the V of the open cardigan.
    p.M(kMid + o * 32, 404)
        .L(kMid + o * (sh - 30), 416)
        .Q(kMid + o * (sh + 2), 430, kMid + o * (sh + 4), 470);
    p.L(kMid + o * (b.half(600) + 12), 600)
        .L(kMid + o * (b.half(800) + 12), 820)
        .Q(kMid + o * 40, 832, kMid + o * 10, 824)
        .L(kMid + o * 12, 560)
        .Z();
    s.path(p, Fabric{"#d9a441"}.fill(s));
    // A rect starts at its left edge, so half the width is subtracted after mirroring. Both
    // pockets then span 28 to 76 units from the middle.
    s.rect(kMid + o * 52 - 24, 700, 48, 50, "#c08e32", 6);
    for (int k = 0; k < 4; ++k) s.circle(kMid + o * 18, 590 + k * 60, 6, "#6a4a2a");
  }
}

inline void lucasClothes(Svg& s, const Body& b) {
  trousers(s, b, "#cdb88e");
  // The remainders scatter the spots: k % 3 chooses one of the heights 1000, 1070 and 1140, and k
  // % 2 switches between radius 5 and 7 and between two colours.
  for (int k = 0; k < 6; ++k)
    s.circle(240 + k * 24, 1000 + (k % 3) * 70, 5 + k % 2 * 2, k % 2 ? "#f7d47c" : "#e8465e", opacity(0.8));
  shoe(s, b, "#e9e6de", "#8a8a9a");
  // the hood lies round the neck
  s.path(Path().M(226, 420).Q(240, 380, 300, 372).Q(360, 380, 374, 420).Q(300, 450, 226, 420).Z(), "#7d9c88");
  s.path(b.torso(810, 9, 8), Fabric{"#8fae9a"}.fill(s));
  s.path(Path().M(230, 690).L(370, 690).L(392, 790).L(208, 790).Z(), "#80a08b", seam("#8fae9a"));
  for (int side : {-1, 1}) s.line(kMid + side * 16, 420, kMid + side * 20, 520, "#eeeeee", 4);
  // The hem band takes its width from the body at y = 800, plus 9 on each side.
  s.rect(kMid - b.half(800) - 9, 790, 2 * (b.half(800) + 9), 28, "#7d9c88", 8);
  // paint smudges
  const char* paint[] = {"#e8465e", "#4f8fc0", "#f7d47c", "#ee8fa8"};
  // Five smudges share four colours, so the last one, at (354, 600), uses the first colour again.
  for (int k = 0; k < 5; ++k) s.ellipse(250 + k * 26, 560 + (k % 3) * 40, 9, 6, paint[k % 4], opacity(0.85));
}

inline void catherineClothes(Svg& s, const Body& b) {
  s.path(skirt(b, 630, 940, 118, 0.4), Fabric{"#fbf8f4"}.fill(s));
  s.path(b.torso(680, 3, 46), Fabric{"#ee8fa8"}.fill(s));
  s.path(Path().M(262, 420).Q(300, 500, 338, 420), "none", stroke("#d4607f", 3, opacity(0.8)));
  s.rect(kMid - b.half(640) - 4, 628, 2 * (b.half(640) + 4), 18, "#d4607f", 6);
  shoe(s, b, "#d4607f", "", 10);
}
// Only the distance from the middle depends on the body; the height of 296 is fixed.
inline void earrings(Svg& s, const Body& b, const std::string& colour) {
  for (int side : {-1, 1}) s.circle(kMid + side * (b.male() ? 88 : 86), 296, 9, "none", stroke(colour, 3.5));
}
inline void partyClothes(Svg& s, const Body& b) {
  Path dress = tankTop(b, 640, 14, 22);
  s.path(dress, s.linear({{0, "#b02a78"}, {0.4, "#e0409a"}, {1, "#8a1f60"}}, 0, 0, 1, 0));
  s.path(skirt(b, 630, 1000, 176, 1.3),
         s.linear({{0, "#a02470"}, {0.45, "#e0409a"}, {1, "#7a1a56"}}, 0, 0, 1, 0));
  // The seed is fixed and the generator is made anew on each call, so the sparkles keep their
  // places from pose to pose.
  Rng rng(77);
  for (int k = 0; k < 60; ++k) {
    double y = rng.range(440, 990);
    // Half the width of the dress at height y, less a margin. Above 630 it follows the body;
    // below, it grows evenly to 176 at y = 1000, so at 815 it is halfway between the two. The 630,
    // 176 and 370 must change together with the skirt call above.
    double h = y < 630 ? b.half(y) - 8 : b.half(630) + (176 - b.half(630)) * (y - 630) / 370 - 10;
    double x = rng.range(kMid - h, kMid + h);
    s.circle(x, y, rng.range(1.5, 3.5), "#ffe08a", opacity(rng.range(0.5, 1)));
  }
  s.rect(kMid - b.half(640) - 4, 626, 2 * (b.half(640) + 4), 14, "#f2c14e", 6);
  shoe(s, b, "#f2c14e", "", 10);
}

// The order of the list matters: partyCatherine takes the last entry.
inline std::vector<Character> cast() {
  std::vector<Character> list;
  {
    Character c;
    c.name = "Emily";
    c.scale = 0.95;
    c.skin = "#f8dccb";
    c.brow = "#a8462a";
    c.lip = "#e07a86";
    // The values fill EyeStyle by position, so a field inserted there would shift them in every
    // character. The last field, lidDrop, is not given and stays 0.
    c.eyes = {"#4f8a5a", "#3a2420", 1.2, false, {0, 0}, 1.0, 1.0, "", false};
    c.sleeve = {Sleeve::Short, "#fffaf2", ""};
    c.blush = 0.35;
    c.back = [](Svg& s, const Body&) { emilyBackHair(s); };
    c.clothes = emilyClothes;
    // Freckles go on before the mouth. The fixed seed repeats them in each pose, and the two
    // cheeks get different positions because the draws continue across the loop.
    c.beforeMouth = [](Svg& s, const Body&) {
      Rng rng(5);
      for (int side : {-1, 1}) {
        for (int k = 0; k < 6; ++k)
          s.circle(300 + side * rng.range(30, 62), rng.range(276, 296), 1.8, "#c97a5a", opacity(0.7));
      }
    };
    c.front = [](Svg& s, const Body&) { emilyHair(s); };
    list.push_back(c);
  }
  {
    Character c;
    c.name = "Logan";
    c.male = true;
    c.scale = 1.01;
    c.build = 1.06;  // broad-shouldered
    c.skin = "#d9a27a";  // tanned from the road
    c.brow = "#1e1a22";
    c.lip = "#b87a70";
    c.eyes = {"#5a4030", "#1e1a22", 1.0, false, {0, 0}, 1.0, 1.0, "", false};
    c.sleeve = {Sleeve::Long, "#24202a", "#17141c"};
    c.blush = 0.0;
    c.back = [](Svg& s, const Body&) { loganBackHair(s); };
    c.clothes = loganClothes;
    c.overArms = nullptr;
    c.front = [](Svg& s, const Body&) { loganHair(s); };
    // the open jacket goes over the shirt, under the arms
    auto base = c.clothes;
    // The shirt function is copied into base first, because this lambda replaces c.clothes and
    // would otherwise call itself. Being part of the clothes, the jacket also covers arms that
    // hang beside the body.
    c.clothes = [base](Svg& s, const Body& b) {
      base(s, b);
      loganJacket(s, b);
    };
    list.push_back(c);
  }
  {
    Character c;
    c.name = "Michael";
    c.male = true;
    c.scale = 0.99;
    c.skin = "#f0c8a8";
    c.brow = "#6a4a30";
    c.lip = "#c08478";
    c.eyes = {"#4f7fa8", "#2d2233", 1.0, false, {0, 0}, 1.0, 1.0, "", false};
    c.sleeve = {Sleeve::Long, "#fbfbf8", "#eeeeea"};
    c.blush = 0.1;
    c.clothes = michaelClothes;
    // The glasses follow the hair, so their frame lies over any strands.
    c.front = [](Svg& s, const Body& b) {
      michaelHair(s);
      glasses(s, b);
    };
    list.push_back(c);
  }
  {
    Character c;
    c.name = "Grandpa";
    c.male = true;
    c.scale = 0.96;
    c.skin = "#edc3a2";
    c.brow = "#e8e6e0";
    c.lip = "#b07a70";
    c.eyes = {"#6a7f9a", "#4a3a40", 1.0, false, {0, 0}, 1.0, 1.0, "", false};
    // The sleeve colours repeat those of the cardigan and its pockets and should change with them.
    c.sleeve = {Sleeve::Long, "#d9a441", "#c08e32"};
    c.blush = 0.2;
    c.clothes = [](Svg& s, const Body& b) {
      grandpaClothes(s, b);
      grandpaCardigan(s, b);
    };
    c.beforeMouth = [](Svg& s, const Body& b) {
      for (int side : {-1, 1}) {  // laugh lines
        Pt e = b.eyeCentre(side);
        // Two separate strokes in one path. The colour repeats this character's skin, so a new
        // skin tone has to be entered here as well.
        s.path(Path()
                   .M(e.x + side * 24, e.y - 2)
                   .L(e.x + side * 32, e.y - 6)
                   .M(e.x + side * 24, e.y + 4)
                   .L(e.x + side * 32, e.y + 6),
               "none", stroke(shade("#edc3a2", 0.3), 2));
      }
      grandpaBeard(s);
    };
    // The moustache waits for this callback so that it covers the mouth, while the beard above
    // goes beneath it.
    c.front = [](Svg& s, const Body&) {
      grandpaMoustache(s);
      grandpaHair(s);
      grandpaCap(s);
    };
    list.push_back(c);
  }
  {
    Character c;
    c.name = "Lucas";
    c.male = true;
    c.scale = 0.96;
    c.build = 0.9;  // slight, and a little shorter than Logan
    c.skin = "#f3d3bd";
    c.brow = "#8a5a34";
    c.lip = "#b07268";
    c.eyes = {"#5f8a72", "#3a2a22", 1.0, false, {0, 0}, 1.0, 1.0, "", false};
    c.sleeve = {Sleeve::Long, "#8fae9a", "#7d9c88"};
    c.blush = 0.12;
    c.back = [](Svg& s, const Body&) { lucasBackHair(s); };
    c.clothes = lucasClothes;
    // a charcoal smudge on the jaw, grey so it never reads as a tear
    c.beforeMouth = [](Svg& s, const Body&) { s.ellipse(358, 308, 10, 4.5, "#55535c", opacity(0.4)); };
    c.front = [](Svg& s, const Body&) { lucasHair(s); };
    list.push_back(c);
  }
  {
    Character c;
    c.name = "Catherine";
    c.scale = 0.98;
    c.skin = "#f7d6c2";
    c.brow = "#b08840";
    c.lip = "#d9506e";
    // At 1.5 the lashes pass the limit of 1.2 in eye, which adds the three upper lashes, and the
    // wing flag adds the liner flick.
    c.eyes = {"#3f86c0", "#241a2a", 1.5, true, {0, 0}, 1.0, 1.0, "", false};
    c.sleeve = {Sleeve::Puff, "#ee8fa8", "#d4607f"};
    c.blush = 0.3;
    c.back = [](Svg& s, const Body&) { catherineBackHair(s); };
    c.clothes = catherineClothes;
    c.front = [](Svg& s, const Body& b) {
      catherineHair(s);
      earrings(s, b, "#e9c46a");
    };
    list.push_back(c);
  }
  return list;
}

// Copies the everyday Catherine and swaps only sleeves and clothes, so face, hair and earrings
// stay the same. It relies on her being last in cast.
inline Character partyCatherine() {
  Character c = cast().back();
  c.sleeve = {Sleeve::None, "", ""};
  c.clothes = partyClothes;
  return c;
}

inline void writeFigures(const std::filesystem::path& out) {
  writeHeroine(out);
  for (const Character& c : cast()) {
    for (const Pose& pose : poses()) {
      // Each picture gets a fresh Svg.
      Svg s(kFigureW, kFigureH);
      drawCharacter(s, c, pose);
      s.save(out / "Characters" / c.name / (pose.name + ".svg"));
    }
  }
  Character party = partyCatherine();
  {
    Svg s(kFigureW, kFigureH);
    // Needs at least four poses. The same drawing is saved again by the loop below under its pose
    // name, in the Party folder.
    drawCharacter(s, party, poses()[3]);
    s.save(out / "Characters" / "Catherine" / "Party.svg");
  }
  for (const Pose& pose : poses()) {
    Svg s(kFigureW, kFigureH);
    drawCharacter(s, party, pose);
    s.save(out / "Characters" / "Catherine" / "Party" / (pose.name + ".svg"));
  }
}

}  // namespace art
