// rasterart: rasterises every SVG drawing below an assets folder into "<path>.pixels" below an output folder
// (platform/sdl/RasterArt.h), so that the game reads pixels at start-up instead of rasterising.
//
//   rasterart --from assets --to build/generated-assets
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/sdl/RasterArt.h"

namespace fs = std::filesystem;

// Walks the input folder recursively, rasterises each .svg file and writes the encoded pixels to
// the same relative place below the output folder. A picture that cannot be rasterised is counted
// and skipped, so one run reports all of them, while a write error ends the run at once. Either
// case makes the exit code 1.
int main(int argc, char** argv) {
  CLI::App app("Rasterises the SVG art of an assets folder");
  std::string from, to;
  app.add_option("--from", from, "assets folder")->required();
  app.add_option("--to", to, "output folder")->required();
  CLI11_PARSE(app, argc, argv);

  int made = 0, failed = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
    const fs::path relative = fs::relative(it->path(), from);
    // The folder layout is kept and the extension replaced: with --from assets --to out,
    // assets/ui/heart.svg becomes out/ui/heart.pixels.
    fs::path out = fs::path(to) / relative;
    out.replace_extension(".pixels");
    auto image = platform::RasteriseWithSdlImage(it->path().string());
    if (!image) {
      std::cerr << "rasterart: " << relative.string() << ": cannot rasterise\n";
      ++failed;
      continue;
    }
    fs::create_directories(out.parent_path());
    // The bytes go to a .partial name first; the block below closes the stream before the rename
    // gives the file its final name.
    const fs::path partial = out.string() + ".partial";
    {
      std::ofstream file(partial, std::ios::binary | std::ios::trunc);
      const std::string bytes = platform::EncodeRasterArt(*image);
      file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!file) {
        std::cerr << "rasterart: cannot write " << partial.string() << '\n';
        return 1;
      }
    }
    fs::rename(partial, out);
    ++made;
  }
  // A missing input folder ends up here too: the iterator sets ec and the loop never runs.
  if (ec) {
    std::cerr << "rasterart: " << from << ": " << ec.message() << '\n';
    return 1;
  }
  std::cout << "rasterart: " << made << " pictures rasterised" << (failed ? ", " : "")
            << (failed ? std::to_string(failed) + " failed" : "") << '\n';
  return failed ? 1 : 0;
}
