// How each kind of designed field is read from and written to scene files (as a document tree, Write, or
// streamed as text by the prefab writer, Append), and how the references it holds are re-pointed when a
// subtree is copied.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/FileContext.h"
#include "engine/Math.h"
#include "engine/PrefabWriter.h"
#include "engine/Ref.h"

namespace engine {

class RefVisitor;
template <class R>
class RecordBuilder;

template <class M, class Enable = void>
struct FieldTraits;  // a designed field of an unsupported type fails to compile here

namespace detail {
template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(T::Describe(std::declval<RecordBuilder<T>&>()))>> : std::true_type {};
}  // namespace detail

template <>
struct FieldTraits<bool> {
  static constexpr bool kHoldsRefs = false;
  static void Read(bool& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    v = j.get<bool>();
  }
  static void Write(const bool& v, nlohmann::json& j, SaveContext&) { j = v; }
  static void Append(const bool& v, PrefabWriter& w) { w.Bool(v); }
};

template <>
struct FieldTraits<int> {
  static constexpr bool kHoldsRefs = false;
  static void Read(int& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number_integer()) ctx.Fail("expected an integer");
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
      ctx.Fail("integer out of 32-bit range");
    auto value = j.get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) ctx.Fail("integer out of 32-bit range");
    v = static_cast<int>(value);
  }
  static void Write(const int& v, nlohmann::json& j, SaveContext&) { j = v; }
  static void Append(const int& v, PrefabWriter& w) { w.Int(v); }
};

template <>
struct FieldTraits<float> {
  static constexpr bool kHoldsRefs = false;
  static void Read(float& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    v = j.get<float>();
  }
  static void Write(const float& v, nlohmann::json& j, SaveContext&) { j = v; }
  static void Append(const float& v, PrefabWriter& w) { w.Float(v); }
};

template <>
struct FieldTraits<std::string> {
  static constexpr bool kHoldsRefs = false;
  static void Read(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text");
    v = j.get<std::string>();
  }
  static void Write(const std::string& v, nlohmann::json& j, SaveContext&) { j = v; }
  static void Append(const std::string& v, PrefabWriter& w) { w.String(v); }
};

void ReadFloats(float* out, size_t n, const nlohmann::json& j, LoadContext& ctx);

template <>
struct FieldTraits<Vec2> {
  static constexpr bool kHoldsRefs = false;
  static void Read(Vec2& v, const nlohmann::json& j, LoadContext& ctx) { ReadFloats(&v.x, 2, j, ctx); }
  static void Write(const Vec2& v, nlohmann::json& j, SaveContext&) { j = {v.x, v.y}; }
  static void Append(const Vec2& v, PrefabWriter& w) { w.Floats(&v.x, 2); }
};

template <>
struct FieldTraits<Vec3> {
  static constexpr bool kHoldsRefs = false;
  static void Read(Vec3& v, const nlohmann::json& j, LoadContext& ctx) { ReadFloats(&v.x, 3, j, ctx); }
  static void Write(const Vec3& v, nlohmann::json& j, SaveContext&) { j = {v.x, v.y, v.z}; }
  static void Append(const Vec3& v, PrefabWriter& w) { w.Floats(&v.x, 3); }
};

template <>
struct FieldTraits<Color> {
  static constexpr bool kHoldsRefs = false;
  static void Read(Color& v, const nlohmann::json& j, LoadContext& ctx) { ReadFloats(&v.r, 4, j, ctx); }
  static void Write(const Color& v, nlohmann::json& j, SaveContext&) { j = {v.r, v.g, v.b, v.a}; }
  static void Append(const Color& v, PrefabWriter& w) { w.Floats(&v.r, 4); }
};

template <>
struct FieldTraits<Sprite> {
  static constexpr bool kHoldsRefs = false;
  static void Read(Sprite& v, const nlohmann::json& j, LoadContext& ctx);
  static void Write(const Sprite& v, nlohmann::json& j, SaveContext&);
  static void Append(const Sprite& v, PrefabWriter& w) { v ? w.String(v->path) : w.Null(); }
};

template <>
struct FieldTraits<AudioClip> {
  static constexpr bool kHoldsRefs = false;
  static void Read(AudioClip& v, const nlohmann::json& j, LoadContext& ctx);
  static void Write(const AudioClip& v, nlohmann::json& j, SaveContext&);
  static void Append(const AudioClip& v, PrefabWriter& w) { v ? w.String(v->path) : w.Null(); }
};

template <>
struct FieldTraits<ObjectRef> {
  static constexpr bool kHoldsRefs = true;
  static void Read(ObjectRef& v, const nlohmann::json& j, LoadContext& ctx);
  static void Write(const ObjectRef& v, nlohmann::json& j, SaveContext& ctx);
  static void Append(const ObjectRef& v, PrefabWriter& w) { w.ObjectPath(v.get()); }
  static void Visit(ObjectRef& v, RefVisitor& visitor);
};

// A component reference is written as the path of its object; the first component of type T there.
Component* FindComponentMatching(GameObject* object, bool (*matches)(Component*));
// Reads the path, and once the file's objects exist hands over the first matching component (or fails).
void ReadComponentRef(const nlohmann::json& j, LoadContext& ctx, bool (*matches)(Component*),
                      std::function<void(Component*)> assign);
void WriteComponentRef(const Component* c, nlohmann::json& j, SaveContext& ctx);
void AppendComponentRef(const Component* c, PrefabWriter& w);
Component* VisitComponent(Component* c, RefVisitor& visitor);

template <class T>
struct FieldTraits<CompRef<T>> {
  static constexpr bool kHoldsRefs = true;
  static void Read(CompRef<T>& v, const nlohmann::json& j, LoadContext& ctx) {
    ReadComponentRef(
        j, ctx, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
        [&v](Component* c) { v = static_cast<T*>(c); });
  }
  static void Write(const CompRef<T>& v, nlohmann::json& j, SaveContext& ctx) { WriteComponentRef(v.get(), j, ctx); }
  static void Append(const CompRef<T>& v, PrefabWriter& w) { AppendComponentRef(v.get(), w); }
  static void Visit(CompRef<T>& v, RefVisitor& visitor) { v = dynamic_cast<T*>(VisitComponent(v.get(), visitor)); }
};

template <>
struct FieldTraits<Event> {
  static constexpr bool kHoldsRefs = true;
  static void Read(Event& v, const nlohmann::json& j, LoadContext& ctx);
  static void Write(const Event& v, nlohmann::json& j, SaveContext& ctx);
  static void Append(const Event& v, PrefabWriter& w);
  static void Visit(Event& v, RefVisitor& visitor);
};

// The text of a field for the prefab writer; a field kind without a text writer of its own goes through its
// document-tree form.
template <class M>
void AppendFieldText(const M& v, PrefabWriter& w) {
  if constexpr (requires { FieldTraits<M>::Append(v, w); }) {
    FieldTraits<M>::Append(v, w);
  } else {
    nlohmann::json j;
    FieldTraits<M>::Write(v, j, w.TreeContext());
    w.Raw(j.dump());
  }
}

template <class List>
void AppendListText(const List& list, PrefabWriter& w) {
  w.Raw('[');
  bool first = true;
  for (const auto& x : list) {
    if (!first) w.Raw(',');
    first = false;
    AppendFieldText(x, w);
  }
  w.Raw(']');
}

template <class X>
struct FieldTraits<std::vector<X>> {
  static constexpr bool kHoldsRefs = FieldTraits<X>::kHoldsRefs;
  static void Read(std::vector<X>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list");
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      auto scope = ctx.Index(i);
      FieldTraits<X>::Read(v[i], j[i], ctx);
    }
  }
  static void Write(const std::vector<X>& v, nlohmann::json& j, SaveContext& ctx) {
    j = nlohmann::json::array();
    for (const X& x : v) {
      nlohmann::json e;
      FieldTraits<X>::Write(x, e, ctx);
      j.push_back(std::move(e));
    }
  }
  static void Append(const std::vector<X>& v, PrefabWriter& w) { AppendListText(v, w); }
  static void Visit(std::vector<X>& v, RefVisitor& visitor) {
    if constexpr (FieldTraits<X>::kHoldsRefs)
      for (X& x : v) FieldTraits<X>::Visit(x, visitor);
  }
};

template <class X, size_t N>
struct FieldTraits<std::array<X, N>> {
  static constexpr bool kHoldsRefs = FieldTraits<X>::kHoldsRefs;
  static void Read(std::array<X, N>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() > N) ctx.Fail("expected a list of at most " + std::to_string(N) + " entries");
    for (size_t i = 0; i < j.size(); ++i) {
      auto scope = ctx.Index(i);
      FieldTraits<X>::Read(v[i], j[i], ctx);
    }
  }
  static void Write(const std::array<X, N>& v, nlohmann::json& j, SaveContext& ctx) {
    j = nlohmann::json::array();
    for (const X& x : v) {
      nlohmann::json e;
      FieldTraits<X>::Write(x, e, ctx);
      j.push_back(std::move(e));
    }
  }
  static void Append(const std::array<X, N>& v, PrefabWriter& w) { AppendListText(v, w); }
  static void Visit(std::array<X, N>& v, RefVisitor& visitor) {
    if constexpr (FieldTraits<X>::kHoldsRefs)
      for (X& x : v) FieldTraits<X>::Visit(x, visitor);
  }
};

// Plain records (name sets, clothes sets) describe their fields with a static Describe(RecordBuilder<R>&).
template <class R>
class RecordBuilder {
 public:
  struct Entry {
    std::string name;
    std::function<void(R&, const nlohmann::json&, LoadContext&)> read;
    std::function<void(const R&, nlohmann::json&, SaveContext&)> write;
    std::function<void(R&, RefVisitor&)> visit;
    std::function<void(const R&, PrefabWriter&)> append;
  };
  template <class M>
  RecordBuilder& Field(std::string name, M R::*member) {
    Entry e{std::move(name), [member](R& r, const nlohmann::json& j, LoadContext& ctx) {
              FieldTraits<M>::Read(r.*member, j, ctx);
            },
            [member](const R& r, nlohmann::json& j, SaveContext& ctx) { FieldTraits<M>::Write(r.*member, j, ctx); },
            nullptr, [member](const R& r, PrefabWriter& w) { AppendFieldText(r.*member, w); }};
    if constexpr (FieldTraits<M>::kHoldsRefs)
      e.visit = [member](R& r, RefVisitor& v) { FieldTraits<M>::Visit(r.*member, v); };
    entries.push_back(std::move(e));
    return *this;
  }
  std::vector<Entry> entries;
};

template <class R>
struct FieldTraits<R, std::enable_if_t<detail::IsRecord<R>::value>> {
  static const RecordBuilder<R>& Description() {
    static const RecordBuilder<R> builder = [] {
      RecordBuilder<R> b;
      R::Describe(b);
      return b;
    }();
    return builder;
  }
  static constexpr bool kHoldsRefs = true;  // conservatively visited; records are small
  static void Read(R& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object");
    const auto& d = Description();
    for (auto it = j.begin(); it != j.end(); ++it) {
      const typename RecordBuilder<R>::Entry* entry = nullptr;
      for (const auto& e : d.entries)
        if (e.name == it.key()) entry = &e;
      if (!entry) ctx.Fail("unknown field \"" + it.key() + "\"");
      auto scope = ctx.Field(it.key());
      entry->read(v, it.value(), ctx);
    }
  }
  static void Write(const R& v, nlohmann::json& j, SaveContext& ctx) {
    j = nlohmann::json::object();
    for (const auto& e : Description().entries) e.write(v, j[e.name], ctx);
  }
  static void Append(const R& v, PrefabWriter& w) {
    w.Raw('{');
    bool first = true;
    for (const auto& e : Description().entries) {
      if (!first) w.Raw(',');
      first = false;
      w.String(e.name);
      w.Raw(':');
      e.append(v, w);
    }
    w.Raw('}');
  }
  static void Visit(R& v, RefVisitor& visitor) {
    for (const auto& e : Description().entries)
      if (e.visit) e.visit(v, visitor);
  }
};

}  // namespace engine
