/*
 * Copies one simdjson element, with all that is nested in it, into an nlohmann tree by recursing
 * through arrays and objects, so that code written for the document form reads the same value.
 */
#include "engine/SceneJson.h"

namespace engine::scene_json {

nlohmann::json ToDocument(simdjson::dom::element e) {
  using simdjson::dom::element_type;
  switch (e.type()) {
    case element_type::ARRAY: {
      nlohmann::json out = nlohmann::json::array();
      const simdjson::dom::array array = ArrayOf(e);
      for (simdjson::dom::element item : array) out.push_back(ToDocument(item));
      return out;
    }
    case element_type::OBJECT: {
      nlohmann::json out = nlohmann::json::object();
      // Assigned in file order: of equal keys the last stays, as in the document.
      const simdjson::dom::object object = ObjectOf(e);
      for (auto field : object) out[std::string(field.key)] = ToDocument(field.value);
      return out;
    }
    case element_type::INT64: {
      const int64_t value = ValueOf<int64_t>(e);
      // Returning uint64_t makes the result an unsigned number: 5 is stored as unsigned 5, while
      // -5 goes on to the next line and stays signed.
      if (value >= 0) return static_cast<uint64_t>(value);
      return value;
    }
    case element_type::UINT64: return ValueOf<uint64_t>(e);
    case element_type::DOUBLE: return ValueOf<double>(e);
    case element_type::STRING: return std::string(ValueOf<std::string_view>(e));
    case element_type::BOOL: return ValueOf<bool>(e);
    case element_type::NULL_VALUE: return nullptr;
  }
  return nullptr;
}

}  // namespace engine::scene_json
