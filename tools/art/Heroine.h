// The heroine as layers that line up on one canvas, so the wardrobe can change her looks:
//   pose base (skin, face without eyes, the mood's brows and mouth; swapped by her animator),
//   per outfit a body picture and a left and a right arm picture (arms hang down in every pose, so
//   the sleeves always fit), per eye choice a left and a right eye, and hair, lips and necklace pictures.
// Drawing order on stage: arms, base, outfit body, necklace, eyes, lips, hair.
// EyeL/EyeR pictures are her own left and right eye; the scene's eye catalogue names its pairs from the
// viewer's side, so the wardrobe's crossed assignment shows each picture on the renderer of its name.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "Clothes.h"
#include "Face.h"
#include "Hair.h"
#include "Pose.h"

namespace art {

inline const std::string kHeroineSkin = "#f6d2bc";
inline const double kHeroineScale = 0.97;
inline constexpr int kHeroineOutfits = 5, kHeroineEyes = 5, kHeroineLips = 5, kHeroineNecklaces = 5;

// The pose: bare body and face; what the wardrobe covers is left out.
inline void heroineBase(Svg& s, const Pose& pose) {
  Body b(false);
  bodySkin(s, b, kHeroineSkin);
  headSkin(s, b, kHeroineSkin);
  for (int side : {-1, 1}) brow(s, b, side, browFor(pose.mood, side), "#6a4030");
  nose(s, b, kHeroineSkin);
  blush(s, b, pose.mood == Mood::Happy ? 0.6 : pose.mood == Mood::Angry ? 0.45 : 0.3);
  heroineMouth(s, b, pose.mood, pose.talking, kHeroineSkin);
}

// ---- outfits ----

inline void sneakers(Svg& s, const Body& b, const std::string& stripe) {
  for (int side : {-1, 1}) {
    s.path(b.foot(side, 2), "#ffffff", seam("#dddddd"));
    double o = side;
    s.path(Path()
               .M(kMid + o * 22, 1458)
               .L(kMid + o * 84, 1456)
               .Q(kMid + o * 88, 1468, kMid + o * 66, 1468)
               .L(kMid + o * 26, 1468)
               .Z(),
           stripe);
    s.line(kMid + o * 34, 1420, kMid + o * 56, 1414, "#c9ccd6", 3);
  }
}

inline void sandals(Svg& s, const std::string& colour) {
  for (int side : {-1, 1}) {
    double o = side;
    s.path(Path().M(kMid + o * 24, 1466).L(kMid + o * 86, 1462).L(kMid + o * 88, 1472).L(kMid + o * 24, 1474).Z(),
           colour);
    s.line(kMid + o * 30, 1420, kMid + o * 62, 1446, colour, 5);
    s.line(kMid + o * 30, 1410, kMid + o * 56, 1404, colour, 5);
  }
}

inline void stripedTeeAndJeans(Svg& s, const Body& b) {
  for (int side : {-1, 1}) s.path(b.leg(side, 630, 1398, 2), Fabric{"#7fa8d6"}.fill(s));
  s.rect(kMid - b.half(640) - 2, 632, 2 * b.half(640) + 4, 22, "#6a92c2", 4);
  for (int side : {-1, 1})
    s.path(Path().M(kMid + side * 42, 700).Q(kMid + side * 50, 900, kMid + side * 44, 1390), "none",
           seam("#7fa8d6"));
  s.path(b.torso(664, 3, 18), Fabric{"#fbf7ef"}.fill(s));
  for (double y = 480; y < 660; y += 26) {
    double h = b.half(y) + 1;
    s.rect(kMid - h, y, 2 * h, 10, "#33457a", 0, opacity(0.9));
  }
  sneakers(s, b, "#e8465e");
}

inline void sundress(Svg& s, const Body& b) {
  s.path(tankTop(b, 640, 10, 24), Fabric{"#f7d47c"}.fill(s));
  s.path(skirt(b, 630, 1060, 196, 1.2), Fabric{"#f7d47c"}.fill(s));
  s.rect(kMid - b.half(640) - 3, 624, 2 * (b.half(640) + 3), 16, "#e9a77b", 6);
  Rng rng(11);
  for (int k = 0; k < 36; ++k) {
    double y = rng.range(660, 1040);
    double h = b.half(630) + (196 - b.half(630)) * (y - 630) / 430 - 14;
    double x = rng.range(kMid - h, kMid + h);
    for (int p = 0; p < 5; ++p) {
      double a = p * 2 * kPi / 5;
      s.circle(x + std::cos(a) * 5, y + std::sin(a) * 5, 3.5, "#ffffff", opacity(0.9));
    }
    s.circle(x, y, 2.5, "#e9a77b");
  }
  sandals(s, "#b9845a");
}

inline void knitSweaterAndSkirt(Svg& s, const Body& b) {
  s.path(skirt(b, 630, 990, 170, 1.0), Fabric{"#fbf8f4"}.fill(s));
  for (int k = -3; k <= 3; ++k) s.line(kMid + k * 16, 640, kMid + k * 40, 990, "#e4ddd2", 2.5);
  // turtleneck collar, then the body of the sweater over the skirt's waist
  s.path(Path().M(kMid - 30, 360).L(kMid + 30, 360).L(kMid + 34, 420).L(kMid - 34, 420).Z(), "#2f7c7a");
  for (double y = 368; y < 418; y += 10) s.line(kMid - 30, y, kMid + 30, y, "#266a68", 2, opacity(0.6));
  s.path(b.torso(700, 6, 4), Fabric{"#3f9c9a"}.fill(s));
  for (double y = 440; y < 690; y += 14) {
    double h = b.half(y) + 2;
    s.line(kMid - h, y, kMid + h, y, "#2f7c7a", 2, opacity(0.5));
  }
  s.rect(kMid - b.half(700) - 8, 680, 2 * (b.half(700) + 8), 24, "#2f7c7a", 8);
  for (int side : {-1, 1}) {
    s.path(b.leg(side, 1300, 1420, 6), "#b9845a");
    s.path(b.foot(side, 3, 8), "#a06c46");
  }
}

inline void swimsuit(Svg& s, const Body& b) {
  s.path(tankTop(b, 760, 16, 30), Fabric{"#f4957a"}.fill(s));
  s.path(Path()
             .M(kMid - b.half(760), 756)
             .Q(kMid - 60, 790, kMid - 18, 852)
             .L(kMid + 18, 852)
             .Q(kMid + 60, 790, kMid + b.half(760), 756)
             .Z(),
         "#f4957a");
  dotsInside(s, b, 470, 740, 0, 36, 5, "#ffffff");
  s.path(Path().M(kMid - 18, 420).Q(kMid, 446, kMid + 18, 420).Q(kMid, 432, kMid - 18, 420).Z(), "#d96a56");
  for (int side : {-1, 1}) {
    double o = side;
    s.path(Path().M(kMid + o * 24, 1466).L(kMid + o * 86, 1462).L(kMid + o * 88, 1472).L(kMid + o * 24, 1474).Z(),
           "#3f9c9a");
    s.path(Path().M(kMid + o * 34, 1450).L(kMid + o * 48, 1428).L(kMid + o * 64, 1450), "none",
           stroke("#3f9c9a", 5));
  }
}

inline void blouseAndTrousers(Svg& s, const Body& b) {
  // wide high-waisted trousers, belt with a gold buckle, heeled shoes
  for (int side : {-1, 1}) {
    double o = side;
    s.path(Path()
               .M(kMid, 600)
               .L(kMid + o * (b.half(600) + 6), 600)
               .Q(kMid + o * (b.half(800) + 14), 800, kMid + o * 104, 1410)
               .L(kMid + o * 14, 1410)
               .L(kMid + o * 4, 860)
               .Z(),
           Fabric{"#7a2440"}.fill(s));
    s.path(Path().M(kMid + o * 50, 640).Q(kMid + o * 60, 1000, kMid + o * 60, 1400), "none", seam("#7a2440"));
  }
  shoe(s, b, "#2b1a22", "", 10);
  s.path(b.torso(620, 6, 30), Fabric{"#f6c1cf"}.fill(s));
  // frill down the front and a bow at the collar
  for (double y = 460; y < 610; y += 22) s.circle(kMid, y, 5, "#ffffff", seam("#e8a7b8"));
  for (int side : {-1, 1})
    s.path(Path().M(kMid, 430).Q(kMid + side * 30, 410, kMid + side * 34, 436).Q(kMid + side * 20, 446, kMid, 430).Z(),
           "#c93a62");
  s.circle(kMid, 432, 6, "#a52a4e");
  s.rect(kMid - b.half(620) - 8, 604, 2 * (b.half(620) + 8), 26, "#3a1a26", 6);
  s.rect(kMid - 16, 604, 32, 26, "none", 4, stroke("#e0b450", 4));
}

struct HeroineOutfit {
  std::function<void(Svg&, const Body&)> body;
  SleeveStyle sleeve;
};

inline const std::vector<HeroineOutfit>& heroineOutfits() {
  static const std::vector<HeroineOutfit> list = {
      {stripedTeeAndJeans, {Sleeve::Short, "#fbf7ef", "#33457a"}},
      {sundress, {Sleeve::None, "", ""}},
      {knitSweaterAndSkirt, {Sleeve::Long, "#3f9c9a", "#2f7c7a"}},
      {swimsuit, {Sleeve::None, "", ""}},
      {blouseAndTrousers, {Sleeve::Puff, "#f6c1cf", "#e8a7b8"}},
  };
  return list;
}

inline void heroineOutfitBody(Svg& s, int index) { heroineOutfits()[index].body(s, Body(false)); }

// side +1: her left arm (on the viewer's right), -1: her right arm.
inline void heroineOutfitArm(Svg& s, int index, int side) {
  Body b(false);
  arm(s, b, b.arm(Arm::Down, side), Arm::Down, kHeroineSkin, heroineOutfits()[index].sleeve);
}

// ---- necklaces ----

inline void heroineNecklace(Svg& s, int index) {
  Path chain = Path().M(276, 402).Q(300, 470, 324, 402);
  switch (index) {
    case 0:  // gold chain with a red heart
      s.path(chain, "none", stroke("#e0b450", 2.5));
      s.path(Path()
                 .M(300, 452)
                 .Q(290, 440, 296, 436)
                 .Q(300, 436, 300, 441)
                 .Q(300, 436, 304, 436)
                 .Q(310, 440, 300, 452)
                 .Z(),
             "#e8465e", stroke("#e0b450", 1.5));
      break;
    case 1:  // pearls
      for (int k = 0; k <= 12; ++k) {
        double t = k / 12.0;
        double x = (1 - t) * (1 - t) * 272 + 2 * t * (1 - t) * 300 + t * t * 328;
        double y = (1 - t) * (1 - t) * 402 + 2 * t * (1 - t) * 462 + t * t * 402;
        s.circle(x, y, 5, s.radial({{0, "#ffffff"}, {1, "#e6dcd6"}}, 0.35, 0.35, 0.7));
      }
      break;
    case 2:  // silver chain with a star
      s.path(chain, "none", stroke("#c9ced8", 2.5));
      s.path(polygon({{300, 436},
                      {304, 446},
                      {315, 447},
                      {306, 454},
                      {309, 465},
                      {300, 458},
                      {291, 465},
                      {294, 454},
                      {285, 447},
                      {296, 446}}),
             "#dfe7f0", stroke("#9aa5b5", 1.5));
      break;
    case 3:  // black velvet choker with a violet drop
      s.path(Path().M(273, 384).Q(300, 396, 327, 384).L(327, 396).Q(300, 408, 273, 396).Z(), "#231a26");
      s.line(300, 402, 300, 410, "#c9ced8", 2);
      s.path(Path().M(300, 408).Q(310, 420, 300, 432).Q(290, 420, 300, 408).Z(),
             s.radial({{0, "#e4b8ff"}, {1, "#7a3ab8"}}, 0.4, 0.35, 0.7), stroke("#c9ced8", 1.5));
      break;
    default: {  // long turquoise beads on a gold chain with a crescent moon
      s.path(Path().M(270, 404).Q(300, 560, 330, 404), "none", stroke("#e0b450", 2));
      for (int k = 1; k < 10; ++k) {
        double t = k / 10.0;
        double x = (1 - t) * (1 - t) * 270 + 2 * t * (1 - t) * 300 + t * t * 330;
        double y = (1 - t) * (1 - t) * 404 + 2 * t * (1 - t) * 560 + t * t * 404;
        s.circle(x, y, 4.5, "#3fb8b0", stroke("#2a8a84", 1));
      }
      s.path(Path().M(300, 488).A(16, 16, 0, 1, 0, 300, 520).A(20, 20, 0, 0, 1, 300, 488).Z(),
             "#f2c14e", stroke("#c99a30", 1.2));
      break;
    }
  }
}

// ---- eyes ----

inline EyeStyle heroineEyes(int index) {
  EyeStyle e;
  switch (index) {
    case 1:  // green almond eyes, full lashes, peach lids
      e.iris = "#4f9a6a";
      e.lashLength = 1.4;
      e.open = 0.82;
      e.width = 1.08;
      e.lid = "#e8a27a";
      break;
    case 2:  // blue with a liner flick and lilac lids
      e.iris = "#4f8fc8";
      e.lash = "#241a2a";
      e.lashLength = 1.2;
      e.wing = true;
      e.lid = "#a08ad8";
      break;
    case 3:  // big round grey eyes with lower lashes
      e.iris = "#8a9aac";
      e.open = 1.2;
      e.width = 0.94;
      e.lowerLashes = true;
      break;
    case 4:  // amber cat eyes, smoky lids
      e.iris = "#c88a24";
      e.lash = "#1d1424";
      e.lashLength = 1.6;
      e.wing = true;
      e.open = 0.9;
      e.lid = "#5a4a72";
      break;
    default:  // warm brown, natural
      e.iris = "#8a5a36";
      break;
  }
  return e;
}

// side +1: her left eye (on the viewer's right), -1: her right eye.
inline void heroineEye(Svg& s, int index, int side) { eye(s, Body(false), side, heroineEyes(index)); }

// ---- lips ----

inline LipStyle heroineLips(int index) {
  switch (index) {
    case 1:  // pink gloss, fuller lower lip
      return {"#ee6f9a", {1.0, 1.0, 1.3, 0.0}, true, "", false};
    case 2:  // classic red with a sharp bow
      return {"#c8283c", {1.04, 1.15, 1.05, 1.4}, false, "#8a1426", false};
    case 3:  // wide berry matte with liner
      return {"#7a2a5a", {1.12, 0.95, 1.1, 0.4}, false, "#4a1436", false};
    case 4:  // full coral with shimmer
      return {"#f07a5a", {1.06, 1.3, 1.35, 0.6}, true, "", true};
    default:  // natural rose
      return {"#d98a8e", {}, false, "", false};
  }
}

inline void heroineLipsLayer(Svg& s, int index) { lipsLayer(s, Body(false), heroineLips(index)); }

// ---- writing the pictures ----

inline void writeHeroine(const std::filesystem::path& out) {
  auto save = [&](const std::filesystem::path& file, const std::function<void(Svg&)>& draw) {
    Svg s(kFigureW, kFigureH);
    s.begin(figureTransform(kHeroineScale));
    draw(s);
    s.end();
    s.save(file);
  };
  for (const Pose& pose : poses())
    save(out / "Characters" / "Rodizavo" / (pose.name + ".svg"), [&](Svg& s) { heroineBase(s, pose); });
  const std::filesystem::path w = out / "Wardrobe";
  auto n = [](const std::string& kind, int i) { return kind + std::to_string(i) + ".svg"; };
  for (int i = 0; i < kHeroineHairStyles; ++i) save(w / n("Hair", i), [&](Svg& s) { heroineHair(s, i); });
  for (int i = 0; i < kHeroineOutfits; ++i) {
    save(w / n("Outfit", i), [&](Svg& s) { heroineOutfitBody(s, i); });
    save(w / n("OutfitArmL", i), [&](Svg& s) { heroineOutfitArm(s, i, 1); });
    save(w / n("OutfitArmR", i), [&](Svg& s) { heroineOutfitArm(s, i, -1); });
  }
  for (int i = 0; i < kHeroineLips; ++i) save(w / n("Lips", i), [&](Svg& s) { heroineLipsLayer(s, i); });
  for (int i = 0; i < kHeroineEyes; ++i) {
    save(w / n("EyeL", i), [&](Svg& s) { heroineEye(s, i, 1); });
    save(w / n("EyeR", i), [&](Svg& s) { heroineEye(s, i, -1); });
  }
  for (int i = 0; i < kHeroineNecklaces; ++i) save(w / n("Necklace", i), [&](Svg& s) { heroineNecklace(s, i); });
}

}  // namespace art
