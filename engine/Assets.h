// Handles to pictures and sound pieces. The scene layer only names them; a platform backend loads the
// pixels or samples when it needs them.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct SpriteAsset {
  std::string path;      // resource path ("BGS/CAFE") or, for pictures read at run time, the file address
  std::string file;      // the file that holds the pixels
  int width = 0, height = 0;
  float pixelsPerUnit = 100;
};
using Sprite = std::shared_ptr<const SpriteAsset>;

struct AudioClipAsset {
  std::string path;
  std::string file;
};
using AudioClip = std::shared_ptr<const AudioClipAsset>;

}  // namespace engine
