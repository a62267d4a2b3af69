/*
 * Plays one passage from the moment its object becomes active until it hands over to the next.
 * Activation makes it the current passage and then takes one of three ways: a scene or room
 * change, a line typed out by a sequence, or a panel of choices. While a line is being typed a tap
 * completes it, and the next tap selects option 0. A selection checks the link, takes the price,
 * activates the linked object and deactivates this one. The stage, the menu and the audio manager
 * are looked up at each use and may be absent.
 */
#include "story/PassagScript.h"

#include <charconv>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/TextCase.h"
#include "host/AudioManager.h"
#include "localisation/Utf8.h"
#include "story/ChapterControl.h"
#include "story/ChapterScript.h"
#include "story/CharacterScript.h"
#include "story/GemBalance.h"
#include "story/RefScript.h"
#include "story/SceneCalls.h"
#include "story/StoreKeys.h"
#include "story/StoryMenu.h"
#include "story/StoryWardrobe.h"

namespace story {

// myChar, animateText and checkForInput are left out because they are set while the passage plays.
void PassagScript::Describe(engine::TypeBuilder<PassagScript>& t) {
  t.Name("PassagScript")
      .Field("isChangeScene", &PassagScript::isChangeScene)
      .Field("isChangeRoom", &PassagScript::isChangeRoom)
      .Field("isChangeCharsDefaultClothes", &PassagScript::isChangeCharsDefaultClothes)
      .Field("itemsToActivate", &PassagScript::itemsToActivate)
      .Field("contentDisplay", &PassagScript::contentDisplay)
      .Field("charNameDisplay", &PassagScript::charNameDisplay)
      .Field("optionsHolder", &PassagScript::optionsHolder)
      .Field("options", &PassagScript::options)
      .Field("charName", &PassagScript::charName)
      .Field("text", &PassagScript::text)
      .Field("linkRefs", &PassagScript::linkRefs)
      .Field("links", &PassagScript::links)
      .Field("emotion", &PassagScript::emotion)
      .Field("OnStartEvent", &PassagScript::OnStartEvent)
      .Field("OnDisableEvent", &PassagScript::OnDisableEvent)
      .Op("SelectOption0", &PassagScript::SelectOption0)
      .Op("SelectOption1", &PassagScript::SelectOption1)
      .Op("SelectOption2", &PassagScript::SelectOption2)
      .Op("ActivateItems", &PassagScript::ActivateItems)
      .Op("StopTalking", &PassagScript::StopTalking)
      .Op("IncomingCall", &PassagScript::IncomingCall)
      .Op("OutgoingCall", &PassagScript::OutgoingCall)
      .Op("SchoolRing", &PassagScript::SchoolRing)
      .Op("Knocking", &PassagScript::Knocking)
      .Op("StopRinging", &PassagScript::StopRinging)
      .Op("SuspensfulMusic", &PassagScript::SuspensfulMusic)
      .Op("StopSuspensfulMusic", &PassagScript::StopSuspensfulMusic);
}

PassagScript::PassagScript() { WantsUpdate(); }

void PassagScript::Init(bool, bool, const std::string&, bool, int) {}

namespace {

host::AudioManager* Audio() { return host::AudioManager::Instance.get(); }

// Only the whole name counts, in any letter case: "ChapterEnd1" closes a chapter, "CHAPTEREND2" is
// an ordinary passage.
bool IsChapterEnd(const std::string& name) {
  return engine::UpperInvariantEquals(name, "CHAPTEREND") || engine::UpperInvariantEquals(name, "CHAPTEREND1");
}

// The price tag of an option: the second child of the label's parent, unless it is already going away.
engine::GameObject* PriceTagOf(const engine::CompRef<engine::Text>& label) {
  if (!label) return nullptr;
  engine::GameObject* button = label->gameObject().parent();
  // A button with fewer than two children carries no tag, which PayForOption treats as a free
  // option.
  if (!button || button->ChildCount() < 2) return nullptr;
  engine::GameObject* tag = button->Child(1);
  // A destroyed tag may still be listed as a child; reporting it as absent keeps a bought option
  // from being charged again.
  return tag->IsDestroyed() ? nullptr : tag;
}

}  // namespace

bool PassagScript::AnyOverlayShown() {
  return IsShown(videoFinished) || IsShown(videoNotFinished) || IsShown(shopPanel) ||
         IsShown(askTowatchVideo) || IsShown(dropDownMenu) || IsShown(changeroom);
}

// The field is shared through GameState, so the passage that awakes last is the one it names.
void PassagScript::Awake() { Instance = this; }

void PassagScript::OnEnable() {
  if (!OnStartEvent.empty()) OnStartEvent.Invoke();
  // This must precede any ActivateItem call, because the stage stores the current passage's name
  // when a background is activated.
  ChapterScript::currentPassage = this;

  RefScript* stage = RefScript::Instance.get();
  if (isChangeCharsDefaultClothes == -1) {
    CallInScene("GameControl", "EquipDefaultClothes");
  } else if (isChangeCharsDefaultClothes > 0) {
    if (stage) stage->EquipAltClothes();
    engine().log.Write("Prodje li AltClothes 0");
  }

  // The narrator has no figure, so myChar is left alone; each use of it in this class checks for
  // null.
  if (charName != "Narrator") {
    myChar = stage ? stage->GetCharScript(charName) : nullptr;
    StopTalking();
  }
  // Done before the typing sequence or the choice panel copies the line. The field itself is
  // overwritten, so a later showing starts from the replaced text.
  if (isArabic && stage) text = stage->ReplaceArabicNames(text, "");

  if (isChangeScene || isChangeRoom) {
    if (stage) stage->CenterCamera();
    // With both flags set the scene change wins and the change room is not opened.
    if (isChangeScene) {
      // Unless the advertisement splash is showing, this already goes on to link 0; the rest of
      // OnEnable still runs afterwards.
      ActivateItems();
    } else if (StoryWardrobe* wardrobe = StoryWardrobe::InScene()) {
      // The change room goes on from this passage when the player confirms.
      wardrobe->ShowChangeRoom();
      wardrobe->SetNodeToContinueFromAfterChange(this);
    } else {
      // Without a wardrobe the story would stop here for good, so the passage goes on at once.
      engine().log.Write("No change room in the scene: " + gameObject().name() + " goes on");
      SelectOption0();
    }
  } else if (!optionsHolder) {
    // Set before the sequence starts, since its loop stops at the first letter when the flag is
    // false.
    animateText = true;
    // The other branches do not set this flag, so there a tap on the screen does not pick option 0
    // by itself.
    checkForInput = true;
    StartSequence(isArabic ? TypeTextRightToLeft() : TypeText());
    if (stage) stage->FocusCamera(charName);
  } else {
    animateText = false;
    if (stage) {
      // The figure is enabled before the camera looks for it: GetChar gives an inactive figure's
      // place as the left mark.
      stage->ActivateItem(charName);
      stage->FocusCamera(charName);
    }
    if (contentDisplay) contentDisplay->text = text;
    engine::SettingsStore& store = engine().store();
    for (auto& label : options) {
      engine::GameObject* tag = PriceTagOf(label);
      // PayForOption stores the label's text as the key, so an option bought once loses its tag
      // wherever the same label appears.
      if (tag && store.HasKey(label->text)) {
        tag->SetActive(false);
        engine().scene().Destroy(tag);
      }
    }
    if (optionsHolder) optionsHolder->SetActive(true);
  }

  if (isArabic && charNameDisplay && stage) {
    // The record keeps the default name: the stage finds the speaker by it the next time this passage is
    // shown.
    charNameDisplay->text = stage->ReplaceArabicNames(charName, charName);
  }
  // Update ignores taps in the top fifth: on a screen 1000 high, those with y of 800 or more.
  topLimit = 0.8f * static_cast<float>(engine().screen.height);
  StoryMenu* menu = StoryMenu::Current();
  if (StoryMenu::isDebug && menu) menu->ShowPassageName(gameObject().name());
  if (menu) menu->CheckForVideoAndActivateButton();
}

void PassagScript::OnDisable() {
  if (!OnDisableEvent.empty()) OnDisableEvent.Invoke();
}

// Types one letter every two frames, so 30 letters take about 60 frames. The sequence and Update
// share animateText: whoever clears it ends the typing.
engine::Sequence PassagScript::TypeText() {
  if (myChar) myChar->StartTalking(emotion);
  if (contentDisplay) contentDisplay->text.clear();
  // The line as it was when typing began, decoded letter by letter as it is shown (most lines are cut short).
  const std::string line = text;
  for (size_t at = 0; at < line.size();) {
    // Decoding moves `at` past the whole letter, which is why the loop has no step of its own and
    // a letter of several bytes is not split.
    const char32_t letter = localisation::DecodeNextUtf8(line, at);
    // Breaking before the append leaves the full line that Update has already put on display.
    if (!animateText) break;
    if (contentDisplay) localisation::AppendUtf8(contentDisplay->text, letter);
    co_await oneFrame;
    co_await oneFrame;
  }
  // Cleared at the natural end too, so that the next tap goes on instead of completing the line
  // again.
  animateText = false;
  StopTalking();
}

// Walks the line from its last letter to its first and puts each one in front of those shown:
// "abc" appears as "c", "bc", "abc".
engine::Sequence PassagScript::TypeTextRightToLeft() {
  if (myChar) myChar->StartTalking(emotion);
  if (contentDisplay) contentDisplay->text.clear();
  std::u32string letters = localisation::DecodeUtf8(text);
  std::u32string shown;
  // Testing before the decrement lets the unsigned index stop after 0 and skips an empty line
  // altogether.
  for (size_t i = letters.size(); i-- > 0;) {
    if (!animateText) break;
    shown.insert(shown.begin(), letters[i]);
    if (contentDisplay) contentDisplay->text = localisation::EncodeUtf8(shown);
    co_await oneFrame;
    co_await oneFrame;
  }
  animateText = false;
  StopTalking();
}

void PassagScript::Update() {
  const engine::Input& input = engine().input;
  if (!input.GetPointerDown() || input.pointerPosition().y >= topLimit || AnyOverlayShown() || !checkForInput)
    return;
  if (animateText) {
    // The typing sequence sees this at its next check, leaves its loop and calls StopTalking.
    animateText = false;
    if (contentDisplay) contentDisplay->text = text;
    if (auto* audio = Audio()) audio->PlayTextClickSound();
  } else {
    SelectOption0();
  }
}

// An untagged option is free. Otherwise the text on the tag's first child is the price, and paying
// records the option's label in the store.
bool PassagScript::PayForOption(size_t slot) {
  engine::GameObject* tag = PriceTagOf(options[slot]);
  if (!tag) return true;
  engine::GameObject* priceObject = tag->Child(0);
  auto* priceText = priceObject ? priceObject->GetComponent<engine::Text>() : nullptr;
  // A tag without a price text keeps this 0, so the option costs nothing but is still recorded as
  // bought.
  int price = 0;
  if (priceText) {
    const std::string& digits = priceText->text;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), price);
    // The whole text must be a number of zero or more: "25" is accepted, while "25 gems", "-5" and
    // an empty text are logged and the choice goes through without payment or record.
    if (ec != std::errc() || end != digits.data() + digits.size() || price < 0) {
      engine().log.Write("Price of " + gameObject().name() + " option " + std::to_string(slot) +
                         " is not a number: " + digits);
      return true;
    }
  }
  StoryMenu* menu = StoryMenu::Current();
  // The exact amount is enough: at a price of 25, 25 gems pay and 24 open the shop.
  if (StoryMenu::totalGems < price) {
    if (menu) menu->ShowShopPanel();
    return false;
  }
  engine().store().SetInt(options[slot]->text, 1);
  // With a menu the price is handed to it; without one the gem count is changed here directly.
  if (menu)
    menu->RefreshGemDisplay(price);
  else
    StoryMenu::totalGems = ChangedGems(StoryMenu::totalGems, -int64_t{price});
  return true;
}

bool PassagScript::LeadsToItself(size_t link) {
  // An index past the end or an empty link is not a link to itself; GoOn reports it as missing.
  if (link >= linkRefs.size() || linkRefs[link].get() != &gameObject()) return false;
  // Activating itself and then deactivating itself would leave a blank screen for good.
  const std::string broken =
      "Passage " + gameObject().name() + " links to itself (link " + std::to_string(link) + ")";
  if (StoryMenu* menu = StoryMenu::Current()) {
    engine().log.Write(broken + ": the chapter is closed");
    menu->GoHome();
  } else {
    engine().log.Write(broken + ": it stays shown");
  }
  return true;
}

bool PassagScript::CanGoOn(size_t link) {
  engine::GameObject* next = link < linkRefs.size() ? linkRefs[link].get() : nullptr;
  return !next || ChapterScript::CanShow(engine(), *next);
}

void PassagScript::GoOn(size_t link) {
  engine::GameObject* next = link < linkRefs.size() ? linkRefs[link].get() : nullptr;
  if (!next) {
    engine().log.Write("Passage " + gameObject().name() + " has no link " + std::to_string(link));
    return;
  }
  // SelectOption0 and SelectLaterOption have checked the link before payment, but ActivateItems
  // has not and relies on this line.
  if (LeadsToItself(link) || !CanGoOn(link)) return;
  next->SetActive(true);
  gameObject().SetActive(false);
}

// Serves a tap, the first choice and a room change without a wardrobe. A passage named as a
// chapter end follows no link: it unlocks the next chapter, resets this one's stored passage and
// goes home.
void PassagScript::SelectOption0() {
  if (StoryMenu::showingAd) return;
  // A broken link costs nothing: it is found before the answer is paid.
  if (!IsChapterEnd(gameObject().name()) && (LeadsToItself(0) || !CanGoOn(0))) return;
  if (!PayForOption(0)) return;
  if (!IsChapterEnd(gameObject().name())) {
    // A filled first option means that a choice was made; an empty one means a plain tap.
    if (auto* audio = Audio()) options[0] ? audio->PlayChoice() : audio->PlayTextClickSound();
    GoOn(0);
    return;
  }
  const int chapter = ChapterControl::currentChapterID;
  const int next = chapter + 1;
  engine::SettingsStore& store = engine().store();
  const std::string unlockedKey = store_keys::IndexedKey(store_keys::kChapterUnlocked, next);
  StoryMenu* menu = StoryMenu::Current();
  // The old value has to be read before it is set to 1 below, so that the done menu appears only
  // when the next chapter was still locked.
  if (store.GetInt(unlockedKey) == 0 && menu) menu->ShowChapterDoneMenu();
  store.SetInt(unlockedKey, 1);
  // Replaces the passage name that the stage stored at the last background change of this chapter.
  store.SetString(store_keys::IndexedKey(store_keys::kLastPlayedPassage, chapter), "Start");
  if (menu) menu->SetChapterUnlockTime(next);
  store.Save();
  if (menu) menu->GoHome();
  if (RefScript* stage = RefScript::Instance.get()) stage->DeactivateAll();
}

void PassagScript::SelectOption1() { SelectLaterOption(1); }

void PassagScript::SelectOption2() { SelectLaterOption(2); }

void PassagScript::SelectLaterOption(size_t slot) {
  // Checked first because PayForOption reads the label's text without testing it.
  if (!options[slot]) {
    engine().log.Write("Passage " + gameObject().name() + " has no option " + std::to_string(slot));
    return;
  }
  if (LeadsToItself(slot) || !CanGoOn(slot)) return;
  if (!PayForOption(slot)) return;
  if (auto* audio = Audio()) audio->PlayChoice();
  GoOn(slot);
}

void PassagScript::ActivateItems() {
  RefScript* stage = RefScript::Instance.get();
  if (stage) {
    // Frees the left and right places first; otherwise the new scene's figures would find them
    // still taken.
    stage->DeactivateAll();
    for (const std::string& item : itemsToActivate) stage->ActivateItem(item);
  }
  // Read only after the loop, because activating a background asks the menu for the splash.
  if (StoryMenu::showingAd) return;  // the splash goes on with the first link when it ends
  GoOn(0);
}

void PassagScript::StopTalking() {
  if (myChar) myChar->StopTalking(emotion);
}

// Like the sound operations below, this does nothing when there is no audio manager.
void PassagScript::IncomingCall() {
  if (auto* audio = Audio()) audio->PlayRingingSound();
}
void PassagScript::OutgoingCall() {
  if (auto* audio = Audio()) audio->PlayOutgoingSound();
}
void PassagScript::SchoolRing() {
  if (auto* audio = Audio()) audio->PlaySchoolRingSound();
}
void PassagScript::Knocking() {
  if (auto* audio = Audio()) audio->PlayKnockingSound();
}
void PassagScript::StopRinging() {
  if (auto* audio = Audio()) audio->StopRinging();
}
void PassagScript::SuspensfulMusic() {
  if (auto* audio = Audio()) audio->PlaySuspensfulMusic();
}
void PassagScript::StopSuspensfulMusic() {
  if (auto* audio = Audio()) audio->StopSuspensfulMusic();
}

}  // namespace story
