/*
 * Writes a chapter as JSON text: the templates once, then for each passage a copy of the passage
 * template with what to remove, set and add. UseTemplates must succeed first; it prepares the
 * templates, gathers what the later steps need into facts_ and renders the shared head. Write then
 * appends passage by passage to out_, with WriteEvent and WriteChoicePanel filling in nested
 * parts. References to objects are paths of child indices, so the order in which children are
 * written and the positions left after removals have to agree across these methods.
 */
#include "story/ChapterAssetWriter.h"

#include <array>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/FieldTraits.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/JsonText.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"
#include "engine/Text.h"
#include "story/PassagScript.h"

namespace story {

namespace {

// The speaker name that marks narration: such a passage loses its speaker display and gets no name
// written.
constexpr std::string_view kNarrator = "Narrator";

// Null for Normal, which leaves the content display with the picture the template gives it.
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

// "Content/Speaker": names from `root` (exclusive) down to `object`; empty when it is not below `root`.
std::string RelativePath(const engine::GameObject& root, const engine::GameObject* object) {
  // A null object and `root` itself give an empty path as well, so callers can read empty as
  // "nothing to address".
  std::string path;
  for (const engine::GameObject* at = object; at && at != &root; at = at->parent()) {
    // The top of the tree was reached without meeting `root`, so the object lies elsewhere.
    if (!at->parent()) return {};
    path = path.empty() ? at->name() : at->name() + "/" + path;
  }
  return path;
}

// "/1/0": child indices from `root` (exclusive) down to `object`; null when it is not `root` or below it.
std::optional<std::string> RelativeIndexPath(const engine::GameObject& root, const engine::GameObject* object) {
  // For `root` itself the path is empty but present, unlike the null for an outside object;
  // ChildPath then names the passage copy itself.
  std::string path;
  for (const engine::GameObject* at = object; at != &root; at = at->parent()) {
    if (!at || !at->parent()) return std::nullopt;
    path = "/" + std::to_string(at->SiblingIndex()) + path;
  }
  return path;
}

// The part of a call that follows its target. The dumped object's opening brace is turned into a
// comma, so the result can be appended straight after {"target":... and brings the closing brace
// with it. An empty argument is left out, and invalid UTF-8 is replaced where dump would otherwise
// throw.
std::string CallRest(std::string_view component, std::string_view operation, const engine::Argument& argument) {
  nlohmann::json call = {{"component", component}, {"operation", operation}};
  if (!std::holds_alternative<std::monostate>(argument)) call["argument"] = engine::WriteArgument(argument);
  std::string text = call.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  text[0] = ',';
  return text;
}

// One answer button of the choice panel template, found by name.
struct OptionSlot {
  bool present = false;
  std::string button;  // "Option0"
  // Position among the panel's children before any removal; WritePassage corrects it for the
  // buttons that go.
  size_t buttonIndex = 0;
  bool hasButton = false;  // a Button component whose calls are turned to the passage
  std::vector<std::string> clickRests;
  bool hasLabel = false;  // a "Label" child with a Text
  size_t labelIndex = 0;
  std::string priceTag;  // the button's second child, when it has one
  std::string price;     // that child's first child, when it has a Text
};

// Takes just the "prefab" part of the saved file, since the text is nested under a template name
// in the asset.
std::string TemplateText(const engine::GameObject& object) {
  return engine::SavePrefabFile(object)["prefab"].dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// A designed call of the passage template: its target as a path below the copy, and the rest of its text.
struct ChapterAssetWriter::TemplateCall {
  std::optional<std::string> targetSuffix;  // null: no target
  std::string rest;                         // ,"component":...,"operation":...}
};

// The designed calls of an event, or an error when one calls an object outside the template.
std::optional<std::vector<ChapterAssetWriter::TemplateCall>> ChapterAssetWriter::CallsOf(const engine::Event& event, const engine::GameObject& root) {
  std::vector<TemplateCall> calls;
  for (const engine::EventCall& call : event.calls) {
    std::optional<std::string> suffix;
    // A call without a target is kept with a null suffix. A target outside the template fails the
    // whole event, as no path below the copy could name it.
    if (call.target) {
      suffix = RelativeIndexPath(root, call.target.get());
      if (!suffix) return std::nullopt;
    }
    calls.push_back({suffix, CallRest(call.component, call.operation, call.argument)});
  }
  return calls;
}

// What UseTemplates learns once and each Write reads. The raw `record` pointer looks into
// `passage`, so the two have to live and be replaced together.
struct ChapterAssetWriter::Facts {
  std::shared_ptr<engine::GameObject> chapter, passage, panel;
  std::string templates;  // {"templates":{...}, written once
  // Passage i becomes chapter child chapterChildren + i, as the template's own children come
  // first.
  size_t chapterChildren = 0;
  // Also the index of the choice panel in a passage copy, since the panel is added after these
  // children.
  size_t passageChildren = 0;
  // The passage template's record, as every copy starts.
  PassagScript* record = nullptr;
  // When false, passages without a choice have to overwrite the references that the template
  // brings.
  bool optionsAllNull = true;
  std::vector<TemplateCall> startCalls, endCalls;
  bool hasContent = false;
  bool contentHasImage = false;
  std::string speaker;          // "Content/Speaker" when the content display has one
  std::string nameDisplay;      // the path of the charNameDisplay object
  std::string nameDisplayText;  // what it shows already
  // Indexed by DisplayVariant; the entry for Normal stays false.
  std::array<bool, 4> pictureExists{};
  std::array<OptionSlot, kMaxOptions> slots;
};

ChapterAssetWriter::ChapterAssetWriter() = default;
ChapterAssetWriter::~ChapterAssetWriter() = default;

// Returns an empty string on success, else the reason. The old facts are dropped first and the new
// ones stored at the very end, so after a failure Write gives an empty text instead of working
// with half-gathered facts. The changes below are made to copies, not to the import's own objects.
std::string ChapterAssetWriter::UseTemplates(const ImportTemplates& templates, engine::Resources& resources) {
  facts_.reset();
  if (!templates.chapter || !templates.passage) return "the import has no chapter or passage template";
  auto facts = std::make_unique<Facts>();

  // The chapter as the import makes it: the stored asset names no camera (the playing copy takes its scene's).
  facts->chapter = engine::CopyObjectTree(*templates.chapter);
  if (auto* canvas = facts->chapter->GetComponent<engine::Canvas>()) canvas->worldCamera = nullptr;
  facts->chapterChildren = facts->chapter->ChildCount();

  // Every passage is laid out over the chapter's area and left inactive: that is part of the template here.
  facts->passage = engine::CopyObjectTree(*templates.passage);
  engine::GameObject& passage = *facts->passage;
  passage.transform.localScale = {1, 1, 1};
  if (auto* rect = passage.GetComponent<engine::RectTransform>()) {
    rect->SetOffsetMax({0, 0});
    rect->SetOffsetMin({0, 0});
    rect->anchoredPosition = {0, 0};
  }
  passage.SetActiveFlagForCopy(false);
  facts->passageChildren = passage.ChildCount();
  facts->record = passage.GetComponent<PassagScript>();
  if (!facts->record) return "the passage template has no PassagScript";
  for (const auto& option : facts->record->options) facts->optionsAllNull = facts->optionsAllNull && !option;
  // Turned into paths relative to the template here, once; WriteEvent later puts each passage's
  // own index in front.
  auto startCalls = CallsOf(facts->record->OnStartEvent, passage);
  auto endCalls = CallsOf(facts->record->OnDisableEvent, passage);
  if (!startCalls || !endCalls) return "an event of the passage template calls an object outside the template";
  facts->startCalls = std::move(*startCalls);
  facts->endCalls = std::move(*endCalls);
  if (engine::GameObject* content = passage.FindChild(kContentDisplayName)) {
    facts->hasContent = true;
    facts->contentHasImage = content->GetComponent<engine::Image>() != nullptr;
    if (engine::GameObject* speaker = content->FindChild(kSpeakerDisplayName))
      facts->speaker = RelativePath(passage, speaker);
  }
  // A display outside the passage leaves nameDisplay empty, and WritePassage then writes no name.
  if (engine::Text* display = facts->record->charNameDisplay.get()) {
    facts->nameDisplay = RelativePath(passage, &display->gameObject());
    facts->nameDisplayText = display->text;
  }
  // Looked up once here, so that a passage never names a picture that did not load.
  for (DisplayVariant variant : {DisplayVariant::PhoneMessage, DisplayVariant::Call, DisplayVariant::Thought})
    facts->pictureExists[static_cast<size_t>(variant)] = resources.LoadSprite(PictureOf(variant)) != nullptr;

  // The panel is optional: without it a choice passage is reported as a problem and written
  // without options.
  if (templates.choicePanel) {
    facts->panel = engine::CopyObjectTree(*templates.choicePanel);
    facts->panel->SetName(kOptionsPanelName);
    facts->panel->SetActiveFlagForCopy(false);
    for (size_t slot = 0; slot < kMaxOptions; ++slot) {
      OptionSlot& option = facts->slots[slot];
      option.button = "Option" + std::to_string(slot);
      engine::GameObject* button = facts->panel->FindChild(option.button);
      // The slot keeps present == false: its entry in "options" becomes null and the panel writer
      // passes over it.
      if (!button) continue;
      option.present = true;
      option.buttonIndex = button->SiblingIndex();
      if (auto* click = button->GetComponent<engine::Button>()) {
        option.hasButton = true;
        // The calls' targets are dropped on purpose of WriteChoicePanel, which aims each call at
        // the passage that holds the panel.
        for (const engine::EventCall& call : click->onClick.calls)
          option.clickRests.push_back(CallRest(call.component, call.operation, call.argument));
      }
      if (engine::GameObject* label = button->FindChild("Label"); label && label->GetComponent<engine::Text>()) {
        option.hasLabel = true;
        option.labelIndex = label->SiblingIndex();
      }
      // The price tag is recognised by position, as the button's second child, and the price as
      // that tag's first child. A tag whose first child has no Text can still be removed, but no
      // price is written into it.
      if (engine::GameObject* tag = button->Child(1)) {
        option.priceTag = tag->name();
        if (engine::GameObject* price = tag->Child(0); price && price->GetComponent<engine::Text>())
          option.price = price->name();
      }
    }
  }

  // Leaves the outermost brace open: Write continues with ,"prefab": and closes it at the end of
  // the chapter.
  facts->templates = "{\"templates\":{\"Chapter\":" + TemplateText(*facts->chapter) +
                     ",\"Passage\":" + TemplateText(*facts->passage);
  if (facts->panel) facts->templates += ",\"ChoicePanel\":" + TemplateText(*facts->panel);
  facts->templates += '}';
  facts_ = std::move(facts);
  return {};
}

// Empty until UseTemplates has succeeded. The span looks into the template's record, so the next
// UseTemplates ends its life.
std::span<const std::string> ChapterAssetWriter::templateLinks() const {
  if (!facts_) return {};
  return facts_->record->links;
}

size_t ChapterAssetWriter::chapterChildren() const { return facts_ ? facts_->chapterChildren : 0; }

void ChapterAssetWriter::Text(std::string_view text) { engine::AppendJsonString(out_, text); }

// The suffix is empty or starts with a slash: child 7 with "/3/1" gives "@0/7/3/1", quotes
// included. Digits and slashes need no escaping.
void ChapterAssetWriter::ChildPath(size_t child, std::string_view suffix) {
  out_ += "\"@0/";
  out_ += std::to_string(child);
  out_ += suffix;
  out_ += '"';
}

// The result is a view of out_, so it holds until the next Write. Without facts it is empty.
std::string_view ChapterAssetWriter::Write(const std::string& chapterName, const StoryDocument& document,
                                           std::span<const PassageFields> records,
                                           ChapterCompletion& completion) {
  out_.clear();
  if (!facts_) return out_;
  const Facts& facts = *facts_;
  const auto passages = document.Passages();
  // Passages and records are matched by index; surplus entries on either side are left out.
  const size_t count = std::min(passages.size(), records.size());
  out_ += facts.templates;
  out_ += ",\"prefab\":{\"template\":\"Chapter\",\"name\":";
  Text(chapterName);
  if (completion.firstPassage() != kNoPassage) {
    out_ += ",\"set\":{\"ChapterScript\":{\"firstPassage\":";
    // With two children in the chapter template, first passage 5 is child 7.
    ChildPath(facts.chapterChildren + static_cast<size_t>(completion.firstPassage()));
    out_ += "}}";
  }
  out_ += ",\"children\":[";
  // Passages go out in document order with none skipped, because links and firstPassage name them
  // by that position.
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) out_ += ',';
    WritePassage(i, passages[i], records[i], completion);
  }
  out_ += "]}}";
  return out_;
}

void ChapterAssetWriter::WritePassage(size_t index, const DocumentPassage& passage, const PassageFields& record,
                                      ChapterCompletion& chapter) {
  const Facts& facts = *facts_;
  const PassagScript& base = *facts.record;
  // Has to come before chapter.linkTargets() below, which takes no index of its own.
  const PassageCompletion& completion = chapter.Complete(index, record);
  const size_t child = facts.chapterChildren + index;

  // The template's flags count too, as a copy starts with them and nothing below turns them off.
  const bool staged = record.isChangeScene || record.isChangeRoom || base.isChangeScene || base.isChangeRoom;
  const std::string_view charName = record.charName ? std::string_view(*record.charName) : base.charName;
  // A choice is never staged, so "Content" is still in place whenever a panel index is worked out.
  const bool choice = !staged && completion.isChoice && facts.panel;
  if (!staged && completion.isChoice && !facts.panel)
    chapter.AddProblem(index, "a choice passage, but the import has no choice panel");

  out_ += "{\"template\":\"Passage\",\"name\":";
  Text(passage.name);
  // A staged passage's line is never shown (it stages the scene or opens the change room); narration has no
  // name tag.
  if (staged && facts.hasContent) {
    out_ += ",\"remove\":[\"Content\"]";
  } else if (!staged && charName == kNarrator && !facts.speaker.empty()) {
    out_ += ",\"remove\":[";
    Text(facts.speaker);
    out_ += ']';
  }

  out_ += ",\"set\":{\"PassagScript\":{";
  // Fields are written just where the passage needs them, so the separating comma hangs on whether
  // one came before.
  bool first = true;
  const auto field = [&](std::string_view name) {
    if (!first) out_ += ',';
    first = false;
    Text(name);
    out_ += ':';
  };
  const auto texts = [&](std::span<const std::string> values) {
    out_ += '[';
    for (size_t k = 0; k < values.size(); ++k) {
      if (k > 0) out_ += ',';
      Text(values[k]);
    }
    out_ += ']';
  };
  if (record.isChangeScene) {
    field("isChangeScene");
    out_ += "true";
    field("itemsToActivate");
    texts(record.itemsToActivate);
  }
  if (record.isChangeRoom && !base.isChangeRoom) {
    field("isChangeRoom");
    out_ += "true";
  }
  if (record.isChangeCharsDefaultClothes && *record.isChangeCharsDefaultClothes != base.isChangeCharsDefaultClothes) {
    field("isChangeCharsDefaultClothes");
    out_ += std::to_string(*record.isChangeCharsDefaultClothes);
  }
  if (choice) {
    // Narration removes the speaker display from inside the passage's content, which leaves the
    // passage's own child count, and so this index, as it was.
    const size_t panelChild = facts.passageChildren;
    const std::string panel = "/" + std::to_string(panelChild);
    field("optionsHolder");
    ChildPath(child, panel);
    field("options");
    out_ += '[';
    const size_t labels = completion.optionLabels.size();
    for (size_t slot = 0; slot < kMaxOptions; ++slot) {
      if (slot > 0) out_ += ',';
      const OptionSlot& option = facts.slots[slot];
      // The array keeps one entry per slot, so an answer's position is its slot number even when
      // an earlier one is null.
      if (slot >= labels || !option.present || !option.hasLabel) {
        out_ += "null";
        continue;
      }
      // Indices after the removals: unused buttons (later slots) and unpriced tags go.
      size_t buttonIndex = option.buttonIndex;
      // If Option1 stands before Option0 in the panel, at 0 and 1, a single label removes Option1
      // and Option0 moves from 1 to 0.
      for (size_t other = 0; other < kMaxOptions; ++other)
        if (other >= labels && facts.slots[other].present && facts.slots[other].buttonIndex < option.buttonIndex)
          --buttonIndex;
      // This condition must match the removals in WriteChoicePanel, or the path would lead to
      // another child. The tag is child 1, so a label at 2 moves to 1 while one at 0 stays.
      const bool tagRemoved = !option.priceTag.empty() && !(completion.prices[slot] > 0);
      const size_t labelIndex = option.labelIndex - (tagRemoved && option.labelIndex > 1 ? 1 : 0);
      ChildPath(child, panel + "/" + std::to_string(buttonIndex) + "/" + std::to_string(labelIndex));
    }
    out_ += ']';
  } else if (!facts.optionsAllNull) {
    // Overwrites the template's own references, which the copy would otherwise keep.
    field("options");
    out_ += "[null,null,null]";
  }
  // A value equal to the template's is left out here and in the fields below that compare, since
  // the copy has it already.
  if (record.charName && *record.charName != base.charName) {
    field("charName");
    Text(*record.charName);
  }
  if (record.text && *record.text != base.text) {
    field("text");
    Text(*record.text);
  }
  const std::span<const int> targets = chapter.linkTargets();
  // An empty list is written as well when the template has references, so that they do not carry
  // over.
  if (!targets.empty() || !base.linkRefs.empty()) {
    field("linkRefs");
    out_ += '[';
    for (size_t k = 0; k < targets.size(); ++k) {
      if (k > 0) out_ += ',';
      // A link without a passage keeps its place as null, so the later targets do not shift.
      if (targets[k] == kNoPassage)
        out_ += "null";
      else
        ChildPath(facts.chapterChildren + static_cast<size_t>(targets[k]));
    }
    out_ += ']';
  }
  if (record.links) {
    field("links");
    texts(*record.links);
  }
  if (record.emotion && *record.emotion != base.emotion) {
    field("emotion");
    Text(*record.emotion);
  }
  // Without operations of its own a passage leaves the field out and keeps the template's calls.
  // With some, the list is given whole, which is why WriteEvent repeats the designed calls.
  if (!completion.startOperations.empty()) {
    field("OnStartEvent");
    WriteEvent(child, facts.startCalls, completion.startOperations);
  }
  if (!completion.endOperations.empty()) {
    field("OnDisableEvent");
    WriteEvent(child, facts.endCalls, completion.endOperations);
  }
  out_ += '}';

  if (!staged) {
    // Skipped when the template's display shows this very name already. The key is the display's
    // path plus the component, such as "Content/Speaker:Text".
    if (charName != kNarrator && !facts.nameDisplay.empty() && charName != facts.nameDisplayText) {
      out_ += ',';
      Text(facts.nameDisplay + ":Text");
      out_ += ":{\"text\":";
      Text(charName);
      out_ += '}';
    }
    const char* picture = PictureOf(completion.display);
    // The picture is set when the variant has one, the content display has an Image to show it,
    // and the sprite loaded in UseTemplates.
    if (picture && facts.contentHasImage && facts.pictureExists[static_cast<size_t>(completion.display)]) {
      out_ += ",\"Content:Image\":{\"sprite\":";
      Text(picture);
      out_ += '}';
    }
  }
  out_ += '}';
  if (choice) {
    out_ += ",\"children\":[";
    // The panel is the one child added, which gives it the index passageChildren used in the paths
    // above.
    WriteChoicePanel(child, completion);
    out_ += ']';
  }
  out_ += '}';
}

// The designed calls of the template's event, turned to this passage, then the passage's own operations.
void ChapterAssetWriter::WriteEvent(size_t passageChild, std::span<const TemplateCall> designed,
                                    std::span<const std::string_view> operations) {
  out_ += '[';
  bool first = true;
  const auto call = [&](const std::optional<std::string>& suffix, std::string_view rest) {
    out_ += first ? "{\"target\":" : ",{\"target\":";
    first = false;
    if (suffix)
      ChildPath(passageChild, *suffix);
    else
      out_ += "null";
    // `rest` starts with a comma and ends with the call's closing brace.
    out_ += rest;
  };
  for (const TemplateCall& kept : designed) call(kept.targetSuffix, kept.rest);
  // The empty path aims these calls at the passage itself.
  for (std::string_view operation : operations) call(std::string(), CallRest("PassagScript", operation, {}));
  out_ += ']';
}

// Writes the panel copy for one passage: first the parts to remove, then the texts and click calls
// of the buttons that stay. WritePassage works out its label paths from the same removal rules, so
// a change to either needs the other.
void ChapterAssetWriter::WriteChoicePanel(size_t passageChild, const PassageCompletion& completion) {
  const Facts& facts = *facts_;
  const size_t labels = completion.optionLabels.size();
  out_ += "{\"template\":\"ChoicePanel\"";
  bool firstRemoval = true;
  // Opens the list at the first removal, so a panel that keeps everything has no "remove" at all.
  const auto remove = [&](const std::string& path) {
    out_ += firstRemoval ? ",\"remove\":[" : ",";
    firstRemoval = false;
    Text(path);
  };
  for (size_t slot = 0; slot < kMaxOptions; ++slot) {
    const OptionSlot& option = facts.slots[slot];
    if (!option.present) continue;
    // A button without a label goes as a whole, so its price tag is not named separately; a button
    // that stays loses just an unpriced tag.
    if (slot >= labels)
      remove(option.button);
    else if (!option.priceTag.empty() && !(completion.prices[slot] > 0))
      remove(option.button + "/" + option.priceTag);
  }
  if (!firstRemoval) out_ += ']';

  out_ += ",\"set\":{";
  bool first = true;
  // Opens the component's object as well; each use below closes it with its own brace.
  const auto key = [&](const std::string& path) {
    if (!first) out_ += ',';
    first = false;
    Text(path);
    out_ += ":{";
  };
  // Runs over labelled slots alone, so no button removed above is addressed here.
  for (size_t slot = 0; slot < kMaxOptions && slot < labels; ++slot) {
    const OptionSlot& option = facts.slots[slot];
    if (!option.present) continue;
    if (option.hasButton) {
      // The answer buttons choose on their own passage.
      key(option.button + ":Button");
      out_ += "\"onClick\":[";
      for (size_t k = 0; k < option.clickRests.size(); ++k) {
        out_ += k == 0 ? "{\"target\":" : ",{\"target\":";
        ChildPath(passageChild);
        out_ += option.clickRests[k];
      }
      out_ += "]}";
    }
    if (option.hasLabel) {
      key(option.button + "/Label:Text");
      out_ += "\"text\":";
      Text(completion.optionLabels[slot]);
      out_ += '}';
    }
    // The same test that keeps the tag, so the price's path exists whenever it is written. The
    // number goes out as a string: 30 becomes "text":"30".
    if (completion.prices[slot] > 0 && !option.price.empty()) {
      key(option.button + "/" + option.priceTag + "/" + option.price + ":Text");
      out_ += "\"text\":\"" + std::to_string(completion.prices[slot]) + "\"}";
    }
  }
  out_ += "}}";
}

}  // namespace story
