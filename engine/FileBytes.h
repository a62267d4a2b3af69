// A whole file's bytes in one read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Nullopt when the file cannot be opened or read. The string's capacity holds `spare` bytes more than its size, so
// that a reader that looks past the end (a parser's padding) can take the text where it is.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t spare = 0);

}  // namespace engine
