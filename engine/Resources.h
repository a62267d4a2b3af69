// Packaged resources by path ("BGS/CAFE", "Chapters/local_en/enChapter1", "Languages/local_it") from the
// assets folder. Paths are checked before they touch the file system: no "..", no absolute paths, only
// letters, digits, "_", "-", "." and "/" separators.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Assets.h"

namespace engine {

class Engine;
class GameObject;

bool IsSafeResourcePath(std::string_view path);
// Width and height from the start of a PNG file (signature and header chunk); nullopt for bytes that are no PNG
// or a size of zero.
std::optional<std::pair<int, int>> PngSize(std::string_view bytes);

class Resources {
 public:
  Resources(Engine& engine, std::filesystem::path assetsFolder);

  const std::filesystem::path& folder() const { return folders_.front(); }
  // Another folder searched after the ones before it (generated assets, such as imported chapters).
  void AddFolder(std::filesystem::path folder) { folders_.push_back(std::move(folder)); }
  // A picture "<path>.png" or "<path>.svg"; null when there is none. An SVG's file is the build's rasterised
  // copy, "<path>.pixels", when a folder holds one (its size stays the drawing's).
  Sprite LoadSprite(std::string_view path);
  // A sound "<path>.ogg" or "<path>.wav"; null when there is none.
  AudioClip LoadAudioClip(std::string_view path);
  // A text resource "<path>.txt" (or the file itself when the path names one); nullopt when there is none.
  std::optional<std::string> LoadText(std::string_view path);
  // A prefab "<path>.json": loaded once and kept outside the scene, so it runs no hooks. Copy it into
  // the scene with Scene::Instantiate. Null when there is none; a broken file is logged and gives null.
  GameObject* LoadPrefab(std::string_view path);
  void ForgetPrefab(std::string_view path);
  // The prefabs being loaded, each copied by the one before it: a copy of one of them is a cycle.
  const std::vector<std::string>& prefabsLoading() const { return prefabsLoading_; }
  std::optional<std::filesystem::path> FileFor(std::string_view path, std::initializer_list<const char*> extensions) const;

 private:
  Engine& engine_;
  std::vector<std::filesystem::path> folders_;
  std::map<std::string, Sprite, std::less<>> sprites_;
  std::map<std::string, AudioClip, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<GameObject>, std::less<>> prefabs_;
  std::vector<std::string> prefabsLoading_;
};

}  // namespace engine
