// One ad slot of a menu: shows the host's native ad or a cross-promotion entry, reacts to taps and, when
// asked, polls the host every 2 seconds while its screen is shown until a native ad is there.
#pragma once

#include <string>

#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include "engine/Text.h"
#include "host/CrossPromo.h"

namespace host {

class NativeADUnit : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<NativeADUnit>& t);

  bool autoRefresh = false;  // after a tap on a native ad, look for a new one after 5 seconds
  engine::CompRef<engine::Image> nativeAdTexture;
  engine::CompRef<engine::Text> headlineContent;
  engine::CompRef<engine::Text> callToActionContent;
  engine::ObjectRef rootObject;  // the screen the slot belongs to

  std::string appId;  // the package of the cross-promotion entry shown
  bool isCrossPromo = false;

  void ShowAd(const engine::Sprite& contentImg, const std::string& header, const std::string& callToAction);
  // Only while rootObject is shown; otherwise the slot stays as it is.
  void ShowCrossPromoAd(const CrossPromo& entry);
  // Hides the slot and cancels a pending check.
  void DeactivateAd();
  void AdOnClick();
  // The native ad when the host has one loaded; else again in 2 seconds while rootObject is shown.
  void DoCheckup();
  void AdInfo();

  static constexpr float kCheckupSeconds = 2;
  static constexpr float kRefreshAfterTapSeconds = 5;
};

}  // namespace host
