/*
 * Plays the part of a phone's host on a desktop: it takes the game's calls by method name, acts
 * out banners, videos, interstitials and native ads with timers, and posts answers back as
 * messages. Call changes state and starts waits; Advance, run at each frame start, counts them
 * down and sends what is due. One full-screen advertisement shows at a time, and from Open to
 * Close it holds the game's time scale at zero. The pointer and back-key methods can close it
 * early.
 */
#include "host/DesktopHostBridge.h"

#include <cmath>
#include <fstream>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Engine.h"

namespace host {

namespace {

constexpr const char* kPrefix = "Desktop host: ";
constexpr double kShakeHertz = 12;

// Package names as stores write them ("com.maker.game"): nothing in them can change the address.
bool IsPackageName(std::string_view name) {
  // Dots may only separate parts: ".com", "com." and "com..game" are refused. The empty test comes
  // first because front and back need a character.
  if (name.empty() || name.size() > 255 || name.front() == '.' || name.back() == '.') return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.'))
      return false;
  return name.find("..") == std::string_view::npos;
}

}  // namespace

// Writing and removing the picture both take the path from here, so the two cannot drift apart.
std::filesystem::path NativeAdPicture(const std::filesystem::path& folder) {
  return folder / "mainImageNativeAd.png";
}

DesktopHostBridge::DesktopHostBridge(engine::Engine& engine, DesktopHostOptions options)
    : engine_(engine), options_(std::move(options)) {
  // Unscaled time, because Open sets the time scale to zero and a scaled clock would never end the
  // advertisement.
  handler_ = engine_.AddFrameStartHandler([this] { Advance(engine_.time.unscaledDeltaTime); });
}

DesktopHostBridge::~DesktopHostBridge() {
  // The handler captures this, so it must be removed before the object is gone.
  engine_.RemoveFrameStartHandler(handler_);
  if (screen_ != Screen::None) engine_.time.timeScale = heldTimeScale_;
}

void DesktopHostBridge::Call(std::string_view method, std::optional<std::string_view> argument) {
  const std::string text(argument.value_or(""));
  if (method == "ShowBanner") {
    banner_ = true;
  } else if (method == "HideBanner") {
    banner_ = false;
  } else if (method == "ImaLiVideoReward") {
    if (video_ == Video::Ready) {
      PostMessage({"IzAS_statusRewardVideo", "", "", "AdManager"});
    } else {
      // Advance answers later. A load already under way keeps its remaining wait; asking again
      // does not restart it.
      answerVideo_ = true;
      if (video_ == Video::None) {
        video_ = Video::Loading;
        videoWait_ = options_.videoReadyAfter;
      }
    }
  } else if (method == "ShowRewardVide0") {
    // The last character of the method name is a zero, as in AdManager's call; both spellings must
    // stay the same.
    if (screen_ != Screen::None) {
      engine_.log.Write(std::string(kPrefix) + "a reward video was asked for while an advertisement shows");
    } else if (video_ != Video::Ready) {
      engine_.log.Write(std::string(kPrefix) + "no reward video is ready");
    } else {
      video_ = Video::None;
      engine_.log.Write(std::string(kPrefix) + "reward video shown");
      Open(Screen::RewardVideo, options_.videoLength);
    }
  } else if (method == "Rarizod_Reklame" || method == "Rarizod_Reklame_Start") {
    if (screen_ != Screen::None) return;
    // A negative count skips this test. Close sets it to 0, so the gap runs from the end of the
    // last interstitial: with a gap of 30 and 12 seconds counted, the request is dropped.
    if (sinceInterstitial_ >= 0 && sinceInterstitial_ < options_.interstitialGap) {
      engine_.log.Write(std::string(kPrefix) + "interstitial skipped: one was shown less than " +
                        std::to_string(static_cast<int>(options_.interstitialGap)) + " s ago");
      return;
    }
    engine_.log.Write(std::string(kPrefix) + "interstitial shown");
    Open(Screen::Interstitial, options_.interstitialLength);
  } else if (method == "callFlurry_single") {
    WriteAnalytics(method, text, "");
  } else if (method == "callFlurry") {
    // Splits at the first separator, three characters long: "level***3" gives event "level" and
    // value "3", and later stars stay in the value.
    const size_t stars = text.find("***");
    if (stars == std::string::npos)
      WriteAnalytics(method, text, "");
    else
      WriteAnalytics(method, text.substr(0, stars), text.substr(stars + 3));
  } else if (method == "LogLanguageChange") {
    WriteAnalytics(method, "LogLanguageChange", text);
  } else if (method == "Share" || method == "Rate" || method == "More") {
    engine_.log.Write(std::string(kPrefix) + std::string(method));
  } else if (method == "Vibrate") {
    shakeTime_ = 0;
  } else if (method == "SetNativeAdsPath") {
    nativeAdsFolder_ = text;
  } else if (method == "refresh_Native_AdMob") {
    // A refresh in progress is not restarted. From Loaded it starts over, and IsNativeAdLoaded
    // answers false until the new advertisement is in.
    if (nativeAd_ == NativeAd::Loading || nativeAd_ == NativeAd::ContentSent) return;
    nativeAd_ = NativeAd::Loading;
    nativeAdWait_ = options_.nativeAdAfter;
  } else if (method == "prikaziNativeP") {
    engine_.log.Write(std::string(kPrefix) + "native ad opened");
  } else if (method == "DeleteNativeAdsContent") {
    std::error_code ec;
    if (!nativeAdsFolder_.empty()) std::filesystem::remove(NativeAdPicture(nativeAdsFolder_), ec);
    nativeAd_ = NativeAd::None;
  } else if (method == "OpenStore") {
    OpenStorePage(text);
  } else {
    engine_.log.WriteOnce(std::string(kPrefix) + "no method " + std::string(method));
  }
}

bool DesktopHostBridge::CallBool(std::string_view method) {
  if (method == "IsNativeAdLoaded") return nativeAd_ == NativeAd::Loaded;
  engine_.log.WriteOnce(std::string(kPrefix) + "no truth-valued method " + std::string(method));
  return false;
}

void DesktopHostBridge::Open(Screen screen, double length) {
  // Needs screen_ to be None, which both callers test: a second Open would save the zero set
  // below, and Close would then leave the game stopped.
  heldTimeScale_ = engine_.time.timeScale;
  engine_.time.timeScale = 0;  // the game waits under the advertisement, as it does behind a phone's
  screen_ = screen;
  screenTime_ = 0;
  screenLength_ = length;
  // A press begun before the advertisement opened must not close it on release.
  pressOnSkip_ = pressOnScreen_ = false;
}

void DesktopHostBridge::Close() {
  const Screen closed = screen_;
  screen_ = Screen::None;
  engine_.time.timeScale = heldTimeScale_;
  if (closed == Screen::Interstitial) sinceInterstitial_ = 0;
  if (closed == Screen::RewardVideo) {  // the next one loads at once, answered when the game asks
    video_ = Video::Loading;
    videoWait_ = options_.videoReadyAfter;
    answerVideo_ = false;
  }
}

void DesktopHostBridge::Advance(double seconds) {
  if (!(seconds > 0)) return;
  if (shakeTime_ >= 0 && (shakeTime_ += seconds) >= options_.shakeLength) shakeTime_ = -1;
  if (sinceInterstitial_ >= 0) sinceInterstitial_ += seconds;
  if (screen_ != Screen::None && (screenTime_ += seconds) >= screenLength_) {
    if (screen_ == Screen::RewardVideo) {
      engine_.log.Write(std::string(kPrefix) + "reward video watched to the end");
      // Posted just for a video that runs to its end; skipping goes straight to Close, so the game
      // gets no such message.
      PostMessage({"IzAS_OdgledaoVideo", "", "", "AdManager"});
    }
    Close();
  }
  if (video_ == Video::Loading && (videoWait_ -= seconds) <= 0) {
    video_ = Video::Ready;
    if (answerVideo_) PostMessage({"IzAS_statusRewardVideo", "", "", "AdManager"});
    answerVideo_ = false;
  }
  // Loaded one tick after the content went out: the game has its texts and picture before it is told.
  if (nativeAd_ == NativeAd::ContentSent) nativeAd_ = NativeAd::Loaded;
  // Must come after the step above: DeliverNativeAd sets ContentSent, which would otherwise become
  // Loaded in the same tick.
  if (nativeAd_ == NativeAd::Loading && (nativeAdWait_ -= seconds) <= 0) DeliverNativeAd();
}

void DesktopHostBridge::DeliverNativeAd() {
  // Set first, so a failure below leaves a state from which a new refresh can start.
  nativeAd_ = NativeAd::None;
  std::string error = "the game has not said where its ad folder is";
  if (!nativeAdsFolder_.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(nativeAdsFolder_, ec);
    if (!options_.writeNativeAdPicture)
      error = "no way to write a picture";
    else if (options_.writeNativeAdPicture(NativeAdPicture(nativeAdsFolder_), &error))
      error.clear();
  }
  if (!error.empty()) {
    engine_.log.Write(std::string(kPrefix) + "no native ad: " + error);
    return;
  }
  // Headline and action travel as one text joined by a star: "Play" and "Install" become
  // "Play*Install".
  PostMessage({"GetNativeAdContent", options_.nativeAdHeadline + "*" + options_.nativeAdAction, "",
               "NativeADControl"});
  nativeAd_ = NativeAd::ContentSent;
}

void DesktopHostBridge::WriteAnalytics(std::string_view method, const std::string& event, const std::string& value) {
  nlohmann::json line = {{"time", engine::FormatIsoTicks(engine_.clock.LocalNow())},
                         {"method", std::string(method)},
                         {"event", event}};
  if (!value.empty()) line["value"] = value;
  // Texts from the game need not be UTF-8; a line that cannot be written as JSON is replaced, not thrown.
  const std::string written = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (options_.analyticsFile.empty()) {
    engine_.log.Write(std::string(kPrefix) + "analytics " + written);
    return;
  }
  std::ofstream out(options_.analyticsFile, std::ios::app | std::ios::binary);
  if (out) out << written << '\n';
  // Reported once, so a file that cannot be written does not add a log line for each event.
  if (!out && !analyticsFailed_) {
    analyticsFailed_ = true;
    engine_.log.Write(std::string(kPrefix) + "cannot write analytics to " + options_.analyticsFile.string());
  }
}

void DesktopHostBridge::OpenStorePage(const std::string& packageName) {
  if (!IsPackageName(packageName)) {
    engine_.log.Write(std::string(kPrefix) + "OpenStore: not a package name: \"" + packageName + "\"");
    return;
  }
  engine_.log.Write(std::string(kPrefix) + "OpenStore " + packageName);
  engine_.application().OpenURL(options_.storePage + packageName);
}

// Turns pixels into fractions of the screen: x 960 at a width of 1920 is 0.5. A screen without
// size is refused before the division.
bool DesktopHostBridge::InScreenBox(engine::Rect fractions, engine::Vec2 position) const {
  const float width = static_cast<float>(engine_.screen.width), height = static_cast<float>(engine_.screen.height);
  if (!(width > 0) || !(height > 0)) return false;
  return fractions.Contains({position.x / width, position.y / height});
}

// True means the host has taken the press. Under an advertisement that holds everywhere, even
// beside the skip control.
bool DesktopHostBridge::PressPointer(engine::Vec2 position) {
  switch (screen_) {
    case Screen::RewardVideo:
      pressOnSkip_ = InScreenBox(SkipControl(), position);
      return true;
    case Screen::Interstitial:
      pressOnScreen_ = true;
      return true;
    case Screen::None:
      break;
  }
  if (banner_ && position.y < 0) {
    engine_.log.Write(std::string(kPrefix) + "banner tapped");
    return true;
  }
  return false;
}

bool DesktopHostBridge::MovePointer(engine::Vec2) { return screen_ != Screen::None; }

bool DesktopHostBridge::ReleasePointer(engine::Vec2 position) {
  switch (screen_) {
    case Screen::RewardVideo:
      // Both press and release must be on the control, so sliding off it before letting go cancels
      // the skip.
      if (pressOnSkip_ && InScreenBox(SkipControl(), position)) {
        engine_.log.Write(std::string(kPrefix) + "reward video skipped");
        Close();
      }
      pressOnSkip_ = false;
      return true;
    case Screen::Interstitial:
      if (pressOnScreen_) Close();
      return true;
    case Screen::None:
      return false;
  }
  return false;
}

bool DesktopHostBridge::PressBackKey() {
  if (screen_ == Screen::None) return false;
  if (screen_ == Screen::RewardVideo) engine_.log.Write(std::string(kPrefix) + "reward video skipped");
  Close();
  return true;
}

double DesktopHostBridge::screenProgress() const {
  if (screen_ == Screen::None || !(screenLength_ > 0)) return 0;
  return std::min(1.0, screenTime_ / screenLength_);
}

int DesktopHostBridge::secondsLeft() const {
  if (screen_ == Screen::None) return 0;
  // Rounded up, so 1.8 seconds left gives 2, and 0 comes only when the time is up.
  return static_cast<int>(std::ceil(std::max(0.0, screenLength_ - screenTime_)));
}

engine::Vec2 DesktopHostBridge::shakeOffset() const {
  if (shakeTime_ < 0) return {0, 0};
  // Falls from 1 towards 0 over the shake. With a length of 0.5 s and 10 pixels, at 1/48 s the
  // fade is about 0.96 and the swing is 1, giving about 9.6 pixels.
  const double fade = 1 - shakeTime_ / options_.shakeLength;
  const double swing = std::sin(2 * std::numbers::pi * kShakeHertz * shakeTime_);
  return {static_cast<float>(options_.shakePixels * swing * fade), 0};
}

}  // namespace host
