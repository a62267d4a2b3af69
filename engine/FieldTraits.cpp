/*
 * Turns asset, reference and event fields into JSON and back. A sprite or sound travels as its
 * resource path and is loaded on reading; an object or component travels as the path of its
 * object. Reading a reference only queues an assignment in the LoadContext, which runs it when
 * ResolveRefs is called, so a field that has just been read is still empty. Writing asks the
 * SaveContext for paths, and visiting replaces each reference with what the RefVisitor maps it to.
 */
#include "engine/FieldTraits.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"

namespace engine {

// The list must have exactly n entries: two numbers for a Vec3 fail. Fail throws, so nothing is
// written past out, but entries ahead of a bad one are already stored.
void ReadFloats(float* out, size_t n, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_array() || j.size() != n) ctx.Fail("expected a list of " + std::to_string(n) + " numbers");
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) ctx.Fail("expected a list of " + std::to_string(n) + " numbers");
    out[i] = j[i].get<float>();
  }
}

// Null clears the field; a path that loads nothing fails the whole read instead of leaving the
// field silently empty.
void FieldTraits<Sprite>::Read(Sprite& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) ctx.Fail("expected a picture's resource path");
  v = ctx.engine().resources().LoadSprite(j.get<std::string>());
  if (!v) ctx.Fail("no picture \"" + j.get<std::string>() + "\" in the assets");
}

void FieldTraits<Sprite>::Write(const Sprite& v, nlohmann::json& j, SaveContext&) {
  j = v ? nlohmann::json(v->path) : nlohmann::json(nullptr);
}

void FieldTraits<AudioClip>::Read(AudioClip& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) ctx.Fail("expected a sound's resource path");
  v = ctx.engine().resources().LoadAudioClip(j.get<std::string>());
  if (!v) ctx.Fail("no sound \"" + j.get<std::string>() + "\" in the assets");
}

void FieldTraits<AudioClip>::Write(const AudioClip& v, nlohmann::json& j, SaveContext&) {
  j = v ? nlohmann::json(v->path) : nlohmann::json(nullptr);
}

void FieldTraits<ObjectRef>::Read(ObjectRef& v, const nlohmann::json& j, LoadContext& ctx) {
  // Cleared at once, so a null leaves no earlier target behind and the field is empty until the
  // reference is resolved.
  v = nullptr;
  if (j.is_null()) return;
  if (!j.is_string()) ctx.Fail("expected an object path");
  // The callback keeps a reference to v itself, so the field must stay at the same address until
  // ResolveRefs has run.
  ctx.DeferRef(j.get<std::string>(), [&v](GameObject* object) { v = object; });
}

void FieldTraits<ObjectRef>::Write(const ObjectRef& v, nlohmann::json& j, SaveContext& ctx) {
  j = v ? nlohmann::json(ctx.PathOf(v.get())) : nlohmann::json(nullptr);
}

void FieldTraits<ObjectRef>::Visit(ObjectRef& v, RefVisitor& visitor) {
  // A field that points at nothing is left alone and the visitor isn't asked.
  if (GameObject* object = v.get()) v = visitor.MapObject(object);
}

// Takes components in their order on the object, so the first match wins; a null object gives
// null.
Component* FindComponentMatching(GameObject* object, bool (*matches)(Component*)) {
  if (!object) return nullptr;
  for (auto& c : object->components())
    if (matches(c.get())) return c.get();
  return nullptr;
}

void ReadComponentRef(const nlohmann::json& j, LoadContext& ctx, bool (*matches)(Component*),
                      std::function<void(Component*)> assign) {
  assign(nullptr);
  if (j.is_null()) return;
  if (!j.is_string()) ctx.Fail("expected an object path");
  ctx.DeferRef(j.get<std::string>(), [matches, assign](GameObject* object) {
    Component* found = FindComponentMatching(object, matches);
    // Thrown directly and not through ctx.Fail: this runs during ResolveRefs, when the reading
    // scopes are gone, and ResolveRefs puts the remembered place in front of the message.
    if (!found) throw LoadError("object \"" + object->name() + "\" has no component of the field's type");
    assign(found);
  });
}

void WriteComponentRef(const Component* c, nlohmann::json& j, SaveContext& ctx) {
  j = c ? nlohmann::json(ctx.PathOf(&c->gameObject())) : nlohmann::json(nullptr);
}

Component* VisitComponent(Component* c, RefVisitor& visitor) { return c ? visitor.MapComponent(c) : nullptr; }

namespace {

// The JSON kind picks the argument's type: 3 becomes an int, 3.5 a float, "3" a text.
Argument ReadArgument(const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) return {};
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) {
    // nlohmann's parser holds non-negative integers as unsigned and negative ones as signed, so
    // each kind needs one bound: 3000000000 fails the first, -3000000000 the second.
    if (j.is_number_unsigned() ? j.get<uint64_t>() > INT32_MAX : j.get<int64_t>() < INT32_MIN)
      ctx.Fail("an event argument is out of 32-bit range");
    return static_cast<int>(j.get<int64_t>());
  }
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  ctx.Fail("an event argument is a number, a text or true/false");
}

}  // namespace

nlohmann::json WriteArgument(const Argument& a) {
  return std::visit(
      [](const auto& value) -> nlohmann::json {
        using V = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<V, std::monostate>)
          return nullptr;
        else
          return value;
      },
      a);
}


void FieldTraits<Event>::Read(Event& v, const nlohmann::json& j, LoadContext& ctx) {
  v.calls.clear();
  if (j.is_null()) return;
  if (!j.is_array()) ctx.Fail("an event is a list of calls");
  // Sized once before the loop, since each deferred target keeps the address of its call; growing
  // the list call by call would move the earlier ones.
  v.calls.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    auto scope = ctx.Index(i);
    const auto& call = j[i];
    if (!call.is_object() || !call.contains("target") || !call.contains("component") || !call.contains("operation"))
      ctx.Fail("a call names \"target\", \"component\" and \"operation\"");
    // A misspelt key such as "arguments" fails here instead of being ignored.
    for (auto it = call.begin(); it != call.end(); ++it)
      if (it.key() != "target" && it.key() != "component" && it.key() != "operation" && it.key() != "argument")
        ctx.Fail("unknown key \"" + it.key() + "\" in a call");
    if (!call["component"].is_string() || !call["operation"].is_string())
      ctx.Fail("a call's \"component\" and \"operation\" are texts");
    EventCall& out = v.calls[i];
    out.component = call["component"].get<std::string>();
    out.operation = call["operation"].get<std::string>();
    // A call on the object itself can only be SetActive. Other calls are looked up in the registry
    // now, so a wrong type or operation shows up on loading and not when the event fires.
    if (out.component == kObjectCallTarget) {
      if (out.operation != "SetActive") ctx.Fail("an object call is \"SetActive\", not \"" + out.operation + "\"");
    } else {
      const TypeInfo* type = Registry::Global().Find(out.component);
      if (!type) ctx.Fail("unknown component type \"" + out.component + "\"");
      if (!type->FindOperation(out.operation))
        ctx.Fail(out.component + " has no operation \"" + out.operation + "\"");
    }
    // Without the key the argument keeps the default it got from the resize above.
    if (call.contains("argument")) out.argument = ReadArgument(call["argument"], ctx);
    FieldTraits<ObjectRef>::Read(out.target, call["target"], ctx);
  }
}

void FieldTraits<Event>::Write(const Event& v, nlohmann::json& j, SaveContext& ctx) {
  j = nlohmann::json::array();
  for (const auto& call : v.calls) {
    nlohmann::json c;
    FieldTraits<ObjectRef>::Write(call.target, c["target"], ctx);
    c["component"] = call.component;
    c["operation"] = call.operation;
    // No argument means no key, which Read takes the same way as a null.
    if (!std::holds_alternative<std::monostate>(call.argument)) c["argument"] = WriteArgument(call.argument);
    j.push_back(std::move(c));
  }
}

// Only targets change; component and operation are names and hold for a copy as well.
void FieldTraits<Event>::Visit(Event& v, RefVisitor& visitor) {
  for (auto& call : v.calls) FieldTraits<ObjectRef>::Visit(call.target, visitor);
}

}  // namespace engine
