#include "engine/SceneFile.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "engine/Engine.h"
#include "engine/FileContext.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneJson.h"

namespace engine {

namespace {

// Depth of the tallest branch below `object`, itself counted: bounded, as every file read is.
int Height(const GameObject& object) {
  int height = 0;
  for (const auto& child : object.children()) height = std::max(height, Height(*child));
  return height + 1;
}

using namespace scene_json;

template <class J>
void ReadVector(Vec3& out, const J& j, LoadContext& ctx, const char* key) {
  auto scope = ctx.Field(key);
  const auto& value = FieldValue(j);
  if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
    out = {value[0].template get<float>(), value[1].template get<float>(), out.z};
    return;
  }
  ReadFloats(&out.x, 3, value, ctx);
}

template <class J>
void ReadFields(Component& c, const J& j, LoadContext& ctx, const char* skippedKey) {
  const TypeInfo& type = c.type();
  ForEachMember(j, [&](const std::string& key, const J& value) {
    if (skippedKey && key == skippedKey) return;
    if (key == "enabled") {
      if (!IsBool(value)) ctx.Fail("\"enabled\" is true or false");
      c.SetEnabled(Bool(value));  // no scene yet: no hooks
      return;
    }
    const FieldInfo* field = type.FindField(key);
    if (!field) ctx.Fail("unknown field \"" + key + "\" of " + type.name);
    auto fieldScope = ctx.Field(key);
    field->read(c, FieldValue(value), ctx);
  });
}

template <class J>
void ReadComponent(GameObject& object, const J& j, LoadContext& ctx) {
  const auto typeValue = IsObject(j) ? Member(j, "type") : decltype(Member(j, "type")){};
  if (!typeValue || !IsString(*typeValue)) ctx.Fail("a component needs a \"type\"");
  std::string typeName = Text(*typeValue);
  const TypeInfo* type = Registry::Global().Find(typeName);
  if (!type) ctx.Fail("unknown component type \"" + typeName + "\"");
  auto scope = ctx.Object(typeName);
  std::unique_ptr<Component> component = type->create();
  Component& c = *component;
  object.AdoptComponentForCopy(std::move(component));
  ReadFields(c, j, ctx, "type");
}

template <class J>
class Templates;
// `depth` is the object's own level from its file's root (1).
template <class J>
std::shared_ptr<GameObject> ReadObject(const J& j, LoadContext& ctx, Templates<J>& templates, int depth);

// The templates of one file, each built once, on first use, as a prefab of its own: its references are paths
// from the template as root 0. A template may be made of copies of other templates of the file.
template <class J>
class Templates : public std::enable_shared_from_this<Templates<J>> {
 public:
  Templates(Engine& engine, const J* definitions, const std::string& file) : engine_(engine), file_(file) {
    if (!definitions) return;
    if (!IsObject(*definitions)) throw LoadError(file + ": \"templates\" maps names to objects");
    ForEachMember(*definitions,
                  [&](const std::string& key, const J& definition) { entries_[key].definition = Held<J>::Hold(definition); });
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
  // A built template by name; null when the file has none (or it is being built).
  const GameObject* Find(std::string_view name) {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.built.get();
  }

  Engine& engine() const { return engine_; }
  const std::string& file() const { return file_; }
  // Copies of templates below the root built when first needed; `document` holds what their records view.
  void DeferCopies(std::shared_ptr<const void> document) {
    document_ = std::move(document);
    deferCopies_ = true;
  }
  bool defersCopies() const { return deferCopies_; }

 private:
  struct Entry {
    typename Held<J>::Type definition{};
    std::shared_ptr<GameObject> built;
    bool building = false;
  };

  void Build(const std::string& name, Entry& entry) {
    LoadContext ctx(engine_, file_);
    auto scope = ctx.Object("template \"" + name + "\"");
    entry.building = true;
    ++building_;
    std::shared_ptr<GameObject> root = ReadObject(Held<J>::Get(entry.definition), ctx, *this, 1);
    ctx.ResolveRefs({root.get()});
    --building_;
    entry.building = false;
    entry.built = std::move(root);
  }

  Engine& engine_;
  std::string file_;
  std::map<std::string, Entry, std::less<>> entries_;
  int building_ = 0;  // templates being built, one inside another
  std::shared_ptr<const void> document_;
  bool deferCopies_ = false;
};

template <class J>
void RemoveChildren(GameObject& copy, const J& paths, LoadContext& ctx) {
  auto scope = ctx.Field("remove");
  if (!IsArray(paths)) ctx.Fail("\"remove\" is a list of child paths");
  ForEachElement(paths, [&](size_t i, const J& entry) {
    auto indexScope = ctx.Index(i);
    if (!IsString(entry)) ctx.Fail("a child path is a text (\"Content/Speaker\")");
    const std::string path = Text(entry);
    GameObject* child = copy.Find(path);
    if (!child || child == &copy) ctx.Fail("no child \"" + path + "\" to remove");
    child->parent()->RemoveChildForCopy(*child);
  });
}

// Keys are "Type" (the copy's own component) or "Child/Path:Type"; the first component of that type there.
template <class J>
void SetFields(GameObject& copy, const J& sets, LoadContext& ctx) {
  if (!IsObject(sets)) ctx.Fail("\"set\" maps \"Type\" or \"Child/Path:Type\" to fields");
  std::vector<std::pair<const Component*, std::string>> done;  // with the key that named it
  ForEachMember(sets, [&](const std::string& key, const J& fields) {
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
      if (earlier == component) ctx.Fail("\"" + earlierKey + "\" names the same component");
    done.emplace_back(component, key);
    if (!IsObject(fields)) ctx.Fail("a \"set\" entry is an object of field names and values");
    ReadFields(*component, fields, ctx, nullptr);
  });
}

// What a file changes in a copy: removing first, so that "set" never fills in a component about to go.
template <class J>
void ChangeCopy(GameObject& copy, const J& j, LoadContext& ctx) {
  if (auto paths = Member(j, "remove")) RemoveChildren(copy, *paths, ctx);
  if (auto sets = Member(j, "set")) SetFields(copy, *sets, ctx);
}

template <class J>
std::shared_ptr<GameObject> CopyOf(const J& j, LoadContext& ctx, Templates<J>& templates) {
  const auto instance = Member(j, "instance");
  const auto templateName = Member(j, "template");
  if (instance && templateName)
    ctx.Fail("an object is a copy of a prefab (\"instance\") or of a template, not both");
  if (instance) {
    if (!IsString(*instance)) ctx.Fail("\"instance\" names a prefab's resource path");
    std::string path = Text(*instance);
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
  if (!IsString(*templateName)) ctx.Fail("\"template\" names a template of this file");
  return CopyObjectTree(templates.Get(Text(*templateName), ctx));
}

template <class J>
class DeferredCopy;

// Everything of an object's record but its name, its copy and what the copy changes: its place and flag, its
// components and its children.
template <class J>
void ReadObjectKeys(GameObject& object, const J& j, LoadContext& ctx, Templates<J>& templates, int depth) {
  ForEachMember(j, [&](const std::string& key, const J& value) {
    if (key == "name" || key == "instance" || key == "template" || key == "remove" || key == "set") return;
    if (key == "active") {
      if (!IsBool(value)) ctx.Fail("\"active\" is true or false");
      object.SetActiveFlagForCopy(Bool(value));
    } else if (key == "position") {
      ReadVector(object.transform.localPosition, value, ctx, "position");
    } else if (key == "scale") {
      ReadVector(object.transform.localScale, value, ctx, "scale");
    } else if (key == "rotation") {
      if (!IsNumber(value)) ctx.Fail("\"rotation\" is a number of degrees");
      object.transform.localRotation = Float(value);
    } else if (key == "components") {
      if (!IsArray(value)) ctx.Fail("\"components\" is a list");
      ForEachElement(value, [&](size_t, const J& c) { ReadComponent(object, c, ctx); });
    } else if (key == "children") {
      if (!IsArray(value)) ctx.Fail("\"children\" is a list");
      ForEachElement(value, [&](size_t, const J& child) {
        std::shared_ptr<GameObject> built;
        if (depth == 1 && templates.defersCopies()) built = DeferredCopy<J>::Make(child, templates);
        object.AdoptChildForCopy(built ? std::move(built) : ReadObject(child, ctx, templates, depth + 1));
      });
    } else {
      ctx.Fail("unknown key \"" + key + "\"");
    }
  });
}

// A copy of a template, a child of the file's root, read from its record when first needed. Only a record that
// can wait is deferred: an inactive copy (no hooks would run at load) that the file does not move or show (it
// may rename and change it, and add components and children). Its references are paths from the root it is
// placed under: the file's root, or the root of a copy of the file.
template <class J>
class DeferredCopy : public DeferredContents {
 public:
  // The object waiting for its contents; null when `record` must be read at once.
  static std::shared_ptr<GameObject> Make(const J& record, Templates<J>& templates) {
    if (!IsObject(record)) return nullptr;
    bool waits = true;
    std::optional<typename Held<J>::Type> templateName, name;
    ForEachMemberAsWritten(record, [&](std::string_view key, const J& value) {
      if (key == "template")
        templateName = Held<J>::Hold(value);
      else if (key == "name")
        name = Held<J>::Hold(value);
      else
        waits = waits && (key == "set" || key == "remove" || key == "components" || key == "children");
    });
    if (!waits || !templateName || !IsString(Held<J>::Get(*templateName)) ||
        (name && !IsString(Held<J>::Get(*name))))
      return nullptr;
    const GameObject* original = templates.Find(Text(Held<J>::Get(*templateName)));
    if (!original || original->activeSelf()) return nullptr;
    auto object = std::make_shared<GameObject>(name ? Text(Held<J>::Get(*name)) : original->name());
    object->SetActiveFlagForCopy(false);
    object->transform = original->transform;
    object->DeferContentsForCopy(
        std::make_shared<DeferredCopy>(templates.shared_from_this(), Held<J>::Hold(record)));
    return object;
  }

  DeferredCopy(std::shared_ptr<Templates<J>> templates, typename Held<J>::Type record)
      : templates_(std::move(templates)), record_(std::move(record)) {}

  void Build(GameObject& object) const override {
    Templates<J>& templates = *templates_;
    GameObject* root = object.parent() ? object.parent() : &object;
    LoadContext ctx(templates.engine(), templates.file());
    try {
      const J& record = Held<J>::Get(record_);
      auto rootScope = ctx.Object(root->name());
      CopyObjectTreeInto(templates.Get(Text(*Member(record, "template")), ctx), object);
      if (Height(object) + 1 > kMaxObjectDepth)
        ctx.Fail("objects nest more than " + std::to_string(kMaxObjectDepth) + " deep");
      auto scope = ctx.Object(object.name());
      ChangeCopy(object, record, ctx);
      ReadObjectKeys(object, record, ctx, templates, 2);
      ctx.ResolveRefs({root});
    } catch (const LoadError& e) {
      templates.engine().log.Write("Failed to load prefab " + templates.file() + ", object " + object.name() +
                                   ": " + e.what());
      object.ClearContentsForCopy();
    }
  }

 private:
  std::shared_ptr<Templates<J>> templates_;
  typename Held<J>::Type record_;
};

template <class J>
std::shared_ptr<GameObject> ReadObject(const J& j, LoadContext& ctx, Templates<J>& templates, int depth) {
  if (!IsObject(j)) ctx.Fail("an object is a JSON object");
  const auto tooDeep = [&] {
    ctx.Fail("objects nest more than " + std::to_string(kMaxObjectDepth) + " deep");
  };
  if (depth > kMaxObjectDepth) tooDeep();
  const bool copy = Member(j, "instance") || Member(j, "template");
  const auto name = Member(j, "name");
  std::shared_ptr<GameObject> object;
  if (copy) {
    // A copy of a prefab or template, placed here; the file may rename, move and show or hide it.
    object = CopyOf(j, ctx, templates);
    if (depth - 1 + Height(*object) > kMaxObjectDepth) tooDeep();
    if (name) {
      if (!IsString(*name)) ctx.Fail("\"name\" is a text");
      object->SetName(Text(*name));
    }
  } else {
    if (!name || !IsString(*name)) ctx.Fail("an object needs a \"name\"");
    object = std::make_shared<GameObject>(Text(*name));
  }
  auto scope = ctx.Object(object->name());
  if (copy) {
    ChangeCopy(*object, j, ctx);
  } else if (Member(j, "set") || Member(j, "remove")) {
    ctx.Fail("\"set\" and \"remove\" change a copy (\"instance\" or \"template\"); this object is none");
  }
  ReadObjectKeys(*object, j, ctx, templates, depth);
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
  if (!object.contentsBuilt()) return count;
  for (const auto& child : object.children()) count += CountObjects(*child);
  return count;
}

// A file's objects with their templates (`templates` null when the file has none), built a root at a time:
// the templates first, references last, once every object exists.
template <class J>
class FileBuilder {
 public:
  // `objects` is the file's list of roots, or its one root when `oneRoot` (a prefab).
  FileBuilder(Engine& engine, const J& objects, bool oneRoot, const J* templates, const std::string& file)
      : templates_(std::make_shared<Templates<J>>(engine, templates, file)), ctx_(engine, file) {
    if (oneRoot) {
      objects_.push_back(Held<J>::Hold(objects));
      return;
    }
    if (!IsArray(objects)) ctx_.Fail("\"objects\" is a list");
    ForEachElement(objects, [&](size_t, const J& root) { objects_.push_back(Held<J>::Hold(root)); });
  }

  size_t rootCount() const { return objects_.size(); }
  size_t rootsBuilt() const { return roots_.size(); }
  // Copies in the roots whose records are read when first needed; `document` keeps what the records view.
  // The templates themselves are whole.
  void DeferCopies(std::shared_ptr<const void> document) { deferredDocument_ = std::move(document); }

  int BuildNext() {
    if (!templatesBuilt_) {
      templatesBuilt_ = true;
      templates_->BuildAll();
      if (deferredDocument_) templates_->DeferCopies(std::move(deferredDocument_));
    }
    if (roots_.size() == objects_.size()) return 0;
    roots_.push_back(ReadObject(Held<J>::Get(objects_[roots_.size()]), ctx_, *templates_, 1));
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
  std::vector<typename Held<J>::Type> objects_;
  std::shared_ptr<Templates<J>> templates_;
  std::shared_ptr<const void> deferredDocument_;
  LoadContext ctx_;
  bool templatesBuilt_ = false;
  std::vector<std::shared_ptr<GameObject>> roots_;
};

// The document's `main` entry and its "templates", if any; any other key is an error.
template <class J>
std::pair<typename Held<J>::Type, std::optional<typename Held<J>::Type>> CheckDocument(const J& document,
                                                                                     const char* main,
                                                                                     const char* form,
                                                                                     const std::string& file) {
  if (!IsObject(document) || !Member(document, main)) throw LoadError(file + ": " + form);
  ForEachMember(document, [&](const std::string& key, const J&) {
    if (key != main && key != "templates") throw LoadError(file + ": unknown key \"" + key + "\"");
  });
  std::optional<typename Held<J>::Type> templates;
  if (auto found = Member(document, "templates")) templates = Held<J>::Hold(*found);
  return {Held<J>::Hold(*Member(document, main)), templates};
}

// `deferredDocument`, when given, holds the document's values: copies below the root are then built when first
// needed.
template <class J>
std::shared_ptr<GameObject> BuildPrefab(Engine& engine, const J& document, const std::string& file,
                                        std::shared_ptr<const void> deferredDocument = nullptr) {
  auto [prefab, templates] = CheckDocument(document, "prefab", "a prefab file holds \"prefab\"", file);
  const J* definitions = templates ? &Held<J>::Get(*templates) : nullptr;
  FileBuilder<J> builder(engine, Held<J>::Get(prefab), true, definitions, file);
  if (deferredDocument) builder.DeferCopies(std::move(deferredDocument));
  return builder.Finish().front();
}

// Brackets outside strings; a malformed text stops a parser no deeper than this count.
void CheckJsonDepth(std::string_view text, const std::string& file) {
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
}

}  // namespace

nlohmann::json ParseFileJson(std::string_view text, const std::string& file) {
  CheckJsonDepth(text, file);
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded()) throw LoadError(file + ": not a JSON document");
  return document;
}

std::vector<std::shared_ptr<GameObject>> BuildObjects(Engine& engine, const nlohmann::json& objects,
                                                      const std::string& file) {
  return FileBuilder<nlohmann::json>(engine, objects, false, nullptr, file).Finish();
}

struct SceneFileBuilder::State {
  State(Engine& engine, const nlohmann::json& document, const std::string& file)
      : parts(CheckDocument(document, "objects", "a scene file holds \"objects\"", file)),
        builder(engine, *parts.first, false, parts.second.value_or(nullptr), file) {}
  // Checked first: "objects" is only read from a scene file.
  std::pair<const nlohmann::json*, std::optional<const nlohmann::json*>> parts;
  FileBuilder<nlohmann::json> builder;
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
  return BuildPrefab(engine, document, file);
}

std::shared_ptr<GameObject> LoadPrefabText(Engine& engine, std::string_view text, const std::string& file,
                                           CopiesBuilt copies, size_t readableAfter) {
  static_assert(kJsonPadding >= simdjson::SIMDJSON_PADDING);
  // Whatever the fast parser refuses (malformed text, too deep, numbers beyond its range, an empty file) is read
  // the plain way, which says why, or reads what it still can (an integer beyond 64 bits as a float).
  simdjson::dom::parser parser(text.size() + simdjson::SIMDJSON_PADDING);
  simdjson::dom::element root;
  if (parser.allocate(text.size(), kMaxJsonDepth) != simdjson::SUCCESS ||
      parser.parse(text.data(), text.size(), readableAfter < kJsonPadding).get(root) != simdjson::SUCCESS)
    return LoadPrefabFile(engine, ParseFileJson(text, file), file);
  if (copies == CopiesBuilt::kAtLoad) return BuildPrefab(engine, scene_json::Fast{root}, file);
  // The parsed values outlive the load, for the copies still to build; the parser's working buffers do not.
  auto document = std::make_shared<simdjson::dom::document>(std::move(parser.doc));
  return BuildPrefab(engine, scene_json::Fast{document->root()}, file, document);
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
