// Scene and prefab files (JSON). A scene file is {"objects": [object...]}; a prefab file is {"prefab": object}.
// An object is {"name", "active", "position", "scale", "rotation", "components": [{"type", "enabled", fields...}],
// "children": [object...]}, or {"instance": "Prefabs/Stage", ...} for a copy of a prefab placed there. References are paths from the file's roots, by names ("Root/Child") or by
// indices ("@0/3"). Unknown keys, types, fields and operations stop the load with a LoadError naming the file,
// the object and the name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class GameObject;
class Scene;

// Builds the objects detached from any scene (no hooks run) with every field and reference set.
std::vector<std::shared_ptr<GameObject>> BuildObjects(Engine& engine, const nlohmann::json& objects,
                                                      const std::string& file);
// Adds a scene file's objects to the scene as roots; every object of the file exists before the first hook runs.
void LoadSceneFile(Scene& scene, const nlohmann::json& document, const std::string& file);
std::shared_ptr<GameObject> LoadPrefabFile(Engine& engine, const nlohmann::json& document, const std::string& file);
nlohmann::json SavePrefabFile(const GameObject& root);
nlohmann::json SaveSceneFile(const std::vector<const GameObject*>& roots);

}  // namespace engine
