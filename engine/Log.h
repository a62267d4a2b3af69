// The engine log: plain text lines exactly as the game writes them. Headless runs print them; tests read them.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  void Write(std::string_view line);
  // Writes the line only the first time this log is asked to write it so; for a warning a caller would repeat
  // on every call. Clear does not forget what was written this way. True when the line was written.
  bool WriteOnce(std::string_view line);
  // Every line also goes to the sink (standard output in headless runs); none by default.
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view line) const;
  void Clear() { lines_.clear(); }
  // Keeps at most this many lines in memory, so a long session does not grow without bound.
  void SetCapacity(size_t lines) { capacity_ = lines; }

 private:
  std::vector<std::string> lines_;
  Sink sink_;
  std::set<std::string, std::less<>> writtenOnce_;
  size_t capacity_ = 100000;
};

}  // namespace engine
