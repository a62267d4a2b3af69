#include "engine/SceneFile.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/Engine.h"
#include "engine/FileContext.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace engine {

namespace {

// Depth of the tallest branch below `object`, itself counted: bounded, as every file read is.
int Height(const GameObject& object) {
  int height = 0;
  for (const auto& child : object.children()) height = std::max(height, Height(*child));
  return height + 1;
}

void ReadVector(Vec3& out, const nlohmann::json& j, LoadContext& ctx, const char* key) {
  auto scope = ctx.Field(key);
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    out = {j[0].get<float>(), j[1].get<float>(), out.z};
    return;
  }
  ReadFloats(&out.x, 3, j, ctx);
}

void ReadFields(Component& c, const nlohmann::json& j, LoadContext& ctx, const char* skippedKey) {
  const TypeInfo& type = c.type();
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (skippedKey && it.key() == skippedKey) continue;
    if (it.key() == "enabled") {
      if (!it->is_boolean()) ctx.Fail("\"enabled\" is true or false");
      c.SetEnabled(it->get<bool>());  // no scene yet: no hooks
      continue;
    }
    const FieldInfo* field = type.FindField(it.key());
    if (!field) ctx.Fail("unknown field \"" + it.key() + "\" of " + type.name);
    auto fieldScope = ctx.Field(it.key());
    field->read(c, it.value(), ctx);
  }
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
  ReadFields(c, j, ctx, "type");
}

class Templates;
// `depth` is the object's own level from its file's root (1).
std::shared_ptr<GameObject> ReadObject(const nlohmann::json& j, LoadContext& ctx, Templates& templates, int depth);

// The templates of one file, each built once, on first use, as a prefab of its own: its references are paths
// from the template as root 0. A template may be made of copies of other templates of the file.
class Templates {
 public:
  Templates(Engine& engine, const nlohmann::json* definitions, const std::string& file)
      : engine_(engine), file_(file) {
    if (!definitions) return;
    if (!definitions->is_object()) throw LoadError(file + ": \"templates\" maps names to objects");
    for (auto it = definitions->begin(); it != definitions->end(); ++it) entries_[it.key()].definition = &*it;
  }

  // Every template is built even when no object copies it, so that a broken one is reported.
  void BuildAll() {
    for (auto& [name, entry] : entries_)
      if (!entry.built) Build(name, entry);
  }

  const GameObject& Get(const std::string& name, const LoadContext& ctx) {
    auto it = entries_.find(name);
    if (it == entries_.end()) ctx.Fail("no template \"" + name + "\" in this file");
    Entry& entry = it->second;
    if (entry.building) ctx.Fail("template \"" + name + "\" contains a copy of itself");
    if (building_ >= kMaxCopyChain)
      ctx.Fail("templates copy one another more than " + std::to_string(kMaxCopyChain) + " deep");
    if (!entry.built) Build(name, entry);
    return *entry.built;
  }

 private:
  struct Entry {
    const nlohmann::json* definition = nullptr;
    std::shared_ptr<GameObject> built;
    bool building = false;
  };

  void Build(const std::string& name, Entry& entry) {
    LoadContext ctx(engine_, file_);
    auto scope = ctx.Object("template \"" + name + "\"");
    entry.building = true;
    ++building_;
    std::shared_ptr<GameObject> root = ReadObject(*entry.definition, ctx, *this, 1);
    ctx.ResolveRefs({root.get()});
    --building_;
    entry.building = false;
    entry.built = std::move(root);
  }

  Engine& engine_;
  std::string file_;
  std::map<std::string, Entry, std::less<>> entries_;
  int building_ = 0;  // templates being built, one inside another
};

void RemoveChildren(GameObject& copy, const nlohmann::json& paths, LoadContext& ctx) {
  auto scope = ctx.Field("remove");
  if (!paths.is_array()) ctx.Fail("\"remove\" is a list of child paths");
  for (size_t i = 0; i < paths.size(); ++i) {
    auto indexScope = ctx.Index(i);
    if (!paths[i].is_string()) ctx.Fail("a child path is a text (\"Content/Speaker\")");
    const std::string& path = paths[i].get_ref<const std::string&>();
    GameObject* child = copy.Find(path);
    if (!child || child == &copy) ctx.Fail("no child \"" + path + "\" to remove");
    child->parent()->RemoveChildForCopy(*child);
  }
}

// Keys are "Type" (the copy's own component) or "Child/Path:Type"; the first component of that type there.
void SetFields(GameObject& copy, const nlohmann::json& sets, LoadContext& ctx) {
  if (!sets.is_object()) ctx.Fail("\"set\" maps \"Type\" or \"Child/Path:Type\" to fields");
  std::vector<std::pair<const Component*, const std::string*>> done;  // with the key that named it
  for (auto it = sets.begin(); it != sets.end(); ++it) {
    const std::string& key = it.key();
    auto scope = ctx.Field("set[\"" + key + "\"]");
    const size_t colon = key.rfind(':');
    GameObject* target = &copy;
    std::string typeName = key;
    if (colon != std::string::npos) {
      const std::string path = key.substr(0, colon);
      typeName = key.substr(colon + 1);
      target = path.empty() ? nullptr : copy.Find(path);
      if (!target || target == &copy) ctx.Fail("no child \"" + path + "\" in the copy");
    }
    if (!Registry::Global().Find(typeName)) ctx.Fail("unknown component type \"" + typeName + "\"");
    Component* component = target->GetComponentByTypeName(typeName);
    if (!component) ctx.Fail("\"" + target->name() + "\" has no " + typeName);
    // Two spellings of one component ("A:T", "A/:T") would read a list field twice, and a reference read
    // first would be resolved into the list's old storage.
    for (const auto& [earlier, earlierKey] : done)
      if (earlier == component) ctx.Fail("\"" + *earlierKey + "\" names the same component");
    done.emplace_back(component, &key);
    if (!it->is_object()) ctx.Fail("a \"set\" entry is an object of field names and values");
    ReadFields(*component, *it, ctx, nullptr);
  }
}

std::shared_ptr<GameObject> CopyOf(const nlohmann::json& j, LoadContext& ctx, Templates& templates) {
  if (j.contains("instance") && j.contains("template"))
    ctx.Fail("an object is a copy of a prefab (\"instance\") or of a template, not both");
  if (j.contains("instance")) {
    if (!j["instance"].is_string()) ctx.Fail("\"instance\" names a prefab's resource path");
    std::string path = j["instance"].get<std::string>();
    const std::vector<std::string>& loading = ctx.engine().resources().prefabsLoading();
    if (auto it = std::find(loading.begin(), loading.end(), path); it != loading.end()) {
      std::string through;
      for (auto other = it + 1; other != loading.end(); ++other)
        through += (through.empty() ? " through \"" : "\", \"") + *other;
      if (!through.empty()) through += '"';
      throw PrefabCycleError(ctx.Where() + ": prefab \"" + path + "\" contains a copy of itself" + through);
    }
    if (loading.size() >= static_cast<size_t>(kMaxCopyChain))
      throw PrefabCycleError(ctx.Where() + ": prefabs copy one another more than " +
                             std::to_string(kMaxCopyChain) + " deep");
    GameObject* prefab = ctx.engine().resources().LoadPrefab(path);
    if (!prefab && ctx.engine().resources().FileFor(path, {".json"}))
      ctx.Fail("the prefab \"" + path + "\" is broken (the log says why)");
    if (!prefab) ctx.Fail("no prefab \"" + path + "\" in the assets");
    return CopyObjectTree(*prefab);
  }
  if (!j["template"].is_string()) ctx.Fail("\"template\" names a template of this file");
  return CopyObjectTree(templates.Get(j["template"].get<std::string>(), ctx));
}

std::shared_ptr<GameObject> ReadObject(const nlohmann::json& j, LoadContext& ctx, Templates& templates, int depth) {
  if (!j.is_object()) ctx.Fail("an object is a JSON object");
  const auto tooDeep = [&] {
    ctx.Fail("objects nest more than " + std::to_string(kMaxObjectDepth) + " deep");
  };
  if (depth > kMaxObjectDepth) tooDeep();
  const bool copy = j.contains("instance") || j.contains("template");
  std::shared_ptr<GameObject> object;
  if (copy) {
    // A copy of a prefab or template, placed here; the file may rename, move and show or hide it.
    object = CopyOf(j, ctx, templates);
    if (depth - 1 + Height(*object) > kMaxObjectDepth) tooDeep();
    if (j.contains("name")) {
      if (!j["name"].is_string()) ctx.Fail("\"name\" is a text");
      object->SetName(j["name"].get<std::string>());
    }
  } else {
    if (!j.contains("name") || !j["name"].is_string()) ctx.Fail("an object needs a \"name\"");
    object = std::make_shared<GameObject>(j["name"].get<std::string>());
  }
  auto scope = ctx.Object(object->name());
  if (copy) {
    // Removing first, so that "set" never fills in a component about to go.
    if (auto it = j.find("remove"); it != j.end()) RemoveChildren(*object, *it, ctx);
    if (auto it = j.find("set"); it != j.end()) SetFields(*object, *it, ctx);
  } else if (j.contains("set") || j.contains("remove")) {
    ctx.Fail("\"set\" and \"remove\" change a copy (\"instance\" or \"template\"); this object is none");
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key == "name" || key == "instance" || key == "template" || key == "remove" || key == "set") continue;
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
      for (const auto& child : *it) object->AdoptChildForCopy(ReadObject(child, ctx, templates, depth + 1));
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

int CountObjects(const GameObject& object) {
  int count = 1;
  for (const auto& child : object.children()) count += CountObjects(*child);
  return count;
}

// A file's objects with their templates (`templates` null when the file has none), built a root at a time:
// the templates first, references last, once every object exists.
class FileBuilder {
 public:
  FileBuilder(Engine& engine, const nlohmann::json& objects, const nlohmann::json* templates,
              const std::string& file)
      : objects_(objects), templates_(engine, templates, file), ctx_(engine, file) {
    if (!objects.is_array()) ctx_.Fail("\"objects\" is a list");
  }

  size_t rootCount() const { return objects_.size(); }
  size_t rootsBuilt() const { return roots_.size(); }

  int BuildNext() {
    if (!templatesBuilt_) {
      templatesBuilt_ = true;
      templates_.BuildAll();
    }
    if (roots_.size() == objects_.size()) return 0;
    roots_.push_back(ReadObject(objects_[roots_.size()], ctx_, templates_, 1));
    return CountObjects(*roots_.back());
  }

  std::vector<std::shared_ptr<GameObject>> Finish() {
    while (roots_.size() < objects_.size()) BuildNext();
    std::vector<GameObject*> raw;
    for (auto& r : roots_) raw.push_back(r.get());
    ctx_.ResolveRefs(raw);
    return std::move(roots_);
  }

 private:
  const nlohmann::json& objects_;
  Templates templates_;
  LoadContext ctx_;
  bool templatesBuilt_ = false;
  std::vector<std::shared_ptr<GameObject>> roots_;
};

std::vector<std::shared_ptr<GameObject>> BuildFileObjects(Engine& engine, const nlohmann::json& objects,
                                                          const nlohmann::json* templates,
                                                          const std::string& file) {
  return FileBuilder(engine, objects, templates, file).Finish();
}

// The document's `main` entry and its "templates", if any; any other key is an error.
const nlohmann::json* CheckDocument(const nlohmann::json& document, const char* main, const char* form,
                                    const std::string& file) {
  if (!document.is_object() || !document.contains(main)) throw LoadError(file + ": " + form);
  for (auto it = document.begin(); it != document.end(); ++it)
    if (it.key() != main && it.key() != "templates")
      throw LoadError(file + ": unknown key \"" + it.key() + "\"");
  auto templates = document.find("templates");
  return templates == document.end() ? nullptr : &*templates;
}

}  // namespace

nlohmann::json ParseFileJson(std::string_view text, const std::string& file) {
  // Brackets outside strings; a malformed text stops the parser no deeper than this count.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth)
        throw LoadError(file + ": the JSON text nests more than " + std::to_string(kMaxJsonDepth) + " deep");
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded()) throw LoadError(file + ": not a JSON document");
  return document;
}

std::vector<std::shared_ptr<GameObject>> BuildObjects(Engine& engine, const nlohmann::json& objects,
                                                      const std::string& file) {
  return BuildFileObjects(engine, objects, nullptr, file);
}

struct SceneFileBuilder::State {
  State(Engine& engine, const nlohmann::json& document, const std::string& file)
      : templates(CheckDocument(document, "objects", "a scene file holds \"objects\"", file)),
        builder(engine, document["objects"], templates, file) {}
  const nlohmann::json* templates;  // checked first: "objects" is only read from a scene file
  FileBuilder builder;
};

SceneFileBuilder::SceneFileBuilder(Engine& engine, const nlohmann::json& document, const std::string& file)
    : state_(std::make_unique<State>(engine, document, file)) {}
SceneFileBuilder::~SceneFileBuilder() = default;
size_t SceneFileBuilder::rootCount() const { return state_->builder.rootCount(); }
size_t SceneFileBuilder::rootsBuilt() const { return state_->builder.rootsBuilt(); }
int SceneFileBuilder::BuildNext() { return state_->builder.BuildNext(); }
std::vector<std::shared_ptr<GameObject>> SceneFileBuilder::Finish() { return state_->builder.Finish(); }

std::vector<std::shared_ptr<GameObject>> BuildSceneObjects(Engine& engine, const nlohmann::json& document,
                                                           const std::string& file) {
  return SceneFileBuilder(engine, document, file).Finish();
}

void LoadSceneFile(Scene& scene, const nlohmann::json& document, const std::string& file) {
  auto roots = BuildSceneObjects(scene.engine(), document, file);
  for (auto& root : roots) scene.AttachRoot(root);
  for (auto& root : roots)
    if (root->scene() == &scene && !root->IsDestroyed()) scene.ActivateRoot(*root);
}

std::shared_ptr<GameObject> LoadPrefabFile(Engine& engine, const nlohmann::json& document, const std::string& file) {
  const nlohmann::json* templates = CheckDocument(document, "prefab", "a prefab file holds \"prefab\"", file);
  auto roots = BuildFileObjects(engine, nlohmann::json::array({document["prefab"]}), templates, file);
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
