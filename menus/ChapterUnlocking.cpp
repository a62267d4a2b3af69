// The gem balance, the unlock instants of waiting chapters, the chapter cards and the timer panel.
#include <charconv>
#include <cstdlib>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "menus/MainMenuScript.h"
#include "story/ChapterControl.h"
#include "story/GemBalance.h"
#include "story/SceneCalls.h"
#include "story/StoreKeys.h"

namespace menus {

using story::IsShown;
namespace keys = story::store_keys;

namespace {

// The low 62 bits of a stored instant hold its ticks. The top bit, kLocalMask, says that they are
// UTC ticks standing for a local time. kTicksCeiling is 2^62, which is added to ticks below zero
// to bring them into the 62 bits.
constexpr int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFLL;
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;
constexpr uint64_t kLocalMask = 0x8000000000000000ULL;
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999
constexpr int64_t kTicksPerMinute = 60 * engine::kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;

// A card's overlays by position: 0 locked or open, 1 the "Timer", 2 hidden once unlocked.
engine::GameObject* Overlay(engine::Button& card, size_t index) { return card.gameObject().Child(index); }

void ShowOverlay(engine::Button& card, size_t index, bool shown) {
  if (engine::GameObject* overlay = Overlay(card, index)) overlay->SetActive(shown);
}

engine::Text* CountdownText(engine::Button& card) {
  engine::GameObject* timer = Overlay(card, 1);
  engine::GameObject* first = timer ? timer->Child(0) : nullptr;
  return first ? first->GetComponent<engine::Text>() : nullptr;
}

// Two digits at least, the sign kept.
char* WriteComponent(char* at, int64_t value) {
  // The sign is written first so that the padding applies to the magnitude: -5 becomes "-05".
  if (value < 0) {
    *at++ = '-';
    value = -value;
  }
  if (value < 10) *at++ = '0';
  return std::to_chars(at, at + 4, value).ptr;
}

}  // namespace

// --- gems ---

int MainMenuScript::StoredGems() {
  int stored = engine().store().GetInt(keys::kGems);
  if (stored >= 0) return stored;
  engine().log.Write("Stored gems " + std::to_string(stored) + " below zero: read as 0");
  return 0;
}

void MainMenuScript::SaveGems() {
  engine::SettingsStore& store = engine().store();
  store.SetInt(keys::kGems, totalGems);
  store.Save();
  if (gemDisplay) gemDisplay->text = std::to_string(totalGems);
}

void MainMenuScript::RefreshGemDisplay(int amoutToDeduce) {
  // Widened to 64 bits before negation, since the negative of the smallest int does not fit in an
  // int.
  totalGems = story::ChangedGems(totalGems, -int64_t{amoutToDeduce});
  SaveGems();
  CheckForVideo();
}

// --- unlock instants ---

std::string MainMenuScript::EncodeLocalInstant(int64_t localTicks, int64_t utcOffsetSeconds) {
  // Stores the instant in UTC: with an offset of 7200 seconds, 12:00 local time becomes 10:00.
  int64_t ticks = localTicks - utcOffsetSeconds * engine::kTicksPerSecond;
  if (ticks < 0) ticks += kTicksCeiling;
  // The top bit makes the signed value negative, so the stored text begins with a minus sign.
  uint64_t data = static_cast<uint64_t>(ticks) | kLocalMask;
  return std::to_string(static_cast<int64_t>(data));
}

// Reverses EncodeLocalInstant. The whole text must be one decimal number that fits 64 bits; empty
// text or trailing characters fail. On failure localTicks keeps its previous value, so a caller
// must look at the result before using it.
bool MainMenuScript::DecodeLocalInstant(const std::string& text, int64_t& localTicks) {
  int64_t data = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), data);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  int64_t ticks = data & kTicksMask;
  // Without the top bit the ticks are taken as local time just as they stand.
  if (static_cast<uint64_t>(data) & kLocalMask) {
    // Ticks in the last day below 2^62 are negative ones that EncodeLocalInstant wrapped, so the
    // ceiling is taken off again before the offset is added.
    if (ticks > kTicksCeiling - engine::kTicksPerDay) ticks -= kTicksCeiling;
    int64_t offset = engine::Engine::Get().clock.OffsetSecondsAt(ticks) * engine::kTicksPerSecond;
    ticks += offset;
  }
  if (ticks < 0 || ticks > kMaxTicks) return false;
  localTicks = ticks;
  return true;
}

// Writes no terminating zero; the returned length marks the end. The longest result,
// "-23:-59:-59", takes 11 of the 16 characters. A remainder of minus 90 seconds gives
// "00:-01:-30", because each component carries its own sign.
size_t MainMenuScript::FormatCountdown(int64_t remainingTicks, char (&out)[16]) {
  // Components as a time span has them: truncated toward zero, hours within a day.
  const int64_t hours = remainingTicks / kTicksPerHour % 24;
  const int64_t minutes = remainingTicks / kTicksPerMinute % 60;
  const int64_t seconds = remainingTicks / engine::kTicksPerSecond % 60;
  char* at = WriteComponent(out, hours);
  *at++ = ':';
  at = WriteComponent(at, minutes);
  *at++ = ':';
  at = WriteComponent(at, seconds);
  return static_cast<size_t>(at - out);
}

void MainMenuScript::SetChapterUnlockTime(int chapterID) {
  engine::SettingsStore& store = engine().store();
  const std::string key = keys::IndexedKey(keys::kChapterUnlockTime, chapterID);
  // The first call fixes the end of the wait; calling again for the same chapter does not restart
  // it.
  if (store.HasKey(key)) return;
  engine::LocalClock& clock = engine().clock;
  int64_t unlock = clock.LocalNow() + fiveHours;
  // The offset is looked up for the end of the wait, not its start. DecodeLocalInstant adds back
  // the offset valid at the stored instant, so a clock change during the wait would otherwise
  // shift the local time read back.
  int64_t utc = clock.UtcNow() + fiveHours;
  store.SetString(key, EncodeLocalInstant(unlock, clock.OffsetSecondsAt(utc)));
  engine::CivilTime civil = engine::CivilFromTicks(unlock);
  // These keys carry no chapter index: they describe the wait started last and replace the values
  // of an earlier one.
  store.SetString(keys::kDayUnlock, engine::WeekdayName(civil.weekday));
  store.SetInt(keys::kHourUnlock, civil.hour);
  store.SetInt(keys::kMinuteUnlock, civil.minute);
  store.SetInt(keys::kSecondUnlock, civil.second);
  store.SetInt(keys::kHasActiveTimer, 1);
  store.Save();
}

// --- chapter cards ---

engine::Button* MainMenuScript::CardAt(int chapterID) const {
  // Gives null for an id outside the list as well as for an empty slot, so callers need only one
  // test.
  if (chapterID < 0 || static_cast<size_t>(chapterID) >= chapterButtons.size()) return nullptr;
  return chapterButtons[static_cast<size_t>(chapterID)].get();
}

// The answer comes from the card's overlay, not from the store, so it reflects the last update of
// the cards.
bool MainMenuScript::IsChapterWaiting(int chapterID) const {
  engine::Button* card = CardAt(chapterID);
  return card && IsShown(card->gameObject().FindChild("Timer"));
}

// Brings the cards in line with the store, the position in chapterButtons being the chapter id. A
// card ends in one of four states: not unlocked, wait passed, bought, or still waiting with a
// running countdown.
void MainMenuScript::CheckUnlockedChapters() {
  story::CallInScene("NativeADControl", "HideMainMenuNativeAD");
  engine::SettingsStore& store = engine().store();
  int unlocked = 0;
  // Starts at 1: card 0 keeps its designed state and is not counted in unlocked.
  for (size_t k = 1; k < chapterButtons.size(); ++k) {
    engine::Button* card = chapterButtons[k].get();
    if (!card) continue;
    const int id = static_cast<int>(k);
    if (store.GetInt(keys::IndexedKey(keys::kChapterUnlocked, id)) != 1) {
      // In debug mode a chapter that is not unlocked can still be pressed and loses its lock
      // overlay, but it does not count as unlocked.
      card->SetInteractable(isDebug);
      ShowOverlay(*card, 0, !isDebug);
      ShowOverlay(*card, 1, false);
      continue;
    }
    card->SetInteractable(true);
    ShowOverlay(*card, 2, false);
    ShowOverlay(*card, 0, false);
    ++unlocked;
    const std::string instant = store.GetString(keys::IndexedKey(keys::kChapterUnlockTime, id));
    bool readable = DecodeLocalInstant(instant, unlockTime);
    if (!readable) {
      // Both keys are written together; a damaged instant must not lock a chapter the player opened.
      engine().log.Write("Unlock time \"" + instant + "\" of chapter card " + std::to_string(id) +
                         " is unreadable: the wait counts as passed");
    }
    // readable is tested first because a failed decode leaves an earlier value in unlockTime.
    if (!readable || engine().clock.LocalNow() > unlockTime) {
      ShowOverlay(*card, 0, true);
      ShowOverlay(*card, 1, false);
      ShowOverlay(*card, 2, false);
      store.SetInt(keys::kHasActiveTimer, 0);
    } else if (store.GetInt(keys::IndexedKey(keys::kChapterBought, id)) != 0) {
      ShowOverlay(*card, 0, true);
      ShowOverlay(*card, 2, false);
      ShowOverlay(*card, 1, false);
    } else {
      ShowOverlay(*card, 1, true);
      ShowOverlay(*card, 0, false);
      // RefreshTimer works from these members, so they are set before it starts.
      timerDisplayToUpdate = CountdownText(*card);
      chapterOnTimerId = id;
      StartSequence(RefreshTimer());
    }
  }
  // unlocked includes waiting and bought chapters: with only cards 1 to 3 unlocked, FocusOn
  // receives 3.
  story::CallInScene("ScrollRectSnap", "FocusOn", unlocked);
  story::CallInScene("NativeADControl", "ShowChaptersMenuNativeAD");
}

// Updates the countdown at each pass and then waits for oneSecond. It ends when the chapter menu
// is hidden or refresh turns false, which the loop does itself once the wait has passed.
engine::Sequence MainMenuScript::RefreshTimer() {
  refresh = true;
  engine().log.Write("StartedRefres");
  if (engine::Button* card = CardAt(chapterOnTimerId))
    if (engine::Text* countdown = CountdownText(*card)) {
      int price = 0;
      if (auto* chapters = story::ChapterControl::Instance.get()) price = chapters->chapterGemPrice;
      countdown->text = std::to_string(price);
    }
  char shown[16];
  while (IsShown(chapterMenu) && refresh) {
    const int64_t now = engine().clock.LocalNow();
    // FormatCountdown fills shown and returns its length before assign copies the characters, so
    // the buffer needs no initial content.
    if (engine::Text* display = timerDisplayToUpdate.get())
      display->text.assign(shown, FormatCountdown(unlockTime - now, shown));
    // Tested after the text is written. A wait that passed 0.4 seconds ago still reads "00:00:00",
    // because the components are truncated toward zero.
    if (now > unlockTime) {
      if (engine::Button* card = CardAt(chapterOnTimerId))
        if (engine::GameObject* lock = card->gameObject().FindChild("Lock")) lock->SetActive(false);
      refresh = false;
      engine().store().SetInt(keys::kHasActiveTimer, 0);
    }
    co_await oneSecond;
  }
}

// --- timer panel and purchase ---

void MainMenuScript::ShowTimerPanel(int price) {
  // Kept for BuyChapter, which takes no price of its own and charges this one.
  tmpChapterPrice = price;
  // The panel must be visible before the sequence starts, since RefreshTimerPanel ends as soon as
  // it finds the panel hidden.
  Show(timerPanel, true);
  if (chapterPriceDisplay) chapterPriceDisplay->text = std::to_string(price);
  StartSequence(RefreshTimerPanel());
}

void MainMenuScript::ShowTimerPanelFor(const engine::Sprite& chapterIcon, int price) {
  if (timerPanelChapterDisplay) timerPanelChapterDisplay->sprite = chapterIcon;
  ShowTimerPanel(price);
}

// Copies the text of the card's countdown instead of working out the time again, so it relies on
// RefreshTimer to keep that label current.
engine::Sequence MainMenuScript::RefreshTimerPanel() {
  while (IsShown(timerPanel)) {
    if (chapterUnlockTimeDisplay && timerDisplayToUpdate)
      chapterUnlockTimeDisplay->text = timerDisplayToUpdate->text;
    co_await oneSecond;
  }
}

void MainMenuScript::BuyChapter() {
  // A balance equal to the price is enough: 50 gems buy a chapter priced 50, while a price of 51
  // opens the shop with nothing deducted.
  if (totalGems < tmpChapterPrice) {
    Show(timerPanel, false);
    ShowShopPanel();
    return;
  }
  RefreshGemDisplay(tmpChapterPrice);
  if (engine::Button* card = CardAt(chapterOnTimerId))
    if (engine::GameObject* timer = card->gameObject().FindChild("Timer")) timer->SetActive(false);
  Show(timerPanel, false);
  // The chapter started is ChapterControl's current one, while the card and the purchase flag go
  // by chapterOnTimerId. Both must mean the same chapter when this runs.
  if (auto* chapters = story::ChapterControl::Instance.get())
    chapters->StartChapter(story::ChapterControl::currentChapterID);
  engine::SettingsStore& store = engine().store();
  // With this flag CheckUnlockedChapters shows the chapter as open even though its stored unlock
  // instant is still ahead.
  store.SetInt(keys::IndexedKey(keys::kChapterBought, chapterOnTimerId), 1);
  store.SetInt(keys::kHasActiveTimer, 0);
  store.Save();
}

}  // namespace menus
