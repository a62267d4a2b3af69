// The component registry: each component type's name, factory, designed fields and public operations,
// listed once beside the type (its static Describe). Scene files, buttons, events, scripts and timed calls
// all go through it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Argument.h"
#include "engine/Component.h"

namespace engine {

class LoadContext;
class SaveContext;

// Maps references while a subtree is copied: objects and components inside the original subtree map to
// their copies; everything else maps to itself.
class RefVisitor {
 public:
  virtual ~RefVisitor() = default;
  virtual GameObject* MapObject(GameObject* object) = 0;
  virtual Component* MapComponent(Component* component) = 0;
};

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
  std::function<void(const Component&, nlohmann::json&, SaveContext&)> write;
  std::function<void(Component&, RefVisitor&)> visitRefs;  // empty for fields that hold no references
};

struct OperationInfo {
  std::string name;
  ArgumentKind argument = ArgumentKind::None;
  std::function<void(Component&, const Argument&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // Whether a component of this type is also of another type (by that type's typeid), as answered once by
  // dynamic_cast: GetComponent asks the same few questions of every object it looks at, and a failing cast
  // compares type names.
  mutable std::vector<std::pair<const std::type_info*, bool>> castsTo;
  // Whether the type has a Start of its own; one without it (and without per-frame work) is started as it is
  // enabled, so the scene's start queue holds only what has something to run.
  bool hasStart = true;

  const FieldInfo* FindField(std::string_view field) const;
  const OperationInfo* FindOperation(std::string_view operation) const;
};

class Registry {
 public:
  static Registry& Global();

  template <class T>
  const TypeInfo& Ensure();
  const TypeInfo* Find(std::string_view typeName) const;
  const TypeInfo* Find(std::type_index type) const;
  std::vector<std::string> TypeNames() const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
};

// Converts an argument to the kind an operation takes; throws std::invalid_argument with a readable message.
int ArgumentAsInt(const Argument& a);
float ArgumentAsFloat(const Argument& a);
bool ArgumentAsBool(const Argument& a);
std::string ArgumentAsText(const Argument& a);

}  // namespace engine

#include "engine/TypeBuilder.h"

namespace engine {

namespace registry_detail {
// Names T's Start from a class derived from it, where a protected override can be named: its member pointer
// is of Component's type only when no class from T up declares one.
template <class T>
struct StartProbe : T {
  static constexpr bool kDeclaresStart = !std::is_same_v<decltype(&StartProbe::Start), void (Component::*)()>;
};
}  // namespace registry_detail

template <class T>
const TypeInfo& Registry::Ensure() {
  if (auto it = byType_.find(typeid(T)); it != byType_.end()) return *it->second;
  auto info = std::make_unique<TypeInfo>();
  TypeInfo* raw = info.get();
  info->type = typeid(T);
  info->hasStart = registry_detail::StartProbe<T>::kDeclaresStart;
  // Components made here know their type, so type() needs no look-up.
  info->create = [raw] {
    std::unique_ptr<Component> made(new T());
    made->type_ = raw;
    return made;
  };
  info->clone = [raw](const Component& original) {
    std::unique_ptr<Component> made(new T(static_cast<const T&>(original)));
    made->type_ = raw;
    return made;
  };
  TypeBuilder<T> builder(*info);
  T::Describe(builder);
  if (info->name.empty()) throw std::logic_error("component type without a name");
  // Scene files, buttons and timed calls find a type by its name: a second type of that name would take it over.
  if (byName_.count(raw->name)) throw std::logic_error("two component types named " + raw->name);
  byType_[typeid(T)] = raw;
  byName_[raw->name] = std::move(info);
  return *raw;
}

}  // namespace engine
