// The messages the host activity may send, each with its one receiving class; anything else is dropped.
#pragma once

#include <string_view>

namespace host {

bool IsHostMessage(std::string_view receiver, std::string_view message);
// The class that receives this message; empty when the host has no such message.
std::string_view HostMessageReceiver(std::string_view message);

}  // namespace host
