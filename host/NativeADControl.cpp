/*
 * Fills the menus' ad slots with the host's native ad or, while none is loaded, with a
 * cross-promotion entry. Awake copies the scene's references into the shared fields, prepares the
 * ad folder and makes the run's first ad request. The host's content message later brings the
 * texts and starts a sequence that waits for the picture file and turns it into the shared sprite.
 * Texts and picture therefore arrive at different times, and the show operations use whatever is
 * there when they run.
 */
#include "host/NativeADControl.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneCalls.h"
#include "host/AdManager.h"
#include "host/NativeADUnit.h"

namespace host {

void NativeADControl::Describe(engine::TypeBuilder<NativeADControl>& t) {
  // HostMessagePump compares this type name with the message table and looks operations up by
  // these strings, so a change to the name, "SetNativeAdsPath" or "GetNativeAdContent" must be
  // made in the table too.
  t.Name("NativeADControl")
      .Field("_mainMenuAd", &NativeADControl::_mainMenuAd)
      .Field("_settingsMenuAd", &NativeADControl::_settingsMenuAd)
      .Field("_shopMenuAd", &NativeADControl::_shopMenuAd)
      .Field("_chaptersMenuAd", &NativeADControl::_chaptersMenuAd)
      .Field("_crossPromos", &NativeADControl::_crossPromos)
      .Field("adInfoUrl", &NativeADControl::adInfoUrl)
      .Op("RefreshAd", &NativeADControl::RefreshAd)
      .Op("ShowMainMenuNativeAD", &NativeADControl::ShowMainMenuNativeAD)
      .Op("ShowSettingsMenuNativeAD", &NativeADControl::ShowSettingsMenuNativeAD)
      .Op("ShowShopMenuNativeAD", &NativeADControl::ShowShopMenuNativeAD)
      .Op("ShowChaptersMenuNativeAD", &NativeADControl::ShowChaptersMenuNativeAD)
      .Op("HideMainMenuNativeAD", &NativeADControl::HideMainMenuNativeAD)
      .Op("HideShopMenuNativeAd", &NativeADControl::HideShopMenuNativeAd)
      .Op("ClickOnNativeAd", &NativeADControl::ClickOnNativeAd)
      .Op("OpenApp", &NativeADControl::OpenApp)
      .Op("AdInfo", &NativeADControl::AdInfo)
      .Op("DeleteNativeAdContentFromMemory", &NativeADControl::DeleteNativeAdContentFromMemory)
      .Op("SetNativeAdsPath", &NativeADControl::SetNativeAdsPath)
      .Op("GetNativeAdContent", &NativeADControl::GetNativeAdContent);
}

void NativeADControl::Awake() {
  mainMenuAd = _mainMenuAd;
  settingsMenuAd = _settingsMenuAd;
  shopMenuAd = _shopMenuAd;
  chaptersMenuAd = _chaptersMenuAd;
  crossPromos = _crossPromos;
  engine::Application& app = engine().application();
  nativeAdsPath = app.persistentDataPath() + "/NativeAds";
  if (!app.DirectoryExists(nativeAdsPath) && !app.CreateDirectory(nativeAdsPath))
    engine().log.Write("The ad folder could not be made: " + nativeAdsPath);
  AdManager::SetNativeAdsPath(nativeAdsPath);
  const int entries = static_cast<int>(crossPromos.ref().size());
  // NextCrossPromo steps on before it returns an entry: with 3 entries and a start of 2, the first
  // one shown is entry 0.
  crossPromoId = entries > 0 ? engine().random.Range(0, entries) : 0;
  // A later Awake in the same run renews the references above but sends no second request.
  if (!isInited) {
    isInited = true;
    RefreshAd();
  }
}

NativeADControl* NativeADControl::InScene() {
  // The cast gives null for a missing component as well as for one of another type, so callers
  // must test the result.
  auto* control = dynamic_cast<NativeADControl*>(engine::FindInScene("NativeADControl"));
  if (!control)
    engine::Engine::Get().log.WriteOnce("No NativeADControl in the scene: the ad slot does nothing");
  return control;
}

bool NativeADControl::IsNativeAdLoaded() { return AdManager::IsNativeAdLoaded(); }

void NativeADControl::RefreshAd() { AdManager::RefreshNativeAd(); }

void NativeADControl::FillSlot(NativeADUnit* slot) {
  if (!slot) return;
  // A text the host has not sent yet is shown as an empty string.
  if (IsNativeAdLoaded())
    slot->ShowAd(nativeAdTexture, headlineContent.ref().value_or(""), callToActionContent.ref().value_or(""));
  else
    GetNewCrossPromo(*slot);
}

void NativeADControl::ShowMainMenuNativeAD() { FillSlot(mainMenuAd.get()); }
void NativeADControl::ShowSettingsMenuNativeAD() { FillSlot(settingsMenuAd.get()); }
void NativeADControl::ShowShopMenuNativeAD() { FillSlot(shopMenuAd.get()); }

void NativeADControl::ShowChaptersMenuNativeAD() {
  // Asked once, so every card shows the same kind.
  const bool loaded = IsNativeAdLoaded();
  // Each card takes the next promotion: 5 cards over 3 entries, with crossPromoId at 0, get
  // entries 1, 2, 0, 1 and 2.
  for (auto& slot : chaptersMenuAd.ref()) {
    if (!slot) continue;
    if (loaded)
      slot->ShowAd(nativeAdTexture, headlineContent.ref().value_or(""),
                   callToActionContent.ref().value_or(""));
    else
      GetNewCrossPromo(*slot);
  }
}

void NativeADControl::HideMainMenuNativeAD() {
  if (mainMenuAd) mainMenuAd->DeactivateAd();
}

void NativeADControl::HideShopMenuNativeAd() {
  if (shopMenuAd) shopMenuAd->DeactivateAd();
}

const CrossPromo* NativeADControl::NextCrossPromo() {
  const auto& entries = crossPromos.ref();
  if (entries.empty()) return nullptr;
  int next = crossPromoId + 1;
  // Wraps at the end of the list, and brings an id that does not fit the list back to 0. The
  // returned pointer is into the shared list, so it must not be kept past the next assignment of
  // that list in Awake.
  if (next < 0 || static_cast<size_t>(next) >= entries.size()) next = 0;
  crossPromoId = next;
  return &entries[static_cast<size_t>(next)];
}

void NativeADControl::GetNewCrossPromo(NativeADUnit& slot) {
  if (const CrossPromo* entry = NextCrossPromo())
    slot.ShowCrossPromoAd(*entry);
  else
    engine::Engine::Get().log.WriteOnce("No cross-promotion entries: the ad slots stay empty");
}

void NativeADControl::ClickOnNativeAd() {
  AdManager::ShowNativeAd();
  // Only the three single slots are deactivated; the chapter cards stay as they are.
  for (NativeADUnit* slot : {mainMenuAd.get(), settingsMenuAd.get(), shopMenuAd.get()})
    if (slot) slot->DeactivateAd();
}

void NativeADControl::OpenApp(const std::string& package) { AdManager::OpenStore(package); }

void NativeADControl::AdInfo() {
  if (!engine().application().OpenURL(adInfoUrl))
    engine().log.Write("Not an http or https address, not opened: \"" + adInfoUrl + "\"");
}

void NativeADControl::PopulateAdOnRequest(engine::Image* image, engine::Text* headline,
                                          engine::Text* action) {
  // Each of the three targets may be null and is then skipped. Until a picture was loaded, the
  // image is given the empty sprite.
  if (image) {
    image->sprite = nativeAdTexture;
    image->preserveAspect = true;
  }
  if (headline) headline->text = headlineContent.ref().value_or("");
  if (action) action->text = callToActionContent.ref().value_or("");
}

void NativeADControl::DeleteNativeAdContentFromMemory() { AdManager::DeleteNativeAdsContent(); }

// Replaces the folder Awake chose from the next content message on; a read already started keeps
// its address.
void NativeADControl::SetNativeAdsPath(const std::string& path) { nativeAdsPath = path; }

std::vector<std::string> NativeADControl::SplitContent(const std::string& content) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // Empty pieces are dropped: if the separator were '#', "A##B#" would give "A" and "B". At the
  // end of the text the search finds nothing, end becomes the size, and start moves one past it,
  // which ends the loop.
  while (start <= content.size()) {
    size_t end = content.find(splitChars[0], start);
    if (end == std::string::npos) end = content.size();
    if (end > start) pieces.push_back(content.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

void NativeADControl::GetNativeAdContent(const std::string& content) {
  std::vector<std::string> pieces = SplitContent(content);
  // A missing piece leaves the earlier text in place: one piece changes the headline alone, and an
  // empty message changes neither, though the picture is read again.
  if (!pieces.empty()) headlineContent = pieces[0];
  if (pieces.size() > 1) callToActionContent = pieces[1];
  std::string address = "file:///" + nativeAdsPath + "/" + kPictureFile + ".png";
  auto request = engine().application().ReadLocalFile(address, engine().time.frameCount);
  StartSequence(LoadPicture(std::move(request), std::move(address)));
}

// Both parameters are taken by value because the sequence goes on after GetNativeAdContent has
// returned, when references to its locals would dangle.
engine::Sequence NativeADControl::LoadPicture(std::shared_ptr<engine::FileRequest> request,
                                              std::string address) {
  while (!request->isDone) co_await oneFrame;
  // On this failure, and on the one below, the sprite loaded earlier stays in use.
  if (!request->error.empty()) {
    engine().log.Write("The native ad's picture could not be read: " + request->error);
    co_return;
  }
  std::optional<std::pair<int, int>> size = engine::PngSize(request->bytes);
  std::optional<std::filesystem::path> file = engine::PathFromFileAddress(address);
  if (!size || !file) {
    engine().log.Write("The native ad's picture is no PNG: " + address);
    co_return;
  }
  auto picture = std::make_shared<engine::SpriteAsset>();
  picture->path = address;
  picture->file = file->string();
  picture->width = size->first;
  picture->height = size->second;
  // At this scale a picture of 1200 by 600 pixels measures 12 by 6 units.
  picture->pixelsPerUnit = 100;
  // Assigned only when the asset is complete, so a slot filled while the file is still being read
  // gets the earlier sprite, never a half-made one.
  nativeAdTexture = engine::Sprite(std::move(picture));
}

}  // namespace host
