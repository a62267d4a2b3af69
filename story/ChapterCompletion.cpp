#include "story/ChapterCompletion.h"

#include <unordered_map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "story/ChapterConventions.h"
#include "story/PassagScript.h"

namespace story {

namespace {

void Remove(engine::GameObject* object) {
  if (object && object->scene()) object->scene()->DestroyImmediate(object);
}

const char* PictureOf(DisplayVariant variant) {
  switch (variant) {
    case DisplayVariant::PhoneMessage:
      return "UI/PhoneFrame";
    case DisplayVariant::Call:
      return "UI/CallBanner";
    case DisplayVariant::Thought:
      return "UI/ThoughtBubble";
    case DisplayVariant::Normal:
      break;
  }
  return nullptr;
}

void Bind(engine::Event& event, engine::GameObject& passage, const std::vector<std::string_view>& operations) {
  for (std::string_view op : operations) event.calls.push_back({&passage, "PassagScript", std::string(op), {}});
}

// Copies the choice panel into the passage and fills it: labels, prices, and no button for a slot without a link.
void BuildChoicePanel(PassagScript& record, const engine::GameObject& panelTemplate,
                      const PassageCompletion& completion) {
  engine::GameObject& passage = record.gameObject();
  engine::GameObject& panel = *passage.scene()->Instantiate(panelTemplate, &passage);
  panel.SetName(kOptionsPanelName);
  panel.SetActive(false);
  record.optionsHolder = &panel;
  for (size_t slot = 0; slot < kMaxOptions; ++slot) {
    engine::GameObject* button = panel.FindChild("Option" + std::to_string(slot));
    if (slot >= completion.optionLabels.size() || !button) {
      Remove(button);
      record.options[slot] = nullptr;
      continue;
    }
    if (auto* click = button->GetComponent<engine::Button>())
      for (auto& call : click->onClick.calls) call.target = &passage;
    engine::GameObject* labelObject = button->FindChild("Label");
    engine::Text* label = labelObject ? labelObject->GetComponent<engine::Text>() : nullptr;
    record.options[slot] = label;
    if (label) label->text = completion.optionLabels[slot];
    engine::GameObject* tag = button && button->ChildCount() > 1 ? button->Child(1) : nullptr;
    if (completion.prices[slot] > 0 && tag) {
      if (engine::GameObject* price = tag->Child(0))
        if (auto* text = price->GetComponent<engine::Text>()) text->text = std::to_string(completion.prices[slot]);
    } else {
      Remove(tag);
    }
  }
}

}  // namespace

std::vector<std::string> CompleteChapter(engine::GameObject& chapter, const StoryDocument& document,
                                         const std::vector<PassageTagValues>& tagValues,
                                         const PassageTextOptions& options, const engine::GameObject* choicePanel) {
  std::vector<std::string> problems;
  std::unordered_map<std::string_view, engine::GameObject*> byName;
  byName.reserve(chapter.ChildCount());
  for (size_t i = 0; i < chapter.ChildCount(); ++i) byName.emplace(chapter.Child(i)->name(), chapter.Child(i));

  auto passages = document.Passages();
  for (size_t i = 0; i < passages.size() && i < chapter.ChildCount(); ++i) {
    engine::GameObject& passage = *chapter.Child(i);
    auto* record = passage.GetComponent<PassagScript>();
    if (!record) continue;
    auto problem = [&](const std::string& message) { problems.push_back(passage.name() + ": " + message); };

    record->linkRefs.clear();
    record->linkRefs.reserve(record->links.size());
    for (const std::string& target : record->links) {
      auto it = byName.find(target);
      if (it == byName.end()) {
        problem("link to missing passage \"" + target + "\"");
        record->linkRefs.push_back(nullptr);
      } else {
        record->linkRefs.push_back(it->second);
      }
    }

    PassageTagValues values = i < tagValues.size() ? tagValues[i] : PassageTagValues{};
    CompletionResult completed = CompletePassage(passages[i], values, options);
    for (const std::string& error : completed.errors) problem(error);
    const PassageCompletion& completion = completed.completion;

    engine::GameObject* content = passage.FindChild(kContentDisplayName);
    record->options = {};
    if (record->isChangeScene || record->isChangeRoom) {
      Remove(content);  // their line is never shown: they stage the scene or open the change room
    } else {
      if (completion.isChoice) {
        if (choicePanel)
          BuildChoicePanel(*record, *choicePanel, completion);
        else
          problem("a choice passage, but the import has no choice panel");
      }
      engine::GameObject* speaker = content ? content->FindChild(kSpeakerDisplayName) : nullptr;
      if (record->charName == "Narrator")
        Remove(speaker);
      else if (engine::Text* name = record->charNameDisplay.get())
        name->text = record->charName;
      if (const char* picture = PictureOf(completion.display); picture && content)
        if (auto* image = content->GetComponent<engine::Image>())
          if (auto sprite = engine::Engine::Get().resources().LoadSprite(picture)) image->sprite = sprite;
    }
    Bind(record->OnStartEvent, passage, completion.startOperations);
    Bind(record->OnDisableEvent, passage, completion.endOperations);
  }
  return problems;
}

}  // namespace story
