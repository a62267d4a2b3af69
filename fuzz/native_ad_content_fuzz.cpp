// Feeds arbitrary native-ad content to the ad slots, as the host delivers it: the first byte's bits say whether
// the host has an ad loaded, whether a picture file is in the ad folder and whether the content arrives as a host
// message through the pump or as a direct call; the bytes up to the first NUL are the content message's text
// (headline and call to action between "*"), the rest is the picture file "mainImageNativeAd.png". Beyond not
// crashing: the texts kept are the message's first two pieces (none empty, none holding "*"), the picture is kept
// exactly when the file is a PNG and with its size, and a slot then shows what was kept, or a cross-promotion entry
// when the host has no ad.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "fuzz/FuzzGame.h"
#include "host/AdManager.h"
#include "host/HostBridge.h"
#include "host/HostMessagePump.h"
#include "host/NativeADControl.h"
#include "host/NativeADUnit.h"

namespace {

constexpr const char* kTarget = "native_ad_content_fuzz";
constexpr const char* kCrossPromoName = "Other Game";

void Require(bool holds, const char* what) { fuzz::Require(holds, kTarget, what); }

host::NativeADUnit* Slot(engine::Scene& scene, const std::string& name, engine::GameObject* screen) {
  engine::GameObject* object = scene.CreateObject(name, screen);
  auto* slot = object->AddComponent<host::NativeADUnit>();
  slot->nativeAdTexture = scene.CreateObject("Picture", object)->AddComponent<engine::Image>();
  slot->headlineContent = scene.CreateObject("Headline", object)->AddComponent<engine::Text>();
  slot->callToActionContent = scene.CreateObject("Action", object)->AddComponent<engine::Text>();
  slot->rootObject = screen;
  object->SetActive(false);
  return slot;
}

// The ad controller of the menus with a main-menu slot, two chapter-card slots and one cross-promotion entry.
host::NativeADControl* MakeControl(engine::Scene& scene) {
  engine::GameObject* screen = scene.CreateObject("MainMenu");
  engine::GameObject* object = scene.CreateObject("NativeADControl");
  object->SetActive(false);
  auto* control = object->AddComponent<host::NativeADControl>();
  control->_mainMenuAd = Slot(scene, "MainAd", screen);
  control->_chaptersMenuAd = {Slot(scene, "CardAd0", screen), Slot(scene, "CardAd1", screen)};
  auto icon = std::make_shared<engine::SpriteAsset>();
  icon->path = "icon";
  control->_crossPromos = {{kCrossPromoName, icon, "org.example.other"}};
  object->SetActive(true);
  return control;
}

void CheckSlot(const host::NativeADUnit& slot, bool adLoaded) {
  Require(slot.gameObject().activeSelf(), "a slot stays hidden");
  if (!adLoaded) {
    Require(slot.isCrossPromo && slot.headlineContent->text == kCrossPromoName,
            "with no ad loaded a slot shows no cross-promotion entry");
    return;
  }
  Require(!slot.isCrossPromo, "a slot shows a cross-promotion entry although an ad is loaded");
  Require(slot.headlineContent->text == host::NativeADControl::headlineContent.ref().value_or(""),
          "a slot shows another headline than the one kept");
  Require(slot.callToActionContent->text == host::NativeADControl::callToActionContent.ref().value_or(""),
          "a slot shows another call to action than the one kept");
  Require(slot.nativeAdTexture->sprite == host::NativeADControl::nativeAdTexture.ref(),
          "a slot shows another picture than the one kept");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::GameSetup setup(kTarget);
  if (size == 0) return 0;
  const bool adLoaded = (data[0] & 1) != 0, pictureWritten = (data[0] & 2) != 0, asMessage = (data[0] & 4) != 0;
  const std::vector<std::string_view> parts =
      fuzz::SplitAtNul(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), 2);
  const std::string content(parts[0]);
  const std::string_view picture = parts.size() > 1 ? parts[1] : std::string_view();

  auto engine = fuzz::FreshEngine(setup.data);
  host::RecordingBridge bridge;
  bridge.SetAnswer("IsNativeAdLoaded", adLoaded);
  host::AdManager::SetBridge(&bridge);
  {
    host::NativeADControl* control = MakeControl(engine->scene());
    if (pictureWritten) {
      std::ofstream out(control->nativeAdsPath + "/" + host::NativeADControl::kPictureFile + ".png",
                        std::ios::binary | std::ios::trunc);
      out.write(picture.data(), static_cast<std::streamsize>(picture.size()));
      Require(static_cast<bool>(out), "the picture cannot be written");
    }

    if (asMessage) {
      Require(host::HostMessagePump::Deliver(*engine, {"GetNativeAdContent", content, "", ""}) == 1,
              "the content message reaches no receiver, or more than one");
    } else {
      control->GetNativeAdContent(content);
    }
    const std::vector<std::string> pieces = host::NativeADControl::SplitContent(content);
    for (const std::string& piece : pieces)
      Require(!piece.empty() && piece.find('*') == std::string::npos, "a piece of the content is empty or holds *");
    const auto& headline = host::NativeADControl::headlineContent.ref();
    const auto& action = host::NativeADControl::callToActionContent.ref();
    Require(pieces.empty() ? !headline : headline == pieces[0], "the headline kept is not the first piece");
    Require(pieces.size() < 2 ? !action : action == pieces[1], "the call to action kept is not the second piece");

    for (int frame = 0; frame < 3; ++frame) engine->RunFrame(1.0f / 60);
    const auto pictureSize = pictureWritten ? engine::PngSize(picture) : std::nullopt;
    const engine::Sprite& kept = host::NativeADControl::nativeAdTexture.ref();
    Require(static_cast<bool>(kept) == pictureSize.has_value(), "a picture is kept that is no PNG, or a PNG is not kept");
    if (kept) Require(kept->width == pictureSize->first && kept->height == pictureSize->second, "the picture kept has another size");

    control->ShowMainMenuNativeAD();
    control->ShowChaptersMenuNativeAD();
    CheckSlot(*host::NativeADControl::mainMenuAd, adLoaded);
    for (const auto& slot : host::NativeADControl::chaptersMenuAd.ref()) CheckSlot(*slot, adLoaded);
    engine->RunFrame(1.0f / 60);
  }
  host::AdManager::SetBridge(nullptr);
  return 0;
}
