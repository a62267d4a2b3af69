// Scene and prefab files (JSON). A scene file is {"objects": [object...]}; a prefab file is {"prefab": object}.
// Either may hold {"templates": {"Name": object...}}: objects written once and only copied, each read as a
// prefab of its own (its reference paths start at the template as root 0).
// An object is {"name", "active", "position", "scale", "rotation", "components": [{"type", "enabled",
// fields...}], "children": [object...]}. A copy is {"instance": "Prefabs/Stage", ...} (a prefab) or
// {"template": "Name", ...} (a template of the file): it may rename, move, show or hide it, add components
// and append children, and its "remove" (child paths, "Content/Speaker") and then "set" ({"Type" or
// "Child/Path:Type": {field: value}}) change what was copied. References are paths from the file's roots, by
// names ("Root/Child") or by indices ("@0/3"), resolved once every object exists. Unknown keys, types,
// fields, templates, paths and operations stop the load with a LoadError naming the file, the object and the
// name. Objects nest at most kMaxObjectDepth deep (copies included) and the JSON text at most kMaxJsonDepth,
// so that no outside file can make the reader recurse without bound.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class GameObject;
class Scene;

// Far above any designed scene; the readers recurse once per level.
constexpr int kMaxObjectDepth = 256;
// Prefabs or templates copied one inside another: each level loads a whole file, so fewer than objects.
constexpr int kMaxCopyChain = 64;
// Room for kMaxObjectDepth objects ("children" lists between them) and their field values.
constexpr int kMaxJsonDepth = 1024;

// The JSON document of a scene or prefab file; a LoadError naming `file` when the text is not JSON or nests
// deeper than kMaxJsonDepth (checked before parsing, as the parsed tree is copied recursively).
nlohmann::json ParseFileJson(std::string_view text, const std::string& file);

// Builds the objects detached from any scene (no hooks run) with every field and reference set.
std::vector<std::shared_ptr<GameObject>> BuildObjects(Engine& engine, const nlohmann::json& objects,
                                                      const std::string& file);
// The same for a whole scene file ("objects" and its "templates"), checking the document's keys.
std::vector<std::shared_ptr<GameObject>> BuildSceneObjects(Engine& engine, const nlohmann::json& document,
                                                           const std::string& file);
// Builds a scene file's objects a root at a time, detached from any scene (no hooks run), so that a load can
// be spread over frames. The file's templates are built with the first root, and the references between
// objects are resolved by Finish, once every object exists. The document must outlive the builder; every
// step may throw a LoadError.
class SceneFileBuilder {
 public:
  // A LoadError when the document is no scene file.
  SceneFileBuilder(Engine& engine, const nlohmann::json& document, const std::string& file);
  ~SceneFileBuilder();
  SceneFileBuilder(const SceneFileBuilder&) = delete;

  size_t rootCount() const;
  size_t rootsBuilt() const;
  // Builds the next root with its subtree; the number of objects it holds (0 when every root is built).
  int BuildNext();
  // Builds what is left, resolves the references and hands the roots over.
  std::vector<std::shared_ptr<GameObject>> Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Adds a scene file's objects to the scene as roots; every object of the file exists before the first hook runs.
void LoadSceneFile(Scene& scene, const nlohmann::json& document, const std::string& file);
std::shared_ptr<GameObject> LoadPrefabFile(Engine& engine, const nlohmann::json& document, const std::string& file);
// When a prefab's parts are built. kWhenNeeded: the root's children that are inactive copies of the file's
// templates, changed only by "name", "set" and "remove" (a chapter's passages), are built the first time
// anything looks inside them (GameObject::EnsureBuilt), and so are the copies of them that Instantiate makes; a
// broken one is then logged and stays empty, where kAtLoad refuses the whole file.
enum class CopiesBuilt { kAtLoad, kWhenNeeded };
// The same from the file's text, read without building a document first; what LoadPrefabFile would build, or
// the LoadError it would give (tested against it). When `readableAfter` bytes after the text may be read too
// (kJsonPadding or more, as ReadWholeFile leaves them), the text is parsed where it is rather than copied.
constexpr size_t kJsonPadding = 64;
std::shared_ptr<GameObject> LoadPrefabText(Engine& engine, std::string_view text, const std::string& file,
                                           CopiesBuilt copies = CopiesBuilt::kAtLoad, size_t readableAfter = 0);
nlohmann::json SavePrefabFile(const GameObject& root);
nlohmann::json SaveSceneFile(const std::vector<const GameObject*>& roots);

}  // namespace engine
