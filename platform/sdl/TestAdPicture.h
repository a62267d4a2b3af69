// The picture of the desktop host's native test advertisement: a PNG with the game's logo on a band of
// colour, in the wide shape native ads come in.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Writes the picture to `file`; `logo` is drawn on it when SDL_image can read it. False, with the reason in
// `error`, when the file cannot be written.
bool WriteTestAdPicture(const std::filesystem::path& file, const std::filesystem::path& logo,
                        std::string* error = nullptr);

}  // namespace platform
