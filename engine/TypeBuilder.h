// What a component's Describe uses to list its name, designed fields and operations.
#pragma once

#include <string>
#include <type_traits>

#include "engine/FieldTraits.h"
// Included by engine/Registry.h; include that header instead.

namespace engine {

// Fills one TypeInfo with a component type's name, fields and operations through chained calls.
// Field and Op turn a member pointer of T into callbacks that take a plain Component, so code that
// knows nothing of T can read, write or run it. The callbacks cast without a check, so they may
// only be given a component that really is a T. They capture the member pointer and not the
// builder, and so stay usable after it is gone.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  TypeBuilder& Name(std::string name) {
    info_.name = std::move(name);
    return *this;
  }

  // Entries are appended in call order with no check for a name already listed.
  template <class M>
  TypeBuilder& Field(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
      FieldTraits<M>::Read(static_cast<T&>(c).*member, j, ctx);
    };
    f.write = [member](const Component& c, nlohmann::json& j, SaveContext& ctx) {
      FieldTraits<M>::Write(static_cast<const T&>(c).*member, j, ctx);
    };
    // Where kHoldsRefs is false this branch is not compiled, so FieldTraits<M> needs no Visit and
    // visitRefs keeps its default.
    if constexpr (FieldTraits<M>::kHoldsRefs)
      f.visitRefs = [member](Component& c, RefVisitor& v) { FieldTraits<M>::Visit(static_cast<T&>(c).*member, v); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // The method's parameter type picks the overload, and with it the ArgumentKind recorded; here
  // the argument is ignored.
  TypeBuilder& Op(std::string name, void (T::*method)()) {
    info_.operations.push_back({std::move(name), ArgumentKind::None,
                                [method](Component& c, const Argument&) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }
  TypeBuilder& Op(std::string name, void (T::*method)(int)) {
    info_.operations.push_back({std::move(name), ArgumentKind::Int, [method](Component& c, const Argument& a) {
                                  (static_cast<T&>(c).*method)(ArgumentAsInt(a));
                                }});
    return *this;
  }
  TypeBuilder& Op(std::string name, void (T::*method)(float)) {
    info_.operations.push_back({std::move(name), ArgumentKind::Float, [method](Component& c, const Argument& a) {
                                  (static_cast<T&>(c).*method)(ArgumentAsFloat(a));
                                }});
    return *this;
  }
  TypeBuilder& Op(std::string name, void (T::*method)(bool)) {
    info_.operations.push_back({std::move(name), ArgumentKind::Bool, [method](Component& c, const Argument& a) {
                                  (static_cast<T&>(c).*method)(ArgumentAsBool(a));
                                }});
    return *this;
  }
  TypeBuilder& Op(std::string name, void (T::*method)(std::string)) {
    info_.operations.push_back({std::move(name), ArgumentKind::Text, [method](Component& c, const Argument& a) {
                                  (static_cast<T&>(c).*method)(ArgumentAsText(a));
                                }});
    return *this;
  }
  // A separate overload because a pointer to a method taking const std::string& does not convert
  // to one taking std::string.
  TypeBuilder& Op(std::string name, void (T::*method)(const std::string&)) {
    info_.operations.push_back({std::move(name), ArgumentKind::Text, [method](Component& c, const Argument& a) {
                                  (static_cast<T&>(c).*method)(ArgumentAsText(a));
                                }});
    return *this;
  }

 private:
  // Held by reference, so the TypeInfo must outlive the builder.
  TypeInfo& info_;
};

}  // namespace engine
