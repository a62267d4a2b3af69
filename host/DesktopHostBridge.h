// A host activity for the desktop: it answers the game's calls as a phone's host would, with test
// advertisements. A banner strip while a banner is shown; full-window interstitials and reward videos that hold
// the game's time while they show; a reward video ready a little after the game first asks; native ads written
// as pictures into the ad folder with their content message; analytics appended as JSON lines; store pages
// opened in the browser; vibration as a shake. Its messages go through the bridge's queue like any host's.
//
// This is the logic only (timers, state, messages, pointer hits); the window draws what it shows
// (platform/sdl/HostOverlay) and hands it the pointer first. Its timers run on real frame time, so a held game
// still sees its ads end.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/Math.h"
#include "host/HostBridge.h"

namespace engine {
class Engine;
}

namespace host {

struct DesktopHostOptions {
  double videoReadyAfter = 2;     // seconds from the game's first ask until a reward video is ready
  double videoLength = 6;         // a reward video watched to its end
  double interstitialLength = 4;  // closes by itself after this long, or with a tap
  double interstitialGap = 60;    // at most one interstitial in this many seconds, as ad networks cap them
  double nativeAdAfter = 1;       // from the game's request to the picture and the content message
  double shakeLength = 0.35;
  float shakePixels = 10;
  std::filesystem::path analyticsFile;  // JSON lines; empty: analytics are only logged
  std::string storePage = "https://play.google.com/store/apps/details?id=";  // + package name
  std::string nativeAdHeadline = "Heartline test advertisement";
  std::string nativeAdAction = "LEARN MORE";
  // Writes the native ad's picture as a PNG file; false with the reason when it cannot.
  std::function<bool(const std::filesystem::path& file, std::string* error)> writeNativeAdPicture;
};

class DesktopHostBridge : public HostBridge {
 public:
  enum class Screen { None, Interstitial, RewardVideo };

  // Ticks itself at the start of every frame of `engine`, which must outlive it.
  DesktopHostBridge(engine::Engine& engine, DesktopHostOptions options);
  ~DesktopHostBridge() override;
  DesktopHostBridge(const DesktopHostBridge&) = delete;

  bool Available() const override { return true; }
  void Call(std::string_view method, std::optional<std::string_view> argument) override;
  bool CallBool(std::string_view method) override;

  // Runs the host's timers by `seconds` of real time.
  void Advance(double seconds);

  // The pointer and the back key reach the host first (pixels, y from the bottom); true when it took them,
  // and then the game does not see them.
  bool PressPointer(engine::Vec2 position);
  bool MovePointer(engine::Vec2 position);
  bool ReleasePointer(engine::Vec2 position);
  bool PressBackKey();

  bool bannerShown() const { return banner_; }
  Screen screen() const { return screen_; }
  // How far the full-window screen has run, 0 to 1, and the whole seconds left of it.
  double screenProgress() const;
  int secondsLeft() const;
  // Where the window stands off its place while it shakes, in pixels.
  engine::Vec2 shakeOffset() const;
  bool nativeAdLoaded() const { return nativeAd_ == NativeAd::Loaded; }
  bool videoReady() const { return video_ == Video::Ready; }

  // The banner's strip takes this share of the window's height below the game, which stands above it: taps
  // below the game's screen (y < 0) are the banner's.
  static constexpr float kBannerHeight = 0.075f;
  // The video's skip control, in fractions of the screen, y from the bottom.
  static engine::Rect SkipControl() { return {0.74f, 0.905f, 0.23f, 0.06f}; }

 private:
  enum class Video { None, Loading, Ready };
  enum class NativeAd { None, Loading, ContentSent, Loaded };

  void Open(Screen screen, double length);
  void Close();
  void WriteAnalytics(std::string_view method, const std::string& event, const std::string& value);
  void OpenStorePage(const std::string& packageName);
  void DeliverNativeAd();
  bool InScreenBox(engine::Rect fractions, engine::Vec2 position) const;

  engine::Engine& engine_;
  DesktopHostOptions options_;
  int handler_ = 0;

  bool banner_ = false;
  Screen screen_ = Screen::None;
  double screenTime_ = 0, screenLength_ = 0;
  float heldTimeScale_ = 1;
  bool pressOnSkip_ = false, pressOnScreen_ = false;
  double sinceInterstitial_ = -1;  // real seconds since the last one closed; negative: none yet

  Video video_ = Video::None;
  double videoWait_ = 0;
  bool answerVideo_ = false;  // the game asked while the video was loading

  NativeAd nativeAd_ = NativeAd::None;
  double nativeAdWait_ = 0;
  std::filesystem::path nativeAdsFolder_;

  double shakeTime_ = -1;
  bool analyticsFailed_ = false;
};

// The native ad's picture in the ad folder, as the game reads it.
std::filesystem::path NativeAdPicture(const std::filesystem::path& folder);

}  // namespace host
