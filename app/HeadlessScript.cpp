/*
 * Reads a script line by line, splits each line into tokens and runs the matching command against
 * the engine or the host bridge. Commands that need time to pass go through Frames, which advances
 * the engine in fixed steps and stops once a quit is requested. A command reports failure by
 * throwing; Run turns that into one printed error with the line number and ends the script.
 * Commands added by the game are looked up after the built-in ones and may call back into Execute,
 * so the token lists and the nesting depth are managed per call.
 */
#include "app/HeadlessScript.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>

#include "app/StateReport.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "host/HostBridge.h"

namespace app {

namespace {

[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

// stoi stops at the first character it cannot use, so the count of characters used must equal the
// length: "12" passes, "12x" fails. Text with no number and values beyond int throw, are swallowed
// here and end in the same message.
int ToInt(const std::string& text, const char* what) {
  try {
    size_t used = 0;
    int value = std::stoi(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  Fail(std::string("expected ") + what + ", got \"" + text + "\"");
}

double ToNumber(const std::string& text, const char* what) {
  try {
    size_t used = 0;
    double value = std::stod(text, &used);
    // stod also accepts "inf" and "nan"; the finite check turns them down, so callers can compare
    // and round the result.
    if (used == text.size() && std::isfinite(value)) return value;
  } catch (const std::exception&) {
  }
  Fail(std::string("expected ") + what + ", got \"" + text + "\"");
}

// "90s", "30m", "5h", "2d", or plain seconds; a leading sign is allowed.
int64_t ToDurationTicks(const std::string& text) {
  // Checked first because back() on an empty string is undefined.
  if (text.empty()) Fail("expected a duration");
  char unit = text.back();
  double scale = 1;
  std::string number = text;
  // Only a known unit letter is cut off. "2d" becomes 2 times 86400, or 172800 seconds; "90" keeps
  // its last digit and counts as seconds; "90x" keeps the x and fails in ToNumber.
  if (unit == 's' || unit == 'm' || unit == 'h' || unit == 'd') {
    number.pop_back();
    scale = unit == 's' ? 1 : unit == 'm' ? 60 : unit == 'h' ? 3600 : 86400;
  }
  const double seconds = ToNumber(number, "a duration such as 90s, 30m, 5h or 2d") * scale;
  // Checked before the cast, which is undefined for a double beyond the integer's range.
  constexpr double kMaxSeconds = 10000.0 * 366 * 86400;
  if (std::fabs(seconds) > kMaxSeconds) Fail("a duration is at most 10000 years, got \"" + text + "\"");
  return static_cast<int64_t>(seconds * engine::kTicksPerSecond);
}

// "+02:00", "-05:30", "+0", "0".
int64_t ToOffsetSeconds(const std::string& text) {
  // The sign is taken off first so that it covers the minutes too: "-05:30" gives -(5 * 3600 + 30
  // * 60) = -19800.
  int sign = 1;
  std::string rest = text;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    sign = rest[0] == '-' ? -1 : 1;
    rest.erase(0, 1);
  }
  int hours = 0, minutes = 0;
  size_t colon = rest.find(':');
  // Without a colon, find returns npos and substr takes the whole text, so "+2" is two hours.
  hours = ToInt(rest.substr(0, colon), "an offset such as +02:00");
  if (colon != std::string::npos) minutes = ToInt(rest.substr(colon + 1), "an offset such as +02:00");
  // The test for negatives catches a second sign, as in "+-5", which ToInt reads as -5.
  if (hours > 18 || minutes > 59 || hours < 0 || minutes < 0) Fail("offset out of range: " + text);
  return sign * (hours * 3600 + minutes * 60);
}

// Tries the narrowest reading first: 3 is an int, 3.5 a float because stoi uses just one of its
// three characters, and 3x stays text. A whole number too large for int falls through to float.
// Quoting keeps "3" or "true" as text.
engine::Argument ToArgument(const std::string& token, bool quoted) {
  if (quoted) return token;
  if (token == "true") return true;
  if (token == "false") return false;
  try {
    size_t used = 0;
    int i = std::stoi(token, &used);
    if (used == token.size()) return i;
  } catch (const std::exception&) {
  }
  try {
    size_t used = 0;
    float f = std::stof(token, &used);
    if (used == token.size()) return f;
  } catch (const std::exception&) {
  }
  return token;
}

engine::GameObject* FindObject(engine::Engine& engine, const std::string& path) {
  engine::GameObject* object = engine.scene().FindPath(path);
  if (!object) Fail("no object \"" + path + "\" in the scene");
  return object;
}

struct ExtraCommand {
  std::string usage;
  HeadlessScript::Command run;
};

std::map<std::string, ExtraCommand>& ExtraCommands() {
  // Built on first use, so AddCommand works even when called while other static objects are still
  // being initialised.
  static std::map<std::string, ExtraCommand> commands;
  return commands;
}

}  // namespace

void HeadlessScript::AddCommand(std::string name, std::string usage, Command command) {
  // Adding a name a second time replaces the earlier command and its usage.
  ExtraCommands()[std::move(name)] = {std::move(usage), std::move(command)};
}

HeadlessScript::HeadlessScript(engine::Engine& engine, host::HostBridge& bridge,
                               std::function<void(const std::string&)> print)
    : engine_(engine), bridge_(bridge), print_(std::move(print)) {}

// Splits on spaces and tabs. The line click "Menu/Play Button" # start gives two tokens, with
// quoted false and true. Throws on an unclosed quote. The two lists have equal length on normal
// return.
void HeadlessScript::Tokenize(const std::string& line, std::vector<std::string>& tokens, std::vector<bool>& quoted) {
  size_t count = 0;
  quoted.clear();
  // Each token is written over the string already in its place: a script's lines have the same few shapes.
  auto next = [&]() -> std::string& {
    // Growing the list may move its strings, so a reference from next() holds until the following
    // call.
    if (count == tokens.size()) tokens.emplace_back();
    std::string& token = tokens[count++];
    token.clear();
    return token;
  };
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // A # opens a comment at the start of a token; inside one, as in a#b, it is an ordinary
    // character.
    if (i >= line.size() || line[i] == '#') break;
    std::string& token = next();
    if (line[i] == '"') {
      ++i;
      quoted.push_back(true);
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '\\' && i < line.size()) {
          char escaped = line[i++];
          // Backslash n becomes a line break; any other escaped character stands for itself, which
          // is how a quote or a backslash gets into quoted text.
          token += escaped == 'n' ? '\n' : escaped;
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          token += c;
        }
      }
      if (!closed) Fail("unclosed quote");
    } else {
      const size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
      token.assign(line, start, i - start);
      quoted.push_back(false);
    }
  }
  // Drops tokens left over from a longer earlier line; without it they would be taken for
  // arguments of this one.
  tokens.resize(count);
}

void HeadlessScript::Frames(int count) {
  // The quit request is tested before each step, so fewer than count frames may run, and none at
  // all after a quit.
  for (int i = 0; i < count && !engine_.application().quitRequested(); ++i) {
    if (beforeFrame) beforeFrame();
    engine_.RunFrame(kFrameTime);
    if (afterFrame) afterFrame();
  }
}

bool HeadlessScript::Run(std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    // Blank and comment lines are counted too, so the number in an error matches the script file.
    ++number;
    // getline leaves the carriage return of a Windows line ending, which would otherwise become
    // part of the last token.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    try {
      Execute(line);
    } catch (const std::exception& e) {
      Print("error: line " + std::to_string(number) + ": " + e.what());
      return false;
    }
    // Tested after every command: the remaining lines are skipped, and the run still counts as
    // successful.
    if (engine_.application().quitRequested()) {
      Print("quit");
      break;
    }
  }
  return true;
}

int HeadlessScript::RunFile(const std::string& path) {
  if (path == "-") return Run(std::cin) ? 0 : 1;
  std::error_code ec;
  // Tested before opening, since on some systems a folder opens as a stream without an error. The
  // error code overload keeps a failed lookup from throwing.
  if (std::filesystem::is_directory(path, ec)) {
    std::cerr << "heartline: the script " << path << " is a folder, not a file\n";
    return 2;
  }
  std::ifstream in(path);
  if (!in) {
    std::cerr << "heartline: cannot read the script " << path << '\n';
    return 2;
  }
  return Run(in) ? 0 : 1;
}

void HeadlessScript::Execute(const std::string& line) {
  // Commands one after another share the token lists; one run from inside another command gets its own.
  std::vector<std::string> ownArgs;
  std::vector<bool> ownQuoted;
  const bool outermost = executing_ == 0;
  std::vector<std::string>& args = outermost ? args_ : ownArgs;
  std::vector<bool>& quoted = outermost ? quoted_ : ownQuoted;
  ++executing_;
  // The destructor lowers the depth on every way out, exceptions included. If a failed command
  // left the depth raised, later commands would no longer count as outermost.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{executing_};
  Tokenize(line, args, quoted);
  if (args.empty()) return;
  const std::string& command = args[0];
  auto need = [&](size_t n, const char* usage) {
    // The name itself is token 0, so n arguments need n + 1 tokens.
    if (args.size() < n + 1) Fail(std::string("usage: ") + usage);
  };

  if (command == "frames") {
    need(1, "frames N");
    int n = ToInt(args[1], "a number of frames");
    if (n < 0) Fail("a number of frames is 0 or more");
    Frames(n);
  } else if (command == "seconds") {
    need(1, "seconds S");
    double s = ToNumber(args[1], "a number of seconds");
    if (s < 0) Fail("a number of seconds is 0 or more");
    // Rounded because the float frame time is not exactly a sixtieth: 2.5 seconds comes out a hair
    // off 150 and must give 150 frames.
    const double frames = std::round(s / kFrameTime);
    // Compared as a double before the cast, which is undefined for a value that int cannot hold.
    if (frames > std::numeric_limits<int>::max())
      Fail("too many seconds to run: at most " + std::to_string(std::numeric_limits<int>::max() / 60) + ", got " +
           args[1]);
    Frames(static_cast<int>(frames));
  } else if (command == "tap" || command == "press" || command == "move" || command == "release") {
    need(2, "tap X Y");
    engine::Vec2 p{static_cast<float>(ToNumber(args[1], "a pixel x")), static_cast<float>(ToNumber(args[2], "a pixel y"))};
    if (command == "tap" || command == "press") engine_.input.PressPointer(p);
    if (command == "move") engine_.input.MovePointer(p);
    if (command == "release") engine_.input.ReleasePointer(p);
    // The pointer event is queued on the input first, then one frame runs. A tap adds a release
    // and a second frame, so press and release fall in different frames.
    Frames(1);
    if (command == "tap") {
      engine_.input.ReleasePointer(p);
      Frames(1);
    }
  } else if (command == "click") {
    need(1, "click PATH");
    engine::GameObject* object = FindObject(engine_, args[1]);
    auto* button = object->GetComponent<engine::Button>();
    if (!button) Fail("\"" + args[1] + "\" is not a button");
    // A refused click is printed and the script goes on, unlike a missing object or button, which
    // ends it.
    if (!button->Click()) Print("click " + args[1] + ": not clickable (hidden or not interactable)");
    Frames(1);
  } else if (command == "back") {
    engine_.input.PressBackKey();
    Frames(1);
  } else if (command == "call") {
    need(2, "call PATH Type.Operation [ARGUMENT]");
    engine::GameObject* object = FindObject(engine_, args[1]);
    // Splits at the first dot: the type is what stands before it, the operation everything after.
    size_t dot = args[2].find('.');
    if (dot == std::string::npos) Fail("name the operation as Type.Operation");
    std::string type = args[2].substr(0, dot), operation = args[2].substr(dot + 1);
    // Handled before the component lookup, because SetActive belongs to the object itself and not
    // to one of its components.
    if (type == engine::kObjectCallTarget && operation == "SetActive") {
      // What a button's event may do, so a script can open a popup no operation opens.
      if (args.size() < 4) Fail("GameObject.SetActive takes true or false");
      try {
        object->SetActive(engine::ArgumentAsBool(ToArgument(args[3], quoted[3])));
      } catch (const std::invalid_argument& e) {
        Fail(std::string("GameObject.SetActive: ") + e.what());
      }
      return;
    }
    engine::Component* component = object->GetComponentByTypeName(type);
    if (!component) Fail("\"" + args[1] + "\" has no " + type);
    const engine::OperationInfo* op = component->type().FindOperation(operation);
    if (!op) Fail(type + " has no operation \"" + operation + "\"");
    // Stays default-constructed when the script gives no argument; the operation then decides
    // whether it can work with that.
    engine::Argument argument;
    if (args.size() > 3) argument = ToArgument(args[3], quoted[3]);
    // A rejected argument is rethrown with the type and operation in front, so the printed error
    // says which call failed.
    try {
      op->call(*component, argument);
    } catch (const std::invalid_argument& e) {
      Fail(type + "." + operation + ": " + e.what());
    }
  } else if (command == "message") {
    need(1, "message METHOD [TEXT]");
    std::string text;
    // The words are joined with single spaces; wider gaps survive only inside quotes.
    for (size_t i = 2; i < args.size(); ++i) text += (i > 2 ? " " : "") + args[i];
    bridge_.PostMessage({args[1], text, ""});
  } else if (command == "clock") {
    need(2, "clock set|shift|offset VALUE");
    engine::LocalClock& clock = engine_.clock;
    if (args[1] == "set") {
      int64_t ticks = 0;
      if (!engine::ParseIsoTicks(args[2], ticks)) Fail("expected a local time such as 2026-12-23T10:00:00");
      // The time is the local time the device shows; UTC follows from the offset at that moment.
      int64_t offset = clock.OffsetSecondsAt(ticks) * engine::kTicksPerSecond;
      // With an offset of 7200 seconds, setting 10:00 local stores 08:00 UTC.
      clock.SetUtc(ticks - offset, engine_.time.time);
    } else if (args[1] == "shift") {
      const int64_t shift = ToDurationTicks(args[2]);
      // Within the years a date can be written in.
      const int64_t to = clock.LocalNow() + shift;
      if (to < engine::TicksFromCivil(1, 1, 1) || to > engine::TicksFromCivil(9999, 12, 31, 23, 59, 59))
        Fail("the clock would leave the years 0001 to 9999");
      clock.Shift(shift);
    } else if (args[1] == "offset") {
      int64_t seconds = ToOffsetSeconds(args[2]);
      if (args.size() > 4 && args[3] == "from") {
        int64_t from = 0;
        if (!engine::ParseIsoTicks(args[4], from)) Fail("expected a UTC time such as 2026-12-23T10:00:00");
        clock.AddOffsetChange(from, seconds);
      } else {
        clock.SetFixedOffset(seconds);
      }
    } else {
      Fail("usage: clock set TIME | clock shift DURATION | clock offset +HH:MM [from UTC-TIME]");
    }
    Print("clock " + engine::FormatIsoTicks(clock.LocalNow()) + " local");
  } else if (command == "state") {
    for (const std::string& l : DescribeState(engine_)) Print(l);
  } else if (command == "key") {
    need(1, "key NAME");
    engine::SettingsStore& store = engine_.store();
    const std::string& key = args[1];
    // The text read passes a marker as the default. Getting the marker back for a key that exists
    // is taken to mean that the value is not text, and it is read as an int instead.
    if (!store.HasKey(key))
      Print("key " + key + " absent");
    else if (store.GetString(key, "\x01") != "\x01")
      Print("key " + key + " = \"" + store.GetString(key) + "\"");
    else
      Print("key " + key + " = " + std::to_string(store.GetInt(key)));
  } else if (command == "scene") {
    need(1, "scene PATH");
    if (!engine_.scenes().LoadScene(args[1])) Fail("the scene \"" + args[1] + "\" could not be loaded");
  } else if (command == "wait-scene") {
    need(1, "wait-scene PATH [MAX-SECONDS]");
    const double limit = args.size() > 2 ? ToNumber(args[2], "a number of seconds") : 10;
    if (limit < 0 || limit > 3600) Fail("wait-scene waits 0 to 3600 seconds");
    // The limit becomes a frame count: the default 10 seconds is 600 frames, the maximum 3600 is
    // 216000.
    const int maxFrames = static_cast<int>(std::round(limit / kFrameTime));
    int frames = 0;
    // The path is compared before the first frame, so a scene that is already running is reported
    // after 0 frames.
    while (engine_.scenes().activeScenePath() != args[1] && frames < maxFrames &&
           !engine_.application().quitRequested()) {
      Frames(1);
      ++frames;
    }
    if (engine_.scenes().activeScenePath() != args[1])
      Fail("the scene " + args[1] + " is not running after " + std::to_string(frames) +
           " frames (the running one is " +
           (engine_.scenes().activeScenePath().empty() ? std::string("none")
                                                       : engine_.scenes().activeScenePath()) +
           ")");
    Print("scene " + args[1] + " after " + std::to_string(frames) + " frames");
  } else if (command == "expect-log") {
    need(1, "expect-log \"LINE\"");
    if (!engine_.log.Contains(args[1])) Fail("the log has no line \"" + args[1] + "\"");
  } else if (command == "expect-key") {
    need(2, "expect-key NAME VALUE");
    engine::SettingsStore& store = engine_.store();
    std::string actual = store.GetString(args[1], "\x01");
    // Turns a missing key into the word absent and a number into its decimal text, so one text
    // comparison serves all cases: expect-key coins 5 matches a stored int 5.
    if (actual == "\x01") actual = store.HasKey(args[1]) ? std::to_string(store.GetInt(args[1])) : "absent";
    if (actual != args[2]) Fail("key " + args[1] + " is " + actual + ", expected " + args[2]);
  } else if (command == "print") {
    std::string text;
    for (size_t i = 1; i < args.size(); ++i) text += (i > 1 ? " " : "") + args[i];
    Print(text);
  } else if (auto it = ExtraCommands().find(command); it != ExtraCommands().end()) {
    // Reached after the built-in names have failed to match, so an added command cannot take over
    // one of them.
    try {
      it->second.run(*this, std::vector<std::string>(args.begin() + 1, args.end()));
    } catch (const std::invalid_argument& e) {
      // An invalid_argument is treated as wrong usage and gets the usage text appended; other
      // exceptions pass through unchanged.
      Fail(std::string(e.what()) + " (usage: " + it->second.usage + ")");
    }
  } else {
    Fail("unknown command \"" + command + "\"");
  }
}

}  // namespace app
