/*
 * Fills one slot with either the host's native ad or a cross-promotion entry, and keeps in
 * isCrossPromo which of the two a tap has to act on. DoCheckup is the polling loop: it ends once a
 * native ad is loaded, or schedules itself again while rootObject is shown. Taps need the scene's
 * controller and do nothing without one.
 */
#include "host/NativeADUnit.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneCalls.h"
#include "host/NativeADControl.h"

namespace host {

void NativeADUnit::Describe(engine::TypeBuilder<NativeADUnit>& t) {
  t.Name("NativeADUnit")
      .Field("autoRefresh", &NativeADUnit::autoRefresh)
      .Field("nativeAdTexture", &NativeADUnit::nativeAdTexture)
      .Field("headlineContent", &NativeADUnit::headlineContent)
      .Field("callToActionContent", &NativeADUnit::callToActionContent)
      .Field("rootObject", &NativeADUnit::rootObject)
      .Op("DeactivateAd", &NativeADUnit::DeactivateAd)
      .Op("AdOnClick", &NativeADUnit::AdOnClick)
      .Op("DoCheckup", &NativeADUnit::DoCheckup)
      .Op("AdInfo", &NativeADUnit::AdInfo);
}

void NativeADUnit::ShowAd(const engine::Sprite& contentImg, const std::string& header,
                          const std::string& callToAction) {
  if (nativeAdTexture) {
    nativeAdTexture->sprite = contentImg;
    nativeAdTexture->preserveAspect = true;
  }
  if (headlineContent) headlineContent->text = header;
  if (callToActionContent) callToActionContent->text = callToAction;
  gameObject().SetActive(true);
  isCrossPromo = false;
}

void NativeADUnit::ShowCrossPromoAd(const CrossPromo& entry) {
  if (!engine::IsShown(rootObject)) return;
  // Kept for AdOnClick, which opens this package while isCrossPromo is true.
  appId = entry.package;
  if (headlineContent) headlineContent->text = entry.name;
  if (nativeAdTexture) {
    nativeAdTexture->sprite = entry.icon;
    nativeAdTexture->preserveAspect = true;
  }
  if (callToActionContent) callToActionContent->text = "INSTALL";
  gameObject().SetActive(true);
  isCrossPromo = true;
}

void NativeADUnit::DeactivateAd() {
  gameObject().SetActive(false);
  CancelInvoke("DoCheckup");
}

void NativeADUnit::AdOnClick() {
  NativeADControl* control = NativeADControl::InScene();
  if (!control) return;
  if (isCrossPromo) {
    engine().log.Write(appId);
    // Opened before a new entry is requested, because showing an entry overwrites appId.
    control->OpenApp(appId);
    NativeADControl::GetNewCrossPromo(*this);
    // A native ad that is loaded by now takes the slot at once; otherwise polling starts again.
    DoCheckup();
    return;
  }
  control->ClickOnNativeAd();
  NativeADControl::GetNewCrossPromo(*this);
  if (autoRefresh) {
    // A check still pending from the 2-second polling would otherwise run before the 5 seconds are
    // up.
    CancelInvoke("DoCheckup");
    Invoke("DoCheckup", kRefreshAfterTapSeconds);
  }
}

void NativeADUnit::DoCheckup() {
  // One chain of checks per slot: a check started while one is pending replaces it.
  CancelInvoke("DoCheckup");
  if (NativeADControl::IsNativeAdLoaded()) {
    NativeADControl::PopulateAdOnRequest(nativeAdTexture.get(), headlineContent.get(),
                                         callToActionContent.get());
    gameObject().SetActive(true);
    isCrossPromo = false;
    return;
  }
  // Once the screen is hidden the chain ends here, and polling resumes only when DoCheckup is
  // called again.
  if (engine::IsShown(rootObject)) Invoke("DoCheckup", kCheckupSeconds);
}

void NativeADUnit::AdInfo() {
  if (NativeADControl* control = NativeADControl::InScene()) control->AdInfo();
}

}  // namespace host
