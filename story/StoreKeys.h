// The settings-store keys of the saved game. They are the stored data format: never rename one.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace story::store_keys {

inline constexpr std::string_view kGems = "gems";
inline constexpr std::string_view kChapNo = "chapNo";
inline constexpr std::string_view kHasActiveTimer = "hasActiveTimer";
inline constexpr std::string_view kDayUnlock = "dayUnlock";
inline constexpr std::string_view kHourUnlock = "hourUnlock";
inline constexpr std::string_view kMinuteUnlock = "minuteUnlock";
inline constexpr std::string_view kSecondUnlock = "secondUnlock";
inline constexpr std::string_view kUsedLanguage = "UsedLanguage";
inline constexpr std::string_view kMusicOn = "musicOn";
inline constexpr std::string_view kRated = "rated";
inline constexpr std::string_view kNumberOfStarts = "numberOfStarts";
inline constexpr std::string_view kLastUsedEyes = "lastUsedEyes";
inline constexpr std::string_view kLastUsedHair = "lastUsedHair";
inline constexpr std::string_view kLastUsedLips = "lastUsedLips";
inline constexpr std::string_view kLastUsedOutfit = "lastUsedOutfit";
inline constexpr std::string_view kLastUsedNecklaces = "lastUsedNecklaces";
inline constexpr std::string_view kClickedFB = "clickedFB";
inline constexpr std::string_view kClickedInsta = "clickedInsta";
inline constexpr std::string_view kClickedYt = "clickedyt";
inline constexpr std::string_view kClickShare = "clickshare";
inline constexpr std::string_view kClickedPint = "clickedpint";
inline constexpr std::string_view kCurrentReward = "currentReward";
inline constexpr std::string_view kLastCollect = "lastCollect";

inline constexpr std::array<std::string_view, 23> kFixedKeys = {
    kGems,         kChapNo,        kHasActiveTimer, kDayUnlock,
    kHourUnlock,   kMinuteUnlock,  kSecondUnlock,   kUsedLanguage,
    kMusicOn,      kRated,         kNumberOfStarts, kLastUsedEyes,
    kLastUsedHair, kLastUsedLips,  kLastUsedOutfit, kLastUsedNecklaces,
    kClickedFB,    kClickedInsta,  kClickedYt,      kClickShare,
    kClickedPint,  kCurrentReward, kLastCollect};

// Keys formed by appending a chapter index in decimal, without leading zeros: "chapterUnlocked" + 1.
inline constexpr std::string_view kLastPlayedPassage = "lastPlayedPassage";
inline constexpr std::string_view kChapterUnlocked = "chapterUnlocked";
inline constexpr std::string_view kChapterUnlockTime = "chapterUnlockTime";
inline constexpr std::string_view kChapterBought = "chapterBought";

inline constexpr std::array<std::string_view, 4> kIndexedPrefixes = {kLastPlayedPassage, kChapterUnlocked,
                                                                     kChapterUnlockTime, kChapterBought};

std::string IndexedKey(std::string_view prefix, int index);

// True when a text used as a key (the label of a priced choice) would share the game's own storage: it equals
// a fixed key, or a prefix followed by digits only.
bool IsGameStoreKey(std::string_view key);

}  // namespace story::store_keys
