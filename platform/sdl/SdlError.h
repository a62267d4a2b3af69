// What the SDL backends throw when SDL cannot give them a window, a renderer or an audio device.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class SdlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // "<what>: <SDL's last error>".
  static SdlError Last(const std::string& what);
};

}  // namespace platform
