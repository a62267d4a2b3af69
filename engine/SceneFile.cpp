#include "engine/SceneFile.h"

#include "engine/Engine.h"
#include "engine/FileContext.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Scene.h"

namespace engine {

namespace {

void ReadVector(Vec3& out, const nlohmann::json& j, LoadContext& ctx, const char* key) {
  auto scope = ctx.Field(key);
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    out = {j[0].get<float>(), j[1].get<float>(), out.z};
    return;
  }
  ReadFloats(&out.x, 3, j, ctx);
}

void ReadComponent(GameObject& object, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) ctx.Fail("a component needs a \"type\"");
  std::string typeName = j["type"].get<std::string>();
  const TypeInfo* type = Registry::Global().Find(typeName);
  if (!type) ctx.Fail("unknown component type \"" + typeName + "\"");
  auto scope = ctx.Object(typeName);
  std::unique_ptr<Component> component = type->create();
  Component& c = *component;
  object.AdoptComponentForCopy(std::move(component));
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "type") continue;
    if (it.key() == "enabled") {
      if (!it->is_boolean()) ctx.Fail("\"enabled\" is true or false");
      c.SetEnabled(it->get<bool>());  // no scene yet: no hooks
      continue;
    }
    const FieldInfo* field = type->FindField(it.key());
    if (!field) ctx.Fail("unknown field \"" + it.key() + "\" of " + typeName);
    auto fieldScope = ctx.Field(it.key());
    field->read(c, it.value(), ctx);
  }
}

std::shared_ptr<GameObject> ReadObject(const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("an object is a JSON object");
  std::shared_ptr<GameObject> object;
  if (j.contains("instance")) {
    // A copy of a prefab, placed here; the file may rename, move and show or hide it.
    if (!j["instance"].is_string()) ctx.Fail("\"instance\" names a prefab's resource path");
    std::string path = j["instance"].get<std::string>();
    GameObject* prefab = ctx.engine().resources().LoadPrefab(path);
    if (!prefab) ctx.Fail("no prefab \"" + path + "\" in the assets");
    object = CopyObjectTree(*prefab);
    if (j.contains("name")) {
      if (!j["name"].is_string()) ctx.Fail("\"name\" is a text");
      object->SetName(j["name"].get<std::string>());
    }
  } else {
    if (!j.contains("name") || !j["name"].is_string()) ctx.Fail("an object needs a \"name\"");
    object = std::make_shared<GameObject>(j["name"].get<std::string>());
  }
  auto scope = ctx.Object(object->name());
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key == "name" || key == "instance") continue;
    if (key == "active") {
      if (!it->is_boolean()) ctx.Fail("\"active\" is true or false");
      object->SetActiveFlagForCopy(it->get<bool>());
    } else if (key == "position") {
      ReadVector(object->transform.localPosition, *it, ctx, "position");
    } else if (key == "scale") {
      ReadVector(object->transform.localScale, *it, ctx, "scale");
    } else if (key == "rotation") {
      if (!it->is_number()) ctx.Fail("\"rotation\" is a number of degrees");
      object->transform.localRotation = it->get<float>();
    } else if (key == "components") {
      if (!it->is_array()) ctx.Fail("\"components\" is a list");
      for (const auto& c : *it) ReadComponent(*object, c, ctx);
    } else if (key == "children") {
      if (!it->is_array()) ctx.Fail("\"children\" is a list");
      for (const auto& child : *it) object->AdoptChildForCopy(ReadObject(child, ctx));
    } else {
      ctx.Fail("unknown key \"" + key + "\"");
    }
  }
  return object;
}

nlohmann::json WriteObject(const GameObject& object, SaveContext& ctx) {
  nlohmann::json j;
  j["name"] = object.name();
  if (!object.activeSelf()) j["active"] = false;
  const Transform& t = object.transform;
  if (t.localPosition != Vec3{}) j["position"] = {t.localPosition.x, t.localPosition.y, t.localPosition.z};
  if (t.localScale != Vec3{1, 1, 1}) j["scale"] = {t.localScale.x, t.localScale.y, t.localScale.z};
  if (t.localRotation != 0) j["rotation"] = t.localRotation;
  if (!object.components().empty()) {
    nlohmann::json& components = j["components"];
    components = nlohmann::json::array();
    for (auto& c : object.components()) {
      nlohmann::json cj;
      cj["type"] = c->typeName();
      if (!c->enabled()) cj["enabled"] = false;
      for (const FieldInfo& f : c->type().fields) f.write(*c, cj[f.name], ctx);
      components.push_back(std::move(cj));
    }
  }
  if (object.ChildCount() > 0) {
    nlohmann::json& children = j["children"];
    children = nlohmann::json::array();
    for (auto& child : object.children()) children.push_back(WriteObject(*child, ctx));
  }
  return j;
}

}  // namespace

std::vector<std::shared_ptr<GameObject>> BuildObjects(Engine& engine, const nlohmann::json& objects,
                                                      const std::string& file) {
  LoadContext ctx(engine, file);
  if (!objects.is_array()) ctx.Fail("\"objects\" is a list");
  std::vector<std::shared_ptr<GameObject>> roots;
  for (const auto& j : objects) roots.push_back(ReadObject(j, ctx));
  std::vector<GameObject*> raw;
  for (auto& r : roots) raw.push_back(r.get());
  ctx.ResolveRefs(raw);
  return roots;
}

void LoadSceneFile(Scene& scene, const nlohmann::json& document, const std::string& file) {
  if (!document.is_object() || !document.contains("objects")) throw LoadError(file + ": a scene file holds \"objects\"");
  for (auto it = document.begin(); it != document.end(); ++it)
    if (it.key() != "objects") throw LoadError(file + ": unknown key \"" + it.key() + "\"");
  auto roots = BuildObjects(scene.engine(), document["objects"], file);
  for (auto& root : roots) scene.AttachRoot(root);
  for (auto& root : roots)
    if (root->scene() == &scene && !root->IsDestroyed()) scene.ActivateRoot(*root);
}

std::shared_ptr<GameObject> LoadPrefabFile(Engine& engine, const nlohmann::json& document, const std::string& file) {
  if (!document.is_object() || !document.contains("prefab")) throw LoadError(file + ": a prefab file holds \"prefab\"");
  for (auto it = document.begin(); it != document.end(); ++it)
    if (it.key() != "prefab") throw LoadError(file + ": unknown key \"" + it.key() + "\"");
  auto roots = BuildObjects(engine, nlohmann::json::array({document["prefab"]}), file);
  return roots.front();
}

nlohmann::json SavePrefabFile(const GameObject& root) {
  SaveContext ctx({&root});
  return {{"prefab", WriteObject(root, ctx)}};
}

nlohmann::json SaveSceneFile(const std::vector<const GameObject*>& roots) {
  SaveContext ctx(roots);
  nlohmann::json objects = nlohmann::json::array();
  for (const GameObject* root : roots) objects.push_back(WriteObject(*root, ctx));
  return {{"objects", objects}};
}

}  // namespace engine
