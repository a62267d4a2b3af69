// Lets scene files hold name sets: a record with the seven slot names as keys.
#pragma once

#include "engine/FieldTraits.h"
#include "story/NameSet.h"

namespace engine {

// Read merges a JSON object into the record key by key through Slot, and Write puts out all seven
// keys, empty names included.
template <>
struct FieldTraits<story::NameSet> {
  static constexpr bool kHoldsRefs = false;
  static void Read(story::NameSet& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("a name set is an object with the keys Naomi, Lucy, Noa, Yuzuki, Takashi, Akio, Aya");
    for (auto it = j.begin(); it != j.end(); ++it) {
      // A slot whose key is missing from the object keeps the name it had.
      std::string* slot = Slot(v, it.key());
      // The assignment below dereferences slot, so it relies on Fail not returning.
      if (!slot) ctx.Fail("unknown name slot \"" + it.key() + "\"");
      if (!it->is_string()) ctx.Fail("a name is a text");
      *slot = it->get<std::string>();
    }
  }
  static void Write(const story::NameSet& v, nlohmann::json& j, SaveContext&) {
    j = {{"Naomi", v.Naomi}, {"Lucy", v.Lucy}, {"Noa", v.Noa}, {"Yuzuki", v.Yuzuki},
         {"Takashi", v.Takashi}, {"Akio", v.Akio}, {"Aya", v.Aya}};
  }
  static std::string* Slot(story::NameSet& v, const std::string& key) {
    // Keys are compared exactly, letter case included: "naomi" gives null and is reported as
    // unknown.
    if (key == "Naomi") return &v.Naomi;
    if (key == "Lucy") return &v.Lucy;
    if (key == "Noa") return &v.Noa;
    if (key == "Yuzuki") return &v.Yuzuki;
    if (key == "Takashi") return &v.Takashi;
    if (key == "Akio") return &v.Akio;
    if (key == "Aya") return &v.Aya;
    return nullptr;
  }
};

}  // namespace engine
