// The language that drives a headless run: one command per line, "#" starts a comment. Every line the script
// prints starts with "> ", so it stands apart from the engine's log lines. See docs/headless.md.
#pragma once

#include <functional>
#include <istream>
#include <string>
#include <vector>

namespace engine {
class Engine;
}
namespace host {
class HostBridge;
}

namespace app {

class HeadlessScript {
 public:
  static constexpr float kFrameTime = 1.0f / 60;
  static constexpr const char* kPrefix = "> ";

  HeadlessScript(engine::Engine& engine, host::HostBridge& bridge, std::function<void(const std::string&)> print);

  // Runs every command; stops at the first failing one (a malformed command, a missing object, an unmet
  // expectation) and returns false after printing "> error: line N: ...".
  bool Run(std::istream& script);
  // Runs a script file ("-" for standard input): 0 when every command ran, 1 when one failed, 2 when the file
  // cannot be read (said on standard error).
  int RunFile(const std::string& path);
  // One command; throws std::runtime_error with a readable message when it cannot be run.
  void Execute(const std::string& line);

  // The tokens of a command line, quotes removed; quoted[i] tells whether token i was quoted (always a text).
  static void Tokenize(const std::string& line, std::vector<std::string>& tokens, std::vector<bool>& quoted);

  // Commands the game adds (the story's "choose" and "play-chapter"): given the arguments after the name.
  using Command = std::function<void(HeadlessScript& script, const std::vector<std::string>& args)>;
  static void AddCommand(std::string name, std::string usage, Command command);

  void Frames(int count);
  // Run around every frame when set: a window polls its events before and shows the frame after.
  std::function<void()> beforeFrame, afterFrame;
  void Print(const std::string& text) { print_(kPrefix + text); }
  engine::Engine& engine() { return engine_; }

 private:
  engine::Engine& engine_;
  host::HostBridge& bridge_;
  std::function<void(const std::string&)> print_;
  std::vector<std::string> args_;
  std::vector<bool> quoted_;
  int executing_ = 0;
};

}  // namespace app
