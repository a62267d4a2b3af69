// How each kind of designed field is read from and written to scene files, and how the references it holds are
// re-pointed when a subtree is copied.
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
#include "engine/Ref.h"

namespace engine {

class RefVisitor;
template <class R>
class RecordBuilder;

// The second parameter lets a specialization be chosen by a test on the type, as the record form
// at the end does.
template <class M, class Enable = void>
struct FieldTraits;  // a designed field of an unsupported type fails to compile here

namespace detail {
template <class T, class = void>
struct IsRecord : std::false_type {};
// Chosen when T has a static Describe that accepts a RecordBuilder<T>&. Otherwise the substitution
// fails quietly and the false case above applies.
template <class T>
struct IsRecord<T, std::void_t<decltype(T::Describe(std::declval<RecordBuilder<T>&>()))>> : std::true_type {};
}  // namespace detail

template <>
struct FieldTraits<bool> {
  // Lists and records test this flag before they use Visit, so traits that set it to false need
  // not define one.
  static constexpr bool kHoldsRefs = false;
  static void Read(bool& v, const nlohmann::json& j, LoadContext& ctx) {
    // Strict: 0 and 1 are not taken as truth values.
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    v = j.get<bool>();
  }
  static void Write(const bool& v, nlohmann::json& j, SaveContext&) { j = v; }
};

template <>
struct FieldTraits<int> {
  static constexpr bool kHoldsRefs = false;
  static void Read(int& v, const nlohmann::json& j, LoadContext& ctx) {
    // A number written as 3.0 is held as a float and is refused here.
    if (!j.is_number_integer()) ctx.Fail("expected an integer");
    // Has to come before the conversion to int64_t, where a huge unsigned value would wrap:
    // 18446744073709551615 would turn into -1 and pass the range check below.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
      ctx.Fail("integer out of 32-bit range");
    auto value = j.get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) ctx.Fail("integer out of 32-bit range");
    v = static_cast<int>(value);
  }
  static void Write(const int& v, nlohmann::json& j, SaveContext&) { j = v; }
};

template <>
struct FieldTraits<float> {
  static constexpr bool kHoldsRefs = false;
  static void Read(float& v, const nlohmann::json& j, LoadContext& ctx) {
    // Integers are accepted too, so 3 reads as 3.0.
    if (!j.is_number()) ctx.Fail("expected a number");
    v = j.get<float>();
  }
  static void Write(const float& v, nlohmann::json& j, SaveContext&) { j = v; }
};

template <>
struct FieldTraits<std::string> {
  static constexpr bool kHoldsRefs = false;
  static void Read(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text");
    v = j.get<std::string>();
  }
  static void Write(const std::string& v, nlohmann::json& j, SaveContext&) { j = v; }
};

void ReadFloats(float* out, size_t n, const nlohmann::json& j, LoadContext& ctx);

template <>
struct FieldTraits<Vec2> {
  static constexpr bool kHoldsRefs = false;
  // ReadFloats fills onward from x, so y must directly follow x in Vec2; Vec3 and Color rely on
  // their member order in the same way.
  static void Read(Vec2& v, const nlohmann::json& j, LoadContext& ctx) { ReadFloats(&v.x, 2, j, ctx); }
  // The braces make a JSON array, the form ReadFloats expects back.
  static void Write(const Vec2& v, nlohmann::json& j, SaveContext&) { j = {v.x, v.y}; }
};

template <>
struct FieldTraits<Vec3> {
  static constexpr bool kHoldsRefs = false;
  static void Read(Vec3& v, const nlohmann::json& j, LoadContext& ctx) { ReadFloats(&v.x, 3, j, ctx); }
  static void Write(const Vec3& v, nlohmann::json& j, SaveContext&) { j = {v.x, v.y, v.z}; }
};

template <>
struct FieldTraits<Color> {
  static constexpr bool kHoldsRefs = false;
  // All four numbers are required; a list of three does not get a default alpha.
  static void Read(Color& v, const nlohmann::json& j, LoadContext& ctx) { ReadFloats(&v.r, 4, j, ctx); }
  static void Write(const Color& v, nlohmann::json& j, SaveContext&) { j = {v.r, v.g, v.b, v.a}; }
};

template <>
struct FieldTraits<Sprite> {
  static constexpr bool kHoldsRefs = false;
  static void Read(Sprite& v, const nlohmann::json& j, LoadContext& ctx);
  static void Write(const Sprite& v, nlohmann::json& j, SaveContext&);
};

template <>
struct FieldTraits<AudioClip> {
  static constexpr bool kHoldsRefs = false;
  static void Read(AudioClip& v, const nlohmann::json& j, LoadContext& ctx);
  static void Write(const AudioClip& v, nlohmann::json& j, SaveContext&);
};

template <>
struct FieldTraits<ObjectRef> {
  static constexpr bool kHoldsRefs = true;
  static void Read(ObjectRef& v, const nlohmann::json& j, LoadContext& ctx);
  static void Write(const ObjectRef& v, nlohmann::json& j, SaveContext& ctx);
  static void Visit(ObjectRef& v, RefVisitor& visitor);
};

// A component reference is written as the path of its object; the first component of type T there.
Component* FindComponentMatching(GameObject* object, bool (*matches)(Component*));
// Reads the path, and once the file's objects exist hands over the first matching component (or fails).
void ReadComponentRef(const nlohmann::json& j, LoadContext& ctx, bool (*matches)(Component*),
                      std::function<void(Component*)> assign);
// Takes no type: the path names the object only, and the field's own type picks the component
// again on reading.
void WriteComponentRef(const Component* c, nlohmann::json& j, SaveContext& ctx);
// A null reference stays null without asking the visitor.
Component* VisitComponent(Component* c, RefVisitor& visitor);

template <class T>
struct FieldTraits<CompRef<T>> {
  static constexpr bool kHoldsRefs = true;
  static void Read(CompRef<T>& v, const nlohmann::json& j, LoadContext& ctx) {
    // These two small functions are all that depends on T; the rest is shared code. The match also
    // accepts classes derived from T, and since whatever reaches the assignment has passed it or
    // is null, a static_cast is enough there. As with object references, v must not move before
    // the references are resolved.
    ReadComponentRef(
        j, ctx, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
        [&v](Component* c) { v = static_cast<T*>(c); });
  }
  static void Write(const CompRef<T>& v, nlohmann::json& j, SaveContext& ctx) { WriteComponentRef(v.get(), j, ctx); }
  // The result is cast again, so the field becomes null if the visitor returns null or a component
  // that is not a T.
  static void Visit(CompRef<T>& v, RefVisitor& visitor) { v = dynamic_cast<T*>(VisitComponent(v.get(), visitor)); }
};

// An event call's argument as a scene file holds it (null for none; a float stays a float).
nlohmann::json WriteArgument(const Argument& argument);

template <>
struct FieldTraits<Event> {
  static constexpr bool kHoldsRefs = true;
  static void Read(Event& v, const nlohmann::json& j, LoadContext& ctx);
  static void Write(const Event& v, nlohmann::json& j, SaveContext& ctx);
  static void Visit(Event& v, RefVisitor& visitor);
};

template <class X>
struct FieldTraits<std::vector<X>> {
  static constexpr bool kHoldsRefs = FieldTraits<X>::kHoldsRefs;
  static void Read(std::vector<X>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list");
    // Clearing first makes each entry start from its default. Without it, a record entry that
    // omits a field would keep the value of the old entry at that index.
    v.clear();
    // Full size before any entry is read: a deferred reference keeps the address of its entry, and
    // later growth would move it.
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      // Adds "[i]" to the place named in error messages until this entry is done.
      auto scope = ctx.Index(i);
      FieldTraits<X>::Read(v[i], j[i], ctx);
    }
  }
  static void Write(const std::vector<X>& v, nlohmann::json& j, SaveContext& ctx) {
    // An empty list is written as [], not null, because Read accepts nothing but an array.
    j = nlohmann::json::array();
    for (const X& x : v) {
      nlohmann::json e;
      FieldTraits<X>::Write(x, e, ctx);
      j.push_back(std::move(e));
    }
  }
  static void Visit(std::vector<X>& v, RefVisitor& visitor) {
    // Must be decided at compile time, since traits without references have no Visit to call.
    if constexpr (FieldTraits<X>::kHoldsRefs)
      for (X& x : v) FieldTraits<X>::Visit(x, visitor);
  }
};

template <class X, size_t N>
struct FieldTraits<std::array<X, N>> {
  static constexpr bool kHoldsRefs = FieldTraits<X>::kHoldsRefs;
  static void Read(std::array<X, N>& v, const nlohmann::json& j, LoadContext& ctx) {
    // A shorter list is allowed: with N = 3 and two entries, the first two are read and the third
    // keeps the value it had. Write puts out all N.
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
  static void Visit(std::array<X, N>& v, RefVisitor& visitor) {
    if constexpr (FieldTraits<X>::kHoldsRefs)
      for (X& x : v) FieldTraits<X>::Visit(x, visitor);
  }
};

// Plain records (name sets, clothes sets) describe their fields with a static Describe(RecordBuilder<R>&).
template <class R>
class RecordBuilder {
 public:
  // One described field with its type hidden behind functions, so that fields of different types
  // fit in one list. The visit function is empty for a field that holds no references.
  struct Entry {
    std::string name;
    std::function<void(R&, const nlohmann::json&, LoadContext&)> read;
    std::function<void(const R&, nlohmann::json&, SaveContext&)> write;
    std::function<void(R&, RefVisitor&)> visit;
  };
  // Stores the member pointer and not an address, so one description serves every record of type
  // R. Returns the builder so that calls can be chained.
  template <class M>
  RecordBuilder& Field(std::string name, M R::*member) {
    Entry e{std::move(name), [member](R& r, const nlohmann::json& j, LoadContext& ctx) {
              FieldTraits<M>::Read(r.*member, j, ctx);
            },
            [member](const R& r, nlohmann::json& j, SaveContext& ctx) { FieldTraits<M>::Write(r.*member, j, ctx); },
            nullptr};
    // Compiled only for types with references; the others have no Visit and keep the null set
    // above.
    if constexpr (FieldTraits<M>::kHoldsRefs)
      e.visit = [member](R& r, RefVisitor& v) { FieldTraits<M>::Visit(r.*member, v); };
    entries.push_back(std::move(e));
    return *this;
  }
  // Kept in the order Describe added them, which is also the order in which Write and Visit go
  // through the fields.
  std::vector<Entry> entries;
};

template <class R>
struct FieldTraits<R, std::enable_if_t<detail::IsRecord<R>::value>> {
  // Describe runs once per record type, on first use, and the result is shared from then on, so it
  // can't depend on a particular record.
  static const RecordBuilder<R>& Description() {
    static const RecordBuilder<R> builder = [] {
      RecordBuilder<R> b;
      R::Describe(b);
      return b;
    }();
    return builder;
  }
  static constexpr bool kHoldsRefs = true;  // conservatively visited; records are small
  // Goes by the keys present in the JSON, so a field that is left out keeps the value v came with,
  // while a key that matches no described field fails.
  static void Read(R& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object");
    const auto& d = Description();
    for (auto it = j.begin(); it != j.end(); ++it) {
      const typename RecordBuilder<R>::Entry* entry = nullptr;
      // The search runs to the end, so if two fields share a name the last one added gets the
      // value.
      for (const auto& e : d.entries)
        if (e.name == it.key()) entry = &e;
      if (!entry) ctx.Fail("unknown field \"" + it.key() + "\"");
      auto scope = ctx.Field(it.key());
      entry->read(v, it.value(), ctx);
    }
  }
  static void Write(const R& v, nlohmann::json& j, SaveContext& ctx) {
    j = nlohmann::json::object();
    // Writes every described field, defaults included; j[e.name] creates the key that the field's
    // writer then fills.
    for (const auto& e : Description().entries) e.write(v, j[e.name], ctx);
  }
  static void Visit(R& v, RefVisitor& visitor) {
    for (const auto& e : Description().entries)
      if (e.visit) e.visit(v, visitor);
  }
};

}  // namespace engine
