// The one optional argument of an operation called by name (buttons, events, scripts, timed calls).
#pragma once

#include <string>
#include <variant>

namespace engine {

using Argument = std::variant<std::monostate, int, float, bool, std::string>;

enum class ArgumentKind { None, Int, Float, Bool, Text };

}  // namespace engine
