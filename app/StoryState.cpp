/*
 * Reports the story to the headless "state" and gives scripts commands that play it. Reporting
 * reads the live singletons of the menu, the stage, the audio and the chapter script, any of which
 * may be absent. The commands act on the same objects through button clicks, pointer presses and
 * the wardrobe's own continue call, then run frames so that the game can react. The long-running
 * commands repeat a single step, Advance, until their goal is reached or a step limit runs out.
 */
#include "app/StoryState.h"

#include <algorithm>
#include <iterator>

#include "app/HeadlessScript.h"
#include "app/StateReport.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "host/AudioManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "menus/MainMenuScript.h"
#include "story/ChapterControl.h"
#include "story/ChapterScript.h"
#include "story/NameSet.h"
#include "story/PassagScript.h"
#include "story/RefScript.h"
#include "story/StoreKeys.h"
#include "story/StoryCheck.h"
#include "wardrobe/GameControl.h"

namespace app {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// While the chapter list is shown, each card as the player reads it: open, locked, or waiting with its
// countdown (the "Timer" overlay, second child, and its first child's text).
void DescribeChapterCards(std::vector<std::string>& lines) {
  menus::MainMenuScript* menu = menus::MainMenuScript::Instance.get();
  if (!menu || !menu->chapterMenu || !menu->chapterMenu->activeInHierarchy()) return;
  std::string line = "cards:";
  for (size_t k = 0; k < menu->chapterButtons.size(); ++k) {
    engine::Button* card = menu->chapterButtons[k].get();
    // A missing card is left out, but the others keep their numbers: with the second missing, 1 is
    // followed by 3.
    if (!card) continue;
    engine::GameObject* timer = card->gameObject().Child(1);
    std::string state = card->interactable ? "open" : "locked";
    // A shown overlay replaces the open or locked state, giving for instance "2 waiting 05:00"
    // when the countdown's text is 05:00. The first card is not checked for one.
    if (k > 0 && timer && timer->activeSelf()) {
      engine::GameObject* countdown = timer->Child(0);
      auto* text = countdown ? countdown->GetComponent<engine::Text>() : nullptr;
      state = "waiting " + (text ? text->text : std::string("?"));
    }
    line += (k > 0 ? ", " : " ") + std::to_string(k + 1) + " " + state;
  }
  lines.push_back(line);
}

bool DescribeStory(engine::Engine&, std::vector<std::string>& lines) {
  // Either singleton is enough to claim the scene. Returning false lets DescribeState fall back on
  // listing the texts, unless another provider claims it.
  if (!story::ChapterControl::Instance && !story::RefScript::Instance) return false;
  story::PassagScript* passage = story::ChapterScript::currentPassage.get();
  if (passage && passage->gameObject().activeInHierarchy()) {
    // The first flag that holds names the passage, so a scene change that also has an options
    // holder is reported as a scene change. Typing and waiting are told apart only when none of
    // the three applies.
    const char* kind = passage->isChangeScene ? "scene change"
                       : passage->isChangeRoom ? "change room"
                       : passage->optionsHolder ? "choice"
                                                : (passage->animateText ? "typing" : "waiting for a tap");
    lines.push_back("passage " + passage->gameObject().Path() + " (" + kind + ") speaker " + Quoted(passage->charName) +
                    " mood " + passage->emotion);
    if (passage->contentDisplay) lines.push_back("line " + Quoted(passage->contentDisplay->text));
    for (size_t slot = 0; slot < passage->options.size(); ++slot) {
      engine::Text* label = passage->options[slot].get();
      // Hidden answers are skipped without renumbering, so the number printed is the index that
      // the "choose" command takes.
      if (!label || !label->gameObject().activeInHierarchy()) continue;
      std::string line = "option " + std::to_string(slot) + " " + Quoted(label->text);
      engine::GameObject* button = label->gameObject().parent();
      // The price sits in the button's second child, whose first child carries the text. It is
      // added only while that second child is active, so an answer without a shown price gets no
      // gems note.
      if (button && button->ChildCount() > 1 && !button->Child(1)->IsDestroyed() && button->Child(1)->activeSelf())
        if (engine::GameObject* price = button->Child(1)->Child(0))
          if (auto* text = price->GetComponent<engine::Text>()) line += " (" + text->text + " gems)";
      lines.push_back(line);
    }
  } else {
    lines.push_back("passage none");
  }
  if (story::RefScript* stage = story::RefScript::Instance.get()) {
    std::string line = "stage " + (story::RefScript::currentActiveBg ? *story::RefScript::currentActiveBg : std::string("-"));
    if (stage->thisRend && stage->thisRend->sprite) line += " picture " + stage->thisRend->sprite->path;
    std::string figures;
    for (size_t slot = 0; slot < 7; ++slot) {
      engine::GameObject* figure = stage->FigureOfSlot(slot);
      if (figure && figure->activeInHierarchy()) {
        // The sign of x decides the side; a figure exactly at 0 counts as right.
        float x = figure->position().x;
        figures += " " + figure->name() + (x < 0 ? "(left)" : "(right)");
      }
    }
    lines.push_back(line + (figures.empty() ? "" : " with" + figures));
  }
  if (host::AudioManager* audio = host::AudioManager::Instance.get()) {
    engine::AudioSource* music = audio->musicAsrc.get();
    std::string line = "music ";
    line += music && music->clip ? music->clip->path : std::string("-");
    // Muted is told only for music that is playing; a stopped source reads "(stopped)" whether or
    // not it is muted.
    if (music) line += music->isPlaying() ? (music->mute() ? " (muted)" : " (playing)") : " (stopped)";
    if (!audio->isAudioOn) line += " sound off";
    engine::AudioSource* ringing = audio->ringingAsrc.get();
    if (ringing && ringing->isPlaying() && ringing->clip) line += ", ringing " + ringing->clip->path;
    lines.push_back(line);
  }
  DescribeChapterCards(lines);
  lines.push_back("gems " + std::to_string(menus::MainMenuScript::totalGems) +
                  (menus::MainMenuScript::showingAd ? " (splash showing)" : ""));
  return true;
}

}  // namespace

// The passage the player is at, when one is shown.
story::PassagScript* ActivePassage() {
  // currentPassage can still point at a passage whose object is hidden, so the active check is
  // what makes a passage count as shown. The result may be null, and callers have to test it.
  story::PassagScript* passage = story::ChapterScript::currentPassage.get();
  return passage && passage->gameObject().activeInHierarchy() ? passage : nullptr;
}

bool StoryScreenShown() {
  menus::MainMenuScript* menu = menus::MainMenuScript::Instance.get();
  return menu && menu->gameMenu && menu->gameMenu->activeInHierarchy();
}

// std::stoi stops at the first character it cannot use, so `used` has to equal the whole length:
// "12x" gives 12 with used 2 of 3 and is refused. Text without a number and values too large for
// int throw inside the try and end in the same message as a negative number.
int ToCount(const std::string& text) {
  try {
    size_t used = 0;
    int value = std::stoi(text, &used);
    if (used == text.size() && value >= 0) return value;
  } catch (const std::exception&) {
  }
  throw std::invalid_argument("expected a number, got \"" + text + "\"");
}

// Chooses answer `slot` of the choice shown, as a click on its button would.
void Choose(HeadlessScript& script, size_t slot) {
  story::PassagScript* passage = ActivePassage();
  if (!passage || !passage->optionsHolder) throw std::invalid_argument("no choice is shown");
  // An index past the end and an empty slot both become null here and carry on as null through the
  // button lookup, so one test below covers every way an answer can be missing.
  engine::Text* label = slot < passage->options.size() ? passage->options[slot].get() : nullptr;
  engine::GameObject* button = label ? label->gameObject().parent() : nullptr;
  auto* click = button ? button->GetComponent<engine::Button>() : nullptr;
  if (!click) throw std::invalid_argument("the choice has no answer " + std::to_string(slot));
  // Printed before the click, whose handlers may change the label or move on to another passage.
  script.Print("choose " + std::to_string(slot) + " \"" + label->text + "\"");
  click->Click();
  script.Frames(1);
}

// The change-room passage the wardrobe waits on to go on from, if any.
story::PassagScript* WaitingChangeRoom() {
  // An active change-room passage is not enough: the wardrobe must also hold this very passage as
  // the one to continue from. Until it does, there is nothing to confirm.
  story::PassagScript* passage = ActivePassage();
  wardrobe::GameControl* room = wardrobe::GameControl::Instance.get();
  return passage && passage->isChangeRoom && room && room->nodeToContinueFromAfterChange.get() == passage ? passage
                                                                                                       : nullptr;
}

// One step of the story: a tap on a text passage, the first answer of a choice, or a frame while something
// else (typing, a splash, a delay) goes on.
void Advance(HeadlessScript& script) {
  story::PassagScript* passage = ActivePassage();
  // The order of the branches matters: a choice is answered before a tap is considered. While a
  // splash is showing, neither happens, and the last branch lets a frame pass until it is gone.
  if (passage && passage->optionsHolder && !menus::MainMenuScript::showingAd) {
    Choose(script, 0);
  } else if (WaitingChangeRoom()) {
    // The look shown is confirmed, as the room's button would.
    wardrobe::GameControl::Instance->ContinueStory();
    script.Frames(1);
  } else if (passage && passage->checkForInput && !menus::MainMenuScript::showingAd) {
    engine::Engine& e = script.engine();
    // The point lies at half the width and three tenths of the height, so (540, 576) on a 1080 by
    // 1920 screen.
    engine::Vec2 low{static_cast<float>(e.screen.width) / 2, static_cast<float>(e.screen.height) * 0.3f};
    e.input.PressPointer(low);
    // Press and release each get a frame of their own, so code that looks at the pointer once a
    // frame sees it go down and then up.
    script.Frames(1);
    e.input.ReleasePointer(low);
    script.Frames(1);
  } else {
    script.Frames(1);
  }
}

// Switches the game to another story language, as choosing it in the settings would: the stored language,
// then the stage's names and the chapter assets.
void UseLanguage(HeadlessScript& script, const std::string& code) {
  const auto& codes = story::kLanguageCodes;
  // The code is given bare and checked before anything is written, so a wrong one leaves the
  // stored setting as it was. What is stored has the prefix: "fr" becomes "local_fr".
  if (std::find(std::begin(codes), std::end(codes), code) == std::end(codes))
    throw std::invalid_argument("no story language \"" + code + "\" (en it fr tr ru de pt es ar pl)");
  engine::SettingsStore& store = script.engine().store();
  store.SetString(story::store_keys::kUsedLanguage, "local_" + code);
  store.Save();
  // Stage and chapters are switched only where they exist; in a scene without them the stored
  // setting is all that changes.
  if (story::RefScript* stage = story::RefScript::Instance.get()) stage->SwapNameset("local_" + code);
  if (story::ChapterControl* chapters = story::ChapterControl::Instance.get()) chapters->SwapChapters();
  script.Print("language local_" + code);
}

void AddStoryCommands() {
  HeadlessScript::AddCommand("language", "language CODE", [](HeadlessScript& script, const std::vector<std::string>& args) {
    if (args.size() != 1) throw std::invalid_argument("language takes one language code");
    UseLanguage(script, args[0]);
  });
  HeadlessScript::AddCommand("choose", "choose N", [](HeadlessScript& script, const std::vector<std::string>& args) {
    if (args.size() != 1) throw std::invalid_argument("choose takes one answer number");
    // ToCount refuses negative numbers, so the cast to an unsigned slot cannot wrap round to a
    // huge index.
    Choose(script, static_cast<size_t>(ToCount(args[0])));
  });
  HeadlessScript::AddCommand("advance", "advance [STEPS]", [](HeadlessScript& script, const std::vector<std::string>& args) {
    int steps = args.empty() ? 1 : ToCount(args[0]);
    for (int i = 0; i < steps; ++i) Advance(script);
  });
  HeadlessScript::AddCommand(
      "play-chapter", "play-chapter [MAX-STEPS]", [](HeadlessScript& script, const std::vector<std::string>& args) {
        // Taps through and takes the first answer of every choice until the story screen gives way to the menus.
        int limit = args.empty() ? 20000 : ToCount(args[0]);
        int passages = 0;
        const story::PassagScript* last = nullptr;
        // The limit keeps a chapter that stops moving on from hanging the script; when it runs
        // out, the command fails with an exception.
        for (int step = 0; step < limit; ++step) {
          // Looked up again for every step, because a step can end the chapter or replace the
          // objects of the scene.
          story::ChapterControl* chapters = story::ChapterControl::Instance.get();
          if (!chapters || !chapters->currentChapter) {
            script.Print("chapter played: " + std::to_string(passages) + " passages");
            return;
          }
          // A passage is counted when the active one changes. The gap between passages is
          // remembered as null, so passage A, nothing, then A again counts two, while many frames
          // on A count one. `last` is only compared, not followed, so it does no harm if that
          // passage has been destroyed since.
          if (ActivePassage() != last) {
            last = ActivePassage();
            if (last) ++passages;
          }
          Advance(script);
        }
        throw std::invalid_argument("the chapter did not end within " + std::to_string(limit) + " steps");
      });
  HeadlessScript::AddCommand(
      "play-to-change-room", "play-to-change-room [MAX-STEPS]",
      [](HeadlessScript& script, const std::vector<std::string>& args) {
        // As play-chapter, but stops where a change room opens and waits for the player.
        int limit = args.empty() ? 20000 : ToCount(args[0]);
        for (int step = 0; step < limit; ++step) {
          // Tested before the step, because Advance itself confirms a waiting room and would carry
          // the story past the place where this command has to stop.
          if (story::PassagScript* room = WaitingChangeRoom()) {
            script.Print("change room open at " + room->gameObject().name());
            return;
          }
          Advance(script);
        }
        throw std::invalid_argument("no change room opened within " + std::to_string(limit) + " steps");
      });
}

// Adds the commands along with the report, so one call makes the story both readable and playable
// from a script. Each call adds to the provider list again; RunPlay sees to it that there is only
// one.
void AddStoryStateProvider() {
  AddStateProvider(DescribeStory);
  AddStoryCommands();
}

}  // namespace app
