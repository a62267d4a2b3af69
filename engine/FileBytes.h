// A whole file's bytes in one read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Nullopt when the file cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine
