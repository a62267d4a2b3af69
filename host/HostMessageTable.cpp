#include "host/HostMessageTable.h"

#include <array>
#include <utility>

namespace host {

bool IsHostMessage(std::string_view receiver, std::string_view message) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kMessages{{
      {"AdManager", "IzAS_statusRewardVideo"},
      {"AdManager", "IzAS_OdgledaoVideo"},
      {"NativeADControl", "SetNativeAdsPath"},
      {"NativeADControl", "GetNativeAdContent"},
  }};
  for (const auto& [r, m] : kMessages)
    if (r == receiver && m == message) return true;
  return false;
}

}  // namespace host
