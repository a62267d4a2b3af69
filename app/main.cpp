// heartline: the game and its tools on the command line.
#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <string>

#include "app/ImportCommand.h"
#include "app/PlayCommand.h"

namespace {

// "WIDTHxHEIGHT" and nothing more: digits only on both sides.
bool ParseScreenSize(const std::string& text, int& width, int& height) {
  // The text is split at the first x. A second one, as in 1080x1920x2, ends up in the height part,
  // where the number stops at 1920 short of the end and the text is refused.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const auto whole = [](const char* first, const char* last, int& value) {
    // The empty check comes first so that nothing is read past the part, as with the width of
    // "x1920". The digit check is needed because from_chars accepts a leading minus: without it
    // -5x100 would parse.
    if (first == last || *first < '0' || *first > '9') return false;
    auto [end, error] = std::from_chars(first, last, value);
    // A number too large for int comes back as an error, and end falls short of last when other
    // characters follow the digits, as in 1080px.
    return error == std::errc() && end == last;
  };
  const char* data = text.data();
  return whole(data, data + x, width) && whole(data + x + 1, data + text.size(), height);
}

// A folder or file option given an empty text would silently mean its default.
const CLI::Validator kNotEmpty(
    [](std::string& value) { return value.empty() ? std::string("needs a path, not an empty text") : std::string(); },
    "PATH");

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Heartline: an interactive romance story game.\nRun a subcommand with --help for its options."};
  // Exactly one subcommand must be given; with none, parsing fails instead of falling through to
  // the end of main.
  cli.require_subcommand(1);

  // CLI11 keeps references to the variables its options fill, so this struct and the other option
  // variables have to live until parsing is done.
  app::PlayOptions play;
  // Kept as text because one option sets two numbers; it is split into width and height only when
  // play is the chosen subcommand.
  std::string screen = "1080x1920";
  CLI::App* playCommand = cli.add_subcommand("play", "Play the game (in a window, or headless driven by a script)");
  playCommand->add_flag("--headless", play.headless, "Run without a window, deterministically, with a fixed frame time");
  playCommand->add_option("--script", play.script, "Script of commands (FILE, or - for stdin); in a window it runs the same fixed frames and offers screenshot FILE")
      ->check(kNotEmpty);
  playCommand->add_option("--data-dir", play.dataDir, "Persistent data folder (default: " + app::DefaultDataDir() + ")")
      ->check(kNotEmpty);
  playCommand->add_option("--assets", play.assetsDir, "Assets folder (default: the project's assets and the chapters "
                                                     "the build imported)")
      ->check(kNotEmpty);
  playCommand->add_option("--more-assets", play.moreAssets, "More assets folders, searched after --assets")
      ->check(kNotEmpty);
  playCommand->add_option("--scene", play.scene, "Resource path of the first scene (default: Scenes/Loading, "
                                                 "Scenes/Main or Scenes/Demo, whichever exists first)")
      ->check(kNotEmpty);
  // capture_default_str copies the value the variable holds at this moment into the help text, so
  // the default has to be assigned before this call.
  playCommand->add_option("--screen", screen, "Screen size in pixels, WIDTHxHEIGHT")->capture_default_str();
  playCommand->add_option("--host", play.host, "Host activity: desktop (test ads drawn in the window; the default "
                                               "in a window), none (calls skipped; the default headless) or "
                                               "record (calls printed)")
      ->check(CLI::IsMember({"desktop", "none", "record"}));
  playCommand->add_option("--seed", play.seed, "Seed of the random numbers")->capture_default_str();
  playCommand->add_option("--seconds", play.seconds, "Windowed: quit after this many seconds");
  playCommand->add_option("--screenshot", play.screenshot, "Windowed: save the last frame to this PNG file")
      ->check(kNotEmpty);
  playCommand->add_option("--renderer", play.renderer, "Windowed: how the window draws: auto (the GPU where there is "
                                                       "one, else SDL's software renderer; the default, or "
                                                       "$HEARTLINE_RENDERER), accelerated or software")
      ->check(CLI::IsMember({"auto", "accelerated", "software"}));

  app::ImportOptions import;
  CLI::App* importCommand = cli.add_subcommand("import", "Import story documents into chapter assets");
  auto* lang = importCommand->add_option("--lang", import.languages, "Language code(s) to import (en it fr tr ru de pt es ar pl)");
  auto* all = importCommand->add_flag("--all", import.all, "Import every language");
  // Giving both --lang and --all is a parse error, so the import never has to choose between them.
  lang->excludes(all);
  importCommand->add_option("--from", import.from, "Persistent data folder holding <code>/CHAPTER<n>.txt")->required();
  importCommand->add_option("--to", import.to, "Assets folder to write Chapters/local_<code>/<code>Chapter<n>.json into")
      ->required();
  importCommand->add_option("--assets", import.assetsDir, "Assets folder with the import scene (default: the project's)");
  importCommand->add_flag("--quiet", import.quiet, "No progress bar, only one line per file");

  std::vector<std::string> checkPaths;
  std::string checkAssets;
  CLI::App* checkCommand = cli.add_subcommand("check", "Check story documents: one line per problem, file: passage: ...");
  checkCommand->add_option("paths", checkPaths, "Story documents or folders of them")->required();
  checkCommand->add_option("--assets", checkAssets, "Assets folder with the name sets (default: the project's)");

  // This macro returns from main when parsing throws, which covers --help as well as bad
  // arguments: it prints the help or the error and gives CLI11's exit code. The code below
  // therefore runs only with options that were parsed in full.
  CLI11_PARSE(cli, argc, argv);

  // The value RunImport returns becomes the exit status as it is; an exception is reported under
  // the subcommand's name and gives 1.
  if (importCommand->parsed()) {
    try {
      return app::RunImport(import);
    } catch (const std::exception& e) {
      std::cerr << "heartline import: " << e.what() << '\n';
      return 1;
    }
  }
  if (checkCommand->parsed()) {
    try {
      return app::RunCheck(checkPaths, checkAssets);
    } catch (const std::exception& e) {
      std::cerr << "heartline check: " << e.what() << '\n';
      // An exception during a check gives 2, where import and play give 1.
      return 2;
    }
  }

  if (playCommand->parsed()) {
    int w = 0, h = 0;
    // The order matters: w and h are compared only once ParseScreenSize has succeeded. Each side
    // may be 16 to 16384 inclusive, so 16x16384 passes and 15x1920 is refused with status 2,
    // before any of the game is started.
    if (!ParseScreenSize(screen, w, h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
      std::cerr << "heartline play: --screen takes WIDTHxHEIGHT, e.g. 1080x1920\n";
      return 2;
    }
    // The options take the size only after both checks, so RunPlay gets a width and height within
    // the range.
    play.width = w;
    play.height = h;
    try {
      return app::RunPlay(play);
    } catch (const std::exception& e) {
      std::cerr << "heartline play: " << e.what() << '\n';
      return 1;
    }
  }
  return 0;
}
