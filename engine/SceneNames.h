// The scene-name table: the names game code loads scenes by ("mainScene") and the resource paths they stand
// for, designed with the scenes in the assets' "SceneNames.json": {"scenes": {"mainScene": "Scenes/Main"}}.
// Any name the table does not hold is refused, so a name from data never becomes a path unchecked.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources;

class SceneNames {
 public:
  explicit SceneNames(Resources& resources) : resources_(resources) {}

  // The scene's resource path; nullopt with `error` saying why (an unknown name, a missing or broken table).
  std::optional<std::string> PathOf(std::string_view name, std::string& error);

 private:
  // Read on first use; a broken table holds no names and keeps what is wrong with it.
  void Read();

  Resources& resources_;
  bool read_ = false;
  std::string problem_;
  std::map<std::string, std::string, std::less<>> paths_;
};

}  // namespace engine
