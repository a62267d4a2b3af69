/*
 * Turns scene names into resource paths through a table read once, at the first lookup. Read fills
 * either paths_ or problem_, and PathOf uses whichever is set to answer or to explain the refusal.
 */
#include "engine/SceneNames.h"


#include "engine/FileBytes.h"
#include "engine/FileContext.h"
#include "engine/Resources.h"
#include "engine/SceneFile.h"

namespace engine {

namespace {
constexpr const char* kTable = "SceneNames";
constexpr std::string_view kSceneFolder = "Scenes/";
}  // namespace

void SceneNames::Read() {
  // Set before anything can fail, so a missing or broken table is not read again at each lookup.
  read_ = true;
  auto file = resources_.FileFor(kTable, {".json"});
  if (!file) {
    problem_ = "the assets hold no scene-name table (SceneNames.json)";
    return;
  }
  try {
    const nlohmann::json document = ParseFileJson(ReadWholeFile(*file).value_or(""), "SceneNames.json");
    // The order matters: the document is const, so indexing "scenes" is valid only once contains
    // has found it. The size check refuses any further key.
    if (!document.is_object() || document.size() != 1 || !document.contains("scenes") ||
        !document["scenes"].is_object())
      throw LoadError("SceneNames.json: holds only {\"scenes\": {\"name\": \"Scenes/Path\"}}");
    std::map<std::string, std::string, std::less<>> paths;
    for (auto it = document["scenes"].begin(); it != document["scenes"].end(); ++it) {
      const std::string where = "SceneNames.json: the scene \"" + it.key() + "\"";
      if (!it->is_string()) throw LoadError(where + " needs a resource path (\"Scenes/Main\")");
      const std::string& path = it->get_ref<const std::string&>();
      // The rfind from position 0 tests the prefix: "Scenes/Main" passes, while "Prefabs/Main" and
      // the bare "Scenes/" are refused.
      if (!IsSafeResourcePath(path) || path.rfind(kSceneFolder, 0) != 0 || path.size() == kSceneFolder.size())
        throw LoadError(where + " names \"" + path + "\", not a path under Scenes/");
      paths[it.key()] = path;
    }
    // Taken over only when every entry has passed, so one bad entry leaves the table empty.
    paths_ = std::move(paths);
  } catch (const LoadError& e) {
    problem_ = e.what();
  }
}

std::optional<std::string> SceneNames::PathOf(std::string_view name, std::string& error) {
  if (!read_) Read();
  if (auto it = paths_.find(name); it != paths_.end()) return it->second;
  if (!problem_.empty()) {
    error = "no scene \"" + std::string(name) + "\": " + problem_;
    return std::nullopt;
  }
  std::string known;
  for (const auto& [knownName, path] : paths_) known += (known.empty() ? "" : ", ") + knownName;
  error = "no scene named \"" + std::string(name) +
          "\" in SceneNames.json (it knows: " + (known.empty() ? "none" : known) + ")";
  return std::nullopt;
}

}  // namespace engine
