/*
 * Finds a code by scanning the constant table, so returned pointers stay valid.
 */
#include "story/BackgroundCodes.h"

namespace story {

const BackgroundCode* FindBackgroundCode(std::string_view code) {
  for (const BackgroundCode& entry : kBackgroundCodes) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

}  // namespace story
