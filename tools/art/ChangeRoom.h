// The change room's pictures: the dressing-room backdrop behind the preview figure, the tab buttons in
// their two looks, the carousel arrows and the choice buttons.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "Interface.h"

namespace art {

// Draws the screen's artwork and writes each picture to its own SVG under UI/ChangeRoom.
// writeChangeRoom pairs a file name and canvas size with a drawing function, and its save helper
// gives that function a fresh Svg, so no picture depends on another. Coordinates are fixed for
// those canvas sizes, so a size and its function must change together. Within a picture later
// shapes cover earlier ones, which is why backgrounds and shadows come first.
inline void dressingRoom(Svg& s) {
  s.rect(0, 0, 1080, 1920, s.vertical("#f7dfe8", "#e9c3d6"));
  // wallpaper stripes and a wooden floor under the figure
  for (double x = 0; x < 1080; x += 90) s.rect(x, 0, 36, 1400, "#ffffff", 0, opacity(0.25));
  s.rect(0, 1400, 1080, 520, s.vertical("#c99a78", "#8a5f48"));
  for (double y = 1440; y < 1920; y += 60) s.line(0, y, 1080, y, "#7a5040", 3, opacity(0.4));
  // an oval mirror with lights and a rug the figure stands on
  s.ellipse(540, 760, 400, 640, s.vertical("#fff4e0", "#e8d2b8"), stroke("#d4a44a", 18));
  s.ellipse(540, 760, 370, 610, s.radial({{0, "#ffffff", 0.9}, {1, "#f2e2f2", 0.6}}), "");
  for (int k = 0; k < 10; ++k) {
    // Spreads ten lamps over the upper arc from left to right, stopping short of the sides: k = 0
    // gives 0.08 pi, about (143, 598), and k = 9 gives 0.92 pi, its mirror at (937, 598).
    double a = kPi * (0.08 + 0.84 * k / 9.0);
    glowAt(s, 540 - std::cos(a) * 410, 760 - std::sin(a) * 650, 26, "#fff2b0", 0.9);
    s.circle(540 - std::cos(a) * 410, 760 - std::sin(a) * 650, 9, "#fff8d8");
  }
  s.ellipse(540, 1520, 380, 70, "#d4607f", opacity(0.8));
  s.ellipse(540, 1520, 320, 52, "none", stroke("#ffd2e0", 6, opacity(0.7)));
}

inline void tabButton(Svg& s, bool active) {
  panelShadow(s, 6, 6, 288, 128, 30);
  if (active) {
    s.rect(6, 6, 288, 128, s.vertical("#ff9ab8", "#d4507a"), 30, stroke("#ffffff", 6));
    s.rect(26, 14, 248, 30, "#ffffff", 15, opacity(0.35));
  } else {
    s.rect(6, 6, 288, 128, s.vertical("#fff6fa", "#f0d4e2"), 30, stroke("#c27ab0", 5));
  }
}

inline void arrowButton(Svg& s, int direction) {
  panelShadow(s, 8, 8, 184, 184, 92);
  s.circle(100, 100, 90, s.vertical("#ff9ab8", "#d4507a"), stroke("#ffffff", 6));
  // The sign mirrors the triangle about x = 100: +1 puts the tip at 138 and the base at 74, -1
  // puts them at 62 and 126.
  double d = direction;
  s.path(polygon({{100 + d * 38, 100}, {100 - d * 26, 52}, {100 - d * 26, 148}}), "#ffffff");
}

inline void choiceButton(Svg& s) {
  panelShadow(s, 6, 6, 188, 188, 40);
  s.rect(6, 6, 188, 188, s.vertical("#ffffff", "#f6e2ec"), 40, stroke("#c27ab0", 6));
}

inline void writeChangeRoom(const std::filesystem::path& out) {
  auto save = [&](const std::string& name, double w, double h, const std::function<void(Svg&)>& draw) {
    Svg s(w, h);
    draw(s);
    s.save(out / "UI" / "ChangeRoom" / (name + ".svg"));
  };
  save("Backdrop", 1080, 1920, dressingRoom);
  save("TabActive", 300, 140, [](Svg& s) { tabButton(s, true); });
  save("TabInactive", 300, 140, [](Svg& s) { tabButton(s, false); });
  save("ArrowLeft", 200, 200, [](Svg& s) { arrowButton(s, -1); });
  save("ArrowRight", 200, 200, [](Svg& s) { arrowButton(s, 1); });
  save("Choice", 200, 200, choiceButton);
}

}  // namespace art
