/*
 * Reads a file in binary mode, learning its size by opening it at the end.
 */
#include "engine/FileBytes.h"

#include <fstream>

namespace engine {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t spare) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  // A position of -1 means the size could not be determined.
  if (size < 0) return std::nullopt;
  std::string text;
  // Reserved before resizing, so the spare room is there without a second allocation.
  text.reserve(static_cast<size_t>(size) + spare);
  text.resize(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(text.data(), size)) return std::nullopt;
  return text;
}

}  // namespace engine
