// One cross-promotion entry: another game of the maker, shown in an ad slot when the host has no native ad.
// Scene files hold it as {"name": ..., "icon": picture, "package": ...}.
#pragma once

#include <string>

#include "engine/Assets.h"
#include "engine/FieldTraits.h"

namespace host {

struct CrossPromo {
  std::string name;  // the headline
  engine::Sprite icon;
  std::string package;  // the application package name, for the host's store
};

}  // namespace host

namespace engine {

template <>
struct FieldTraits<host::CrossPromo> {
  static constexpr bool kHoldsRefs = false;
  static void Read(host::CrossPromo& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("a cross-promotion entry is an object with the keys name, icon, package");
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "icon") {
        FieldTraits<Sprite>::Read(v.icon, *it, ctx);
      } else if (it.key() == "name" || it.key() == "package") {
        if (!it->is_string()) ctx.Fail("the " + it.key() + " of a cross-promotion entry is a text");
        (it.key() == "name" ? v.name : v.package) = it->get<std::string>();
      } else {
        ctx.Fail("unknown key \"" + it.key() + "\" in a cross-promotion entry");
      }
    }
  }
  static void Write(const host::CrossPromo& v, nlohmann::json& j, SaveContext& ctx) {
    nlohmann::json icon;
    FieldTraits<Sprite>::Write(v.icon, icon, ctx);
    j = {{"name", v.name}, {"icon", icon}, {"package", v.package}};
  }
};

}  // namespace engine
