/*
 * Keeps lines in memory and hands each to the sink, if set.
 */
#include "engine/Log.h"

#include <algorithm>

namespace engine {

void Log::Write(std::string_view line) {
  // Dropping the oldest half at once, 50000 of 100000, avoids shifting the vector on every later
  // write.
  if (lines_.size() >= capacity_) lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(capacity_ / 2));
  lines_.emplace_back(line);
  if (sink_) sink_(line);
}

bool Log::WriteOnce(std::string_view line) {
  if (writtenOnce_.contains(line)) return false;
  writtenOnce_.emplace(line);
  Write(line);
  return true;
}

bool Log::Contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace engine
