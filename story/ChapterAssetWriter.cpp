#include "story/ChapterAssetWriter.h"

#include <array>
#include <charconv>
#include <unordered_map>

#include <simdjson.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/FileContext.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "story/PassagScript.h"

namespace story {

namespace {

constexpr std::string_view kChapterTemplate = "Chapter";
constexpr std::string_view kPassageTemplate = "Passage";
constexpr std::string_view kChoicePanelTemplate = "ChoicePanel";
constexpr std::string_view kNarrator = "Narrator";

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
  std::string path;
  for (const engine::GameObject* at = object; at && at != &root; at = at->parent()) {
    if (!at->parent()) return {};
    path = path.empty() ? at->name() : at->name() + "/" + path;
  }
  return path;
}

// "/1/0": child indices from `root` (exclusive) down to `object`; null when it is not `root` or below it.
std::optional<std::string> RelativeIndexPath(const engine::GameObject& root, const engine::GameObject* object) {
  std::string path;
  for (const engine::GameObject* at = object; at != &root; at = at->parent()) {
    if (!at || !at->parent()) return std::nullopt;
    path = "/" + std::to_string(at->SiblingIndex()) + path;
  }
  return path;
}

// A designed call of a template, its target kept as a path below the copy's root.
struct TemplateCall {
  std::optional<std::string> targetSuffix;  // null: no target (or one outside the template)
  engine::EventCall call;
};

std::vector<TemplateCall> CallsOf(const engine::Event& event, const engine::GameObject& root) {
  std::vector<TemplateCall> calls;
  for (const engine::EventCall& call : event.calls)
    calls.push_back({call.target ? RelativeIndexPath(root, call.target.get()) : std::nullopt, call});
  return calls;
}

struct OptionSlot {
  bool present = false;
  std::string button;  // "Option0"
  size_t buttonIndex = 0;
  bool hasButton = false;  // a Button component whose calls are turned to the passage
  bool hasLabel = false;   // a "Label" child with a Text
  size_t labelIndex = 0;
  std::string priceTag;    // the button's second child, when it has one
  std::string price;       // that child's first child, when it has a Text
  // Pieces of the panel's text, made once per template: the quoted remove paths, the "set" keys with the
  // opening of their value, and each click's text after its target.
  std::string removeButton, removeTag, buttonKey, labelKey, priceKey;
  std::vector<std::string> clickTails;
};

std::string JsonQuoted(std::string_view text) {
  std::string quoted;
  engine::AppendJsonString(quoted, text);
  return quoted;
}

// "/a/b/c" in `buffer`.
std::string_view IndexSuffix(char (&buffer)[64], std::initializer_list<size_t> indices) {
  char* at = buffer;
  for (const size_t index : indices) {
    *at++ = '/';
    at = std::to_chars(at, buffer + sizeof buffer, index).ptr;
  }
  return {buffer, static_cast<size_t>(at - buffer)};
}

}  // namespace

struct ChapterAssetWriter::Facts {
  std::shared_ptr<engine::GameObject> chapter, passage, panel;
  size_t chapterChildren = 0;
  size_t passageChildren = 0;
  // The passage template's record, as every copy starts.
  PassagScript* record = nullptr;
  bool optionsAllNull = true;
  std::vector<TemplateCall> startCalls, endCalls;
  bool hasContent = false;
  bool contentHasImage = false;
  std::string speaker;          // "Content/Speaker" when the content display has one
  std::string nameDisplay;      // the path of the charNameDisplay object
  std::string nameDisplayText;  // what it shows already
  std::array<bool, 4> pictureExists{};
  std::array<OptionSlot, kMaxOptions> slots;
};

ChapterAssetWriter::ChapterAssetWriter() = default;
ChapterAssetWriter::~ChapterAssetWriter() = default;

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
  facts->startCalls = CallsOf(facts->record->OnStartEvent, passage);
  facts->endCalls = CallsOf(facts->record->OnDisableEvent, passage);
  for (const auto* calls : {&facts->startCalls, &facts->endCalls})
    for (const TemplateCall& call : *calls)
      if (call.call.target && !call.targetSuffix)
        return "an event of the passage template calls an object outside the template";
  if (engine::GameObject* content = passage.FindChild(kContentDisplayName)) {
    facts->hasContent = true;
    facts->contentHasImage = content->GetComponent<engine::Image>() != nullptr;
    if (engine::GameObject* speaker = content->FindChild(kSpeakerDisplayName))
      facts->speaker = RelativePath(passage, speaker);
  }
  if (engine::Text* display = facts->record->charNameDisplay.get()) {
    facts->nameDisplay = RelativePath(passage, &display->gameObject());
    facts->nameDisplayText = display->text;
  }
  for (DisplayVariant variant : {DisplayVariant::PhoneMessage, DisplayVariant::Call, DisplayVariant::Thought})
    facts->pictureExists[static_cast<size_t>(variant)] = resources.LoadSprite(PictureOf(variant)) != nullptr;

  if (templates.choicePanel) {
    facts->panel = engine::CopyObjectTree(*templates.choicePanel);
    facts->panel->SetName(kOptionsPanelName);
    facts->panel->SetActiveFlagForCopy(false);
    for (size_t slot = 0; slot < kMaxOptions; ++slot) {
      OptionSlot& facet = facts->slots[slot];
      facet.button = "Option" + std::to_string(slot);
      engine::GameObject* button = facts->panel->FindChild(facet.button);
      if (!button) continue;
      facet.present = true;
      facet.buttonIndex = button->SiblingIndex();
      if (auto* click = button->GetComponent<engine::Button>()) {
        facet.hasButton = true;
        for (const engine::EventCall& call : click->onClick.calls) {
          engine::PrefabWriter tail;
          tail.CallAfterTarget(call.component, call.operation, call.argument);
          facet.clickTails.push_back(tail.TakeText());
        }
      }
      if (engine::GameObject* label = button->FindChild("Label"); label && label->GetComponent<engine::Text>()) {
        facet.hasLabel = true;
        facet.labelIndex = label->SiblingIndex();
      }
      if (engine::GameObject* tag = button->Child(1)) {
        facet.priceTag = tag->name();
        if (engine::GameObject* price = tag->Child(0); price && price->GetComponent<engine::Text>())
          facet.price = price->name();
      }
      facet.removeButton = JsonQuoted(facet.button);
      facet.removeTag = JsonQuoted(facet.button + "/" + facet.priceTag);
      facet.buttonKey = JsonQuoted(facet.button + ":Button") + ":{\"onClick\":[";
      facet.labelKey = JsonQuoted(facet.button + "/Label:Text") + ":{\"text\":";
      facet.priceKey = JsonQuoted(facet.button + "/" + facet.priceTag + "/" + facet.price + ":Text") + ":{\"text\":";
    }
  }
  facts_ = std::move(facts);
  return {};
}

std::span<const std::string> ChapterAssetWriter::templateLinks() const {
  if (!facts_) return {};
  return facts_->record->links;
}

void ChapterAssetWriter::ForgetTemplates() { facts_.reset(); }

bool ChapterAssetWriter::hasChoicePanel() const { return facts_ && facts_->panel; }

void ChapterAssetWriter::Text(std::string_view text) {
  if (wellFormed_)
    writer_.WellFormedString(text);
  else
    writer_.String(text);
}

void ChapterAssetWriter::PassagePath(size_t passageChild, std::string_view suffix) {
  const size_t passage = passageChild - facts_->chapterChildren;
  if (passage + 1 >= pathEnds_.size()) {  // not a passage: written as it comes
    writer_.Raw("\"@0/");
    writer_.Int(static_cast<int64_t>(passageChild));
    writer_.Raw(suffix);
    writer_.Raw('"');
    return;
  }
  // "\"@0/12\"", made once per chapter: most references are to passages.
  const std::string_view quoted(paths_.data() + pathEnds_[passage], pathEnds_[passage + 1] - pathEnds_[passage]);
  if (suffix.empty()) {
    writer_.Raw(quoted);
    return;
  }
  writer_.Raw(quoted.substr(0, quoted.size() - 1));
  writer_.Raw(suffix);
  writer_.Raw('"');
}

std::string_view ChapterAssetWriter::Write(const std::string& chapterName, const StoryDocument& document,
                                           std::span<const PassageFields> records,
                                           ChapterCompletion& completion) {
  // The texts come from documents the reader found well-formed, cut at ASCII characters or shaped: they are
  // copied unchecked, and the whole asset is checked once. Should a text be broken after all, the asset is
  // written again with every text checked (broken bytes become U+FFFD).
  wellFormed_ = true;
  WriteAsset(chapterName, document, records, completion);
  if (!simdjson::validate_utf8(writer_.text().data(), writer_.text().size())) {
    wellFormed_ = false;
    completion.ForgetProblems();  // found again as the passages are completed again
    WriteAsset(chapterName, document, records, completion);
  }
  return writer_.text();
}

void ChapterAssetWriter::WriteAsset(const std::string& chapterName, const StoryDocument& document,
                                    std::span<const PassageFields> records, ChapterCompletion& completion) {
  writer_.Clear();
  if (!facts_) return;
  const Facts& facts = *facts_;
  const auto passages = document.Passages();
  const size_t count = std::min(passages.size(), records.size());
  paths_.clear();
  pathEnds_.assign(1, 0);
  for (size_t i = 0; i < count; ++i) {
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, facts.chapterChildren + i).ptr;
    paths_ += "\"@0/";
    paths_.append(digits, static_cast<size_t>(end - digits));
    paths_ += '"';
    pathEnds_.push_back(paths_.size());
  }
  writer_.Raw("{\"templates\":{");
  writer_.String(kChapterTemplate);
  writer_.Raw(':');
  writer_.WriteObjectTree(*facts.chapter);
  writer_.Raw(',');
  writer_.String(kPassageTemplate);
  writer_.Raw(':');
  writer_.WriteObjectTree(*facts.passage);
  if (facts.panel) {
    writer_.Raw(',');
    writer_.String(kChoicePanelTemplate);
    writer_.Raw(':');
    writer_.WriteObjectTree(*facts.panel);
  }
  writer_.Raw("},\"prefab\":{\"template\":");
  writer_.String(kChapterTemplate);
  writer_.Raw(",\"name\":");
  writer_.String(chapterName);
  if (completion.firstPassage() != kNoPassage) {
    writer_.Raw(",\"set\":{\"ChapterScript\":{\"firstPassage\":");
    PassagePath(facts.chapterChildren + static_cast<size_t>(completion.firstPassage()));
    writer_.Raw("}}");
  }
  writer_.Raw(",\"children\":[");
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) writer_.Raw(',');
    WritePassage(i, passages[i], records[i], completion);
  }
  writer_.Raw("]}}");
}

void ChapterAssetWriter::WritePassage(size_t index, const DocumentPassage& passage, const PassageFields& record,
                                      ChapterCompletion& chapter) {
  const Facts& facts = *facts_;
  const PassagScript& base = *facts.record;
  const PassageCompletion& completion = chapter.Complete(index, record);
  const size_t child = facts.chapterChildren + index;
  engine::PrefabWriter& w = writer_;

  const bool staged = record.isChangeScene || record.isChangeRoom || base.isChangeScene || base.isChangeRoom;
  const std::string_view charName = record.charName ? std::string_view(*record.charName) : base.charName;
  const bool choice = !staged && completion.isChoice && facts.panel;
  if (!staged && completion.isChoice && !facts.panel)
    chapter.AddProblem(index, "a choice passage, but the import has no choice panel");

  w.Raw("{\"template\":\"Passage\",\"name\":");
  Text(passage.name);
  // A staged passage's line is never shown (it stages the scene or opens the change room); narration has no
  // name tag.
  if (staged && facts.hasContent) {
    w.Raw(",\"remove\":[\"Content\"]");
  } else if (!staged && charName == kNarrator && !facts.speaker.empty()) {
    w.Raw(",\"remove\":[");
    Text(facts.speaker);
    w.Raw(']');
  }

  w.Raw(",\"set\":{\"PassagScript\":{");
  bool first = true;
  // The key's text is a literal, so each piece is copied without a call.
  const auto field = [&]<size_t N>(const char(&key)[N]) {
    if (!first) w.Raw(',');
    first = false;
    w.Raw(std::string_view(key, N - 1));
  };
  if (record.isChangeScene) {
    field("\"isChangeScene\":");
    w.Bool(true);
    field("\"itemsToActivate\":");
    w.Raw('[');
    for (size_t k = 0; k < record.itemsToActivate.size(); ++k) {
      if (k > 0) w.Raw(',');
      Text(record.itemsToActivate[k]);
    }
    w.Raw(']');
  }
  if (record.isChangeRoom && !base.isChangeRoom) {
    field("\"isChangeRoom\":");
    w.Bool(true);
  }
  if (record.isChangeCharsDefaultClothes && *record.isChangeCharsDefaultClothes != base.isChangeCharsDefaultClothes) {
    field("\"isChangeCharsDefaultClothes\":");
    w.Int(*record.isChangeCharsDefaultClothes);
  }
  if (choice) {
    const size_t panelChild = facts.passageChildren;
    char suffix[64];
    field("\"optionsHolder\":");
    PassagePath(child, IndexSuffix(suffix, {panelChild}));
    field("\"options\":");
    w.Raw('[');
    const size_t labels = completion.optionLabels.size();
    for (size_t slot = 0; slot < kMaxOptions; ++slot) {
      if (slot > 0) w.Raw(',');
      const OptionSlot& facet = facts.slots[slot];
      if (slot >= labels || !facet.present || !facet.hasLabel) {
        w.Null();
        continue;
      }
      // Indices after the removals: unused buttons (later slots) and unpriced tags go.
      size_t buttonIndex = facet.buttonIndex;
      for (size_t other = 0; other < kMaxOptions; ++other)
        if (other >= labels && facts.slots[other].present && facts.slots[other].buttonIndex < facet.buttonIndex)
          --buttonIndex;
      const bool tagRemoved = !facet.priceTag.empty() && !(completion.prices[slot] > 0);
      const size_t labelIndex = facet.labelIndex - (tagRemoved && facet.labelIndex > 1 ? 1 : 0);
      PassagePath(child, IndexSuffix(suffix, {panelChild, buttonIndex, labelIndex}));
    }
    w.Raw(']');
  } else if (!facts.optionsAllNull) {
    field("\"options\":");
    w.Raw("[null,null,null]");
  }
  if (record.charName && *record.charName != base.charName) {
    field("\"charName\":");
    Text(*record.charName);
  }
  if (record.text && *record.text != base.text) {
    field("\"text\":");
    Text(*record.text);
  }
  const std::span<const int> targets = chapter.linkTargets();
  if (!targets.empty() || !base.linkRefs.empty()) {
    field("\"linkRefs\":");
    w.Raw('[');
    for (size_t k = 0; k < targets.size(); ++k) {
      if (k > 0) w.Raw(',');
      if (targets[k] == kNoPassage)
        w.Null();
      else
        PassagePath(facts.chapterChildren + static_cast<size_t>(targets[k]));
    }
    w.Raw(']');
  }
  if (record.links) {
    field("\"links\":");
    w.Raw('[');
    for (size_t k = 0; k < record.links->size(); ++k) {
      if (k > 0) w.Raw(',');
      Text((*record.links)[k]);
    }
    w.Raw(']');
  }
  if (record.emotion && *record.emotion != base.emotion) {
    field("\"emotion\":");
    Text(*record.emotion);
  }
  const auto event = [&]<size_t N>(const char(&key)[N], const std::vector<TemplateCall>& designed,
                                   const std::vector<std::string_view>& operations) {
    if (operations.empty()) return;
    field(key);
    w.Raw('[');
    bool firstCall = true;
    const auto call = [&](const std::optional<std::string>& suffix, std::string_view component,
                          std::string_view operation, const engine::Argument& argument) {
      w.Raw(firstCall ? "{\"target\":" : ",{\"target\":");
      firstCall = false;
      if (suffix)
        PassagePath(child, *suffix);
      else
        w.Null();
      w.CallAfterTarget(component, operation, argument);
    };
    for (const TemplateCall& kept : designed)
      call(kept.targetSuffix, kept.call.component, kept.call.operation, kept.call.argument);
    for (std::string_view operation : operations) call(std::string(), "PassagScript", operation, {});
    w.Raw(']');
  };
  event("\"OnStartEvent\":", facts.startCalls, completion.startOperations);
  event("\"OnDisableEvent\":", facts.endCalls, completion.endOperations);
  w.Raw('}');

  if (!staged) {
    if (charName != kNarrator && !facts.nameDisplay.empty() && charName != facts.nameDisplayText) {
      w.Raw(',');
      Text(facts.nameDisplay + ":Text");
      w.Raw(":{\"text\":");
      Text(charName);
      w.Raw('}');
    }
    const char* picture = PictureOf(completion.display);
    if (picture && facts.contentHasImage && facts.pictureExists[static_cast<size_t>(completion.display)]) {
      w.Raw(",\"Content:Image\":{\"sprite\":");
      Text(picture);
      w.Raw('}');
    }
  }
  w.Raw('}');
  if (choice) {
    w.Raw(",\"children\":[");
    WriteChoicePanel(child, completion);
    w.Raw(']');
  }
  w.Raw('}');
}

void ChapterAssetWriter::WriteChoicePanel(size_t passageChild, const PassageCompletion& completion) {
  const Facts& facts = *facts_;
  engine::PrefabWriter& w = writer_;
  const size_t labels = completion.optionLabels.size();
  w.Raw("{\"template\":\"ChoicePanel\"");
  bool firstRemoval = true;
  const auto remove = [&](const std::string& quotedPath) {
    w.Raw(firstRemoval ? std::string_view(",\"remove\":[") : std::string_view(","));
    firstRemoval = false;
    w.Raw(quotedPath);
  };
  for (size_t slot = 0; slot < kMaxOptions; ++slot) {
    const OptionSlot& facet = facts.slots[slot];
    if (!facet.present) continue;
    if (slot >= labels)
      remove(facet.removeButton);
    else if (!facet.priceTag.empty() && !(completion.prices[slot] > 0))
      remove(facet.removeTag);
  }
  if (!firstRemoval) w.Raw(']');

  w.Raw(",\"set\":{");
  bool first = true;
  const auto key = [&](const std::string& text) {
    if (!first) w.Raw(',');
    first = false;
    w.Raw(text);
  };
  for (size_t slot = 0; slot < kMaxOptions && slot < labels; ++slot) {
    const OptionSlot& facet = facts.slots[slot];
    if (!facet.present) continue;
    if (facet.hasButton) {
      // The answer buttons choose on their own passage.
      key(facet.buttonKey);
      for (size_t k = 0; k < facet.clickTails.size(); ++k) {
        w.Raw(k == 0 ? std::string_view("{\"target\":") : std::string_view(",{\"target\":"));
        PassagePath(passageChild);
        w.Raw(facet.clickTails[k]);
      }
      w.Raw("]}");
    }
    if (facet.hasLabel) {
      key(facet.labelKey);
      Text(completion.optionLabels[slot]);
      w.Raw('}');
    }
    if (completion.prices[slot] > 0 && !facet.price.empty()) {
      key(facet.priceKey);
      w.Raw('"');
      w.Int(completion.prices[slot]);
      w.Raw("\"}");
    }
  }
  w.Raw("}}");
}

}  // namespace story
