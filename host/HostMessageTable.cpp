/*
 * A fixed table from message name to receiving class, searched in order for both the lookup and
 * the pair check.
 */
#include "host/HostMessageTable.h"

#include <array>
#include <utility>

namespace host {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kMessages{{
    {"AdManager", "IzAS_statusRewardVideo"},
    {"AdManager", "IzAS_OdgledaoVideo"},
    {"NativeADControl", "SetNativeAdsPath"},
    {"NativeADControl", "GetNativeAdContent"},
}};

}  // namespace

bool IsHostMessage(std::string_view receiver, std::string_view message) {
  // An unknown message looks up as empty, so without the first test an empty receiver would match
  // it.
  return !receiver.empty() && HostMessageReceiver(message) == receiver;
}

std::string_view HostMessageReceiver(std::string_view message) {
  for (const auto& [r, m] : kMessages)
    if (m == message) return r;
  return {};
}

}  // namespace host
