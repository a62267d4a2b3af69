// Feeds a damaged or hostile saved game to the code that turns stored values into game state. The input is lines
// "key=value" (an integer when the value reads fully as a 32-bit one, "key=\"text\"" or anything else a text),
// written into a fresh store before the main scene starts. The scene's start then reads the gem balance, the
// language, the wardrobe's five indexes and the rating counters; the target goes on with what the player does
// next: a chapter started from the stored chapter number, its end, gems paid, the change room shown, the language
// applied again and every stored unlock instant decoded. Beyond not crashing: the balance shown is the balance
// kept and stored, wardrobe indexes stay in their catalogues and a decoded instant is a date the clock can show.

#include <algorithm>
#include <charconv>
#include <limits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "fuzz/FuzzGame.h"
#include "menus/MainMenuScript.h"
#include "story/ChapterControl.h"
#include "story/StoreKeys.h"
#include "story/StoryStart.h"
#include "wardrobe/GameControl.h"

namespace {

constexpr const char* kTarget = "settings_values_fuzz";
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999

void Require(bool holds, const char* what) { fuzz::Require(holds, kTarget, what); }

struct Entry {
  std::string key;
  bool isInt = false;
  int32_t number = 0;
  std::string text;
};

std::vector<Entry> ReadEntries(std::string_view bytes) {
  std::vector<Entry> entries;
  while (!bytes.empty() && entries.size() < 64) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    Entry entry;
    entry.key = std::string(line.substr(0, equals));
    std::string_view value = line.substr(equals + 1);
    const auto [at, ec] = std::from_chars(value.data(), value.data() + value.size(), entry.number);
    entry.isInt = ec == std::errc() && at == value.data() + value.size();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    entry.text = std::string(value);
    entries.push_back(std::move(entry));
  }
  return entries;
}

void CheckGems(engine::Engine& engine, const menus::MainMenuScript& menu) {
  const int gems = menu.totalGems;
  const engine::Text* display = menu.gemDisplay.get();
  Require(!display || display->text == std::to_string(gems), "the balance shown is not the balance kept");
  if (engine.store().GetString(story::store_keys::kGems, "\x01") == "\x01" &&
      engine.store().HasKey(story::store_keys::kGems))
    Require(engine.store().GetInt(story::store_keys::kGems) == gems, "the balance kept is not the balance stored");
}

void CheckLook(const wardrobe::GameControl& look) {
  Require(look.eyesID == 0 || (look.eyesID > 0 && static_cast<size_t>(look.eyesID) < look.eyes.size()),
          "the eyes index is outside its catalogue");
  Require(look.outfitID == 0 || (look.outfitID > 0 && static_cast<size_t>(look.outfitID) < look.outfits.size()),
          "the outfit index is outside its catalogue");
  for (const int index : {look.hairID, look.lipsID, look.necklacesID})
    Require(index >= 0, "a wardrobe index is negative");
}

void Frames(engine::Engine& engine, int count) {
  for (int i = 0; i < count && !engine.application().quitRequested(); ++i) engine.RunFrame(1.0f / 60);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::GameSetup setup(kTarget);
  const std::vector<Entry> entries = ReadEntries(std::string_view(reinterpret_cast<const char*>(data), size));
  auto engine = fuzz::FreshEngine(setup.data);
  engine::SettingsStore& store = engine->store();
  for (const Entry& entry : entries) {
    if (entry.isInt) {
      store.SetInt(entry.key, entry.number);
    } else {
      store.SetString(entry.key, entry.text);
    }
  }
  Require(store.Save(), "the store cannot save");

  fuzz::StartMainScene(*engine);
  Frames(*engine, 3);
  engine::Scene& scene = engine->scene();
  auto* menu = scene.FindComponent<menus::MainMenuScript>(true);
  auto* chapters = scene.FindComponent<story::ChapterControl>(true);
  auto* look = scene.FindComponent<wardrobe::GameControl>(true);
  auto* start = scene.FindComponent<story::StoryStart>(true);
  Require(menu && chapters && look && start, "the main scene lacks its menu, chapters, wardrobe or start");
  CheckGems(*engine, *menu);
  CheckLook(*look);

  // What the player does next, each reading what the store holds.
  start->ApplyLanguage();
  // The stored chapter number counts from 1; StartChapter refuses ids outside its cards.
  chapters->StartChapter(static_cast<int>(std::max<int64_t>(store.GetInt(story::store_keys::kChapNo, 1) - int64_t{1},
                                                            std::numeric_limits<int>::min())));
  Frames(*engine, 5);
  menu->ShowChapterDoneMenu();
  CheckGems(*engine, *menu);
  for (const Entry& entry : entries) {
    if (entry.isInt) menu->RefreshGemDisplay(entry.number);
  }
  CheckGems(*engine, *menu);
  look->Call("ShowChangeRoom");
  Frames(*engine, 5);
  CheckLook(*look);
  menu->GoHome();
  Frames(*engine, 2);

  for (const Entry& entry : entries) {
    if (!entry.key.starts_with(story::store_keys::kChapterUnlockTime)) continue;
    int64_t ticks = -1;
    if (menus::MainMenuScript::DecodeLocalInstant(store.GetString(entry.key), ticks))
      Require(ticks >= 0 && ticks <= kMaxTicks, "a decoded unlock instant is no date");
  }
  return 0;
}
