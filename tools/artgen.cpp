// Writes the game's generated art and sound into an assets folder: backgrounds, character figures and
// wardrobe layers, interface pictures, chapter cards (SVG) and music and effects (WAV). Every run with
// the same fonts gives the same bytes.
#include <CLI/CLI.hpp>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "art/Backgrounds.h"
#include "art/ChangeRoom.h"
#include "art/Figures.h"
#include "art/Font.h"
#include "art/Interface.h"
#include "art/Music.h"

int main(int argc, char** argv) {
  CLI::App app{"Generate the game's art and sound"};
  std::string out = "assets";
  std::string fonts = "/usr/share/fonts/truetype/dejavu";
  app.add_option("--out", out, "assets folder to write into")->required();
  app.add_option("--fonts", fonts, "folder with the DejaVu TrueType fonts (lettering is drawn as outlines)");
  CLI11_PARSE(app, argc, argv);
  try {
    std::filesystem::path root(out);
    art::writeBackgrounds(root);
    art::writeFigures(root);
    art::Font title(fonts + "/DejaVuSerif-Bold.ttf");
    art::Font bold(fonts + "/DejaVuSans-Bold.ttf");
    art::Lettering lettering{title, bold};
    art::writeInterface(root, lettering);
    art::writeChapterCards(root, lettering);
    art::writeSettingsIcons(root);
    art::writePromoIcons(root);
    art::writeChangeRoom(root);
    art::writeAudio(root);
    std::cout << "art written to " << root.string() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "artgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
