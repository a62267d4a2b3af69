/*
 * Joins the caller's words to SDL's last error, or to "unknown SDL error" without one.
 */
#include "platform/sdl/SdlError.h"

#include <SDL.h>

namespace platform {

SdlError SdlError::Last(const std::string& what) {
  const char* reason = SDL_GetError();
  return SdlError(what + ": " + (reason && *reason ? reason : "unknown SDL error"));
}

}  // namespace platform
