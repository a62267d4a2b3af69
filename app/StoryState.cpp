#include "app/StoryState.h"

#include "app/StateReport.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "menus/MainMenuScript.h"
#include "story/ChapterScript.h"
#include "story/NameSet.h"
#include "story/PassagScript.h"
#include "story/RefScript.h"

namespace app {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

void DescribeStory(engine::Engine&, std::vector<std::string>& lines) {
  story::PassagScript* passage = story::ChapterScript::currentPassage.get();
  if (passage && passage->gameObject().activeInHierarchy()) {
    const char* kind = passage->isChangeScene ? "scene change"
                       : passage->isChangeRoom ? "change room"
                       : passage->optionsHolder ? "choice"
                                                : (passage->animateText ? "typing" : "waiting for a tap");
    lines.push_back("passage " + passage->gameObject().Path() + " (" + kind + ") speaker " + Quoted(passage->charName) +
                    " mood " + passage->emotion);
    if (passage->contentDisplay) lines.push_back("line " + Quoted(passage->contentDisplay->text));
    for (size_t slot = 0; slot < passage->options.size(); ++slot) {
      engine::Text* label = passage->options[slot].get();
      if (!label || !label->gameObject().activeInHierarchy()) continue;
      std::string line = "option " + std::to_string(slot) + " " + Quoted(label->text);
      engine::GameObject* button = label->gameObject().parent();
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
        float x = figure->position().x;
        figures += " " + figure->name() + (x < 0 ? "(left)" : "(right)");
      }
    }
    lines.push_back(line + (figures.empty() ? "" : " with" + figures));
  }
  lines.push_back("gems " + std::to_string(menus::MainMenuScript::totalGems) +
                  (menus::MainMenuScript::showingAd ? " (splash showing)" : ""));
}

}  // namespace

void AddStoryStateProvider() { AddStateProvider(DescribeStory); }

}  // namespace app
