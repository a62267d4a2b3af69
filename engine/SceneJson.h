// The two forms a scene or prefab file is read from, behind one set of calls, so that one reader serves both:
// an nlohmann::json document (the plain form, which the tests compare against) and simdjson's parsed bytes (the
// fast form, which builds no tree of its own). The simdjson view behaves as the document would: an object's
// members come in key order, and of two members with one key the last counts. Field values are handed to the
// field readers as nlohmann::json, converted one value at a time.
#pragma once

#include <simdjson.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::scene_json {

// --- the document ---
inline bool IsObject(const nlohmann::json& j) { return j.is_object(); }
inline bool IsArray(const nlohmann::json& j) { return j.is_array(); }
inline bool IsString(const nlohmann::json& j) { return j.is_string(); }
inline bool IsBool(const nlohmann::json& j) { return j.is_boolean(); }
inline bool IsNumber(const nlohmann::json& j) { return j.is_number(); }
inline std::string Text(const nlohmann::json& j) { return j.get<std::string>(); }
inline bool Bool(const nlohmann::json& j) { return j.get<bool>(); }
inline float Float(const nlohmann::json& j) { return j.get<float>(); }
// Null when `j` has no member `key` (`j` is an object).
inline const nlohmann::json* Member(const nlohmann::json& j, std::string_view key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}
template <class F>
void ForEachMember(const nlohmann::json& j, F&& f) {
  for (auto it = j.begin(); it != j.end(); ++it) f(it.key(), *it);
}
// Every member as the file has them, equal keys each in turn (so the last one seen counts, as in the
// document): for a reader that looks at each key once, in no order of its own.
template <class F>
void ForEachMemberAsWritten(const nlohmann::json& j, F&& f) {
  for (auto it = j.begin(); it != j.end(); ++it) f(std::string_view(it.key()), *it);
}
template <class F>
void ForEachElement(const nlohmann::json& j, F&& f) {
  size_t i = 0;
  for (const auto& e : j) f(i++, e);
}
inline const nlohmann::json& FieldValue(const nlohmann::json& j) { return j; }

// --- simdjson's parsed bytes ---
struct Fast {
  simdjson::dom::element e;
};

inline bool IsObject(const Fast& j) { return j.e.type() == simdjson::dom::element_type::OBJECT; }
inline bool IsArray(const Fast& j) { return j.e.type() == simdjson::dom::element_type::ARRAY; }
inline bool IsString(const Fast& j) { return j.e.type() == simdjson::dom::element_type::STRING; }
inline bool IsBool(const Fast& j) { return j.e.type() == simdjson::dom::element_type::BOOL; }
inline bool IsNumber(const Fast& j) {
  using simdjson::dom::element_type;
  const element_type t = j.e.type();
  return t == element_type::INT64 || t == element_type::UINT64 || t == element_type::DOUBLE;
}
// The callers have checked the element's type.
inline simdjson::dom::object ObjectOf(simdjson::dom::element e) {
  simdjson::dom::object object;
  [[maybe_unused]] const auto error = e.get(object);
  return object;
}
inline simdjson::dom::array ArrayOf(simdjson::dom::element e) {
  simdjson::dom::array array;
  [[maybe_unused]] const auto error = e.get(array);
  return array;
}
template <class T>
T ValueOf(simdjson::dom::element e) {
  T value{};
  [[maybe_unused]] const auto error = e.get(value);
  return value;
}
inline std::string Text(const Fast& j) { return std::string(ValueOf<std::string_view>(j.e)); }
inline bool Bool(const Fast& j) { return ValueOf<bool>(j.e); }
inline float Float(const Fast& j) {
  using simdjson::dom::element_type;
  switch (j.e.type()) {
    case element_type::INT64: return static_cast<float>(ValueOf<int64_t>(j.e));
    case element_type::UINT64: return static_cast<float>(ValueOf<uint64_t>(j.e));
    default: return static_cast<float>(ValueOf<double>(j.e));
  }
}

// An object's members in key order, the last of equal keys kept: what the document's map holds.
inline std::vector<std::pair<std::string_view, Fast>> Members(const Fast& j) {
  std::vector<std::pair<std::string_view, Fast>> members;
  const simdjson::dom::object object = ObjectOf(j.e);
  for (auto field : object) members.emplace_back(field.key, Fast{field.value});
  std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Of equal keys the last one read counts; stable sorting keeps them in file order.
  auto kept = members.begin();
  for (auto it = members.begin(); it != members.end(); ++it) {
    if (it + 1 != members.end() && (it + 1)->first == it->first) continue;
    *kept++ = *it;
  }
  members.erase(kept, members.end());
  return members;
}

// The last member named `key`, as the document keeps it (`j` is an object).
inline std::optional<Fast> Member(const Fast& j, std::string_view key) {
  std::optional<Fast> found;
  const simdjson::dom::object object = ObjectOf(j.e);
  for (auto field : object)
    if (field.key == key) found = Fast{field.value};
  return found;
}

template <class F>
void ForEachMember(const Fast& j, F&& f) {
  for (const auto& [key, value] : Members(j)) f(std::string(key), value);
}
template <class F>
void ForEachMemberAsWritten(const Fast& j, F&& f) {
  for (auto field : ObjectOf(j.e)) f(field.key, Fast{field.value});
}
template <class F>
void ForEachElement(const Fast& j, F&& f) {
  size_t i = 0;
  const simdjson::dom::array array = ArrayOf(j.e);
  for (simdjson::dom::element e : array) f(i++, Fast{e});
}

// The value as the document would hold it: a non-negative integer is unsigned there, as its parser reads it.
nlohmann::json ToDocument(simdjson::dom::element e);
inline nlohmann::json FieldValue(const Fast& j) { return ToDocument(j.e); }

// How a reader keeps a value it comes back to (a template, a root): the document's by address, the fast
// form's view by value (it is a pointer into the parsed bytes).
template <class J>
struct Held {
  using Type = J;
  static Type Hold(const J& j) { return j; }
  static const J& Get(const Type& held) { return held; }
};
template <>
struct Held<nlohmann::json> {
  using Type = const nlohmann::json*;
  static Type Hold(const nlohmann::json& j) { return &j; }
  static const nlohmann::json& Get(Type held) { return *held; }
};

}  // namespace engine::scene_json
