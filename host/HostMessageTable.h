// The messages the host activity may send, each with its one receiving class; anything else is dropped.
#pragma once

#include <string_view>

namespace host {

bool IsHostMessage(std::string_view receiver, std::string_view message);

}  // namespace host
