/*
 * Looks up component types, their fields and operations, and converts loosely typed arguments to
 * what an operation takes. The finders return null for an unknown name or type, while the
 * converters throw std::invalid_argument. Types are found by name or by C++ type, and both ways
 * lead to the same TypeInfo, which the name map owns.
 */
#include "engine/Registry.h"

#include <algorithm>
#include <cmath>

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
  for (const auto& op : operations)
    if (op.name == operation) return &op;
  return nullptr;
}

// Built on the first call, so code running during static initialisation can already register
// types.
Registry& Registry::Global() {
  static Registry registry;
  return registry;
}

const TypeInfo* Registry::Find(std::string_view typeName) const {
  auto it = byName_.find(typeName);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::TypeNames() const {
  std::vector<std::string> names;
  for (auto& [name, info] : byName_) names.push_back(name);
  return names;
}

int ArgumentAsInt(const Argument& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  // The range check keeps the conversion defined: 3e9 is a whole number but no int.
  if (auto* f = std::get_if<float>(&a); f && std::floor(*f) == *f && *f >= -2147483648.0f && *f < 2147483648.0f)
    return static_cast<int>(*f);
  if (auto* t = std::get_if<std::string>(&a)) {
    try {
      size_t used = 0;
      int value = std::stoi(*t, &used);
      // Requires the whole text to be used: "12abc" stops after 2 characters and is refused. Text
      // that is no number or overflows makes stoi throw, and ends at the same final error.
      if (used == t->size()) return value;
    } catch (const std::exception&) {
    }
  }
  throw std::invalid_argument("the operation takes an integer");
}

float ArgumentAsFloat(const Argument& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  // Whole numbers beyond 2^24 may round: 16777217 becomes 16777216.
  if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  if (auto* t = std::get_if<std::string>(&a)) {
    try {
      size_t used = 0;
      float value = std::stof(*t, &used);
      if (used == t->size()) return value;
    } catch (const std::exception&) {
    }
  }
  throw std::invalid_argument("the operation takes a number");
}

// Texts must match exactly, so "True" is refused, as are floats and a missing argument.
bool ArgumentAsBool(const Argument& a) {
  if (auto* b = std::get_if<bool>(&a)) return *b;
  if (auto* i = std::get_if<int>(&a)) return *i != 0;
  if (auto* t = std::get_if<std::string>(&a)) {
    if (*t == "true" || *t == "1") return true;
    if (*t == "false" || *t == "0") return false;
  }
  throw std::invalid_argument("the operation takes true or false");
}

// A missing argument becomes an empty text; floats and booleans are refused.
std::string ArgumentAsText(const Argument& a) {
  if (auto* t = std::get_if<std::string>(&a)) return *t;
  if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
  if (std::holds_alternative<std::monostate>(a)) return "";
  throw std::invalid_argument("the operation takes a text");
}

}  // namespace engine
