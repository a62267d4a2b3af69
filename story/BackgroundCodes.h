// The background codes a scene change may name, each with the music operation of the audio manager it starts.
// The picture of a code is always "BGS/" + code.
#pragma once

#include <array>
#include <string_view>

namespace story {

struct BackgroundCode {
  std::string_view code;
  std::string_view musicOperation;
};

inline constexpr std::array<BackgroundCode, 21> kBackgroundCodes = {{
    {"CAFE", "PlayCafeMusic"},
    {"IROOM", "PlayRodizavoMusic"},
    {"LIBRARY", "PlayLibraryAudioMusic"},
    {"LOGHOME", "PlayLoganHomeAudioMusic"},
    {"LOGROOM", "PlayLoganHomeAudioMusic"},
    {"LHOME", "PlayLoganHomeAudioMusic"},
    {"LROOM", "PlayLucasRoomAudioMusic"},
    {"DOOR", "PlayLucasRoomAudioMusic"},
    {"MOUNTAIN", "PlayMountainMusic"},
    {"SCHOOL", "PlaySchoolMusic"},
    {"SCHOOLFRONT", "PlaySchoolFrontMusic"},
    {"SCHOOLBACK", "PlaySchoolFrontMusic"},
    {"SCHOOLROOM", "PlaySchoolRoomMusic"},
    {"STREET", "PlayStreetMusic"},
    {"BEHINDHOUSE", "PlayBehindHouseMusic"},
    {"LAKESUNSET", "PlayMountainMusic"},
    {"WOODS", "PlayWoodsMusic"},
    {"POLICESTATION", "PlayLucasRoomAudioMusic"},
    {"IHOME", "PlayIHOMEMusic"},
    {"STREET2", "PlayMountainMusic"},
    {"POOL", "PlayPoolMusic"},
}};

// Exact match: callers upper-case scene items first. nullptr for anything else.
const BackgroundCode* FindBackgroundCode(std::string_view code);

inline bool IsBackgroundCode(std::string_view code) { return FindBackgroundCode(code) != nullptr; }

}  // namespace story
