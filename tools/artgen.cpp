// Writes the game's generated art and sound into an assets folder: backgrounds, character figures and
// wardrobe layers, interface pictures, chapter cards (SVG) and music and effects (WAV). Every run with
// the same fonts gives the same bytes.
#include <CLI/CLI.hpp>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "art/Backgrounds.h"

int main(int argc, char** argv) {
  CLI::App app{"Generate the game's art and sound"};
  std::string out = "assets";
  app.add_option("--out", out, "assets folder to write into")->required();
  CLI11_PARSE(app, argc, argv);
  try {
    std::filesystem::path root(out);
    art::writeBackgrounds(root);
    std::cout << "art written to " << root.string() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "artgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
