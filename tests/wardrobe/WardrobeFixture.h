// The story scene of tests/story/PlayerFixture.h with a wardrobe laid out in code: catalogues of 4 hair
// styles, 4 lips, 4 necklaces, 3 outfits and 5 pairs of eyes; the preview figure and two tab pages in the
// change room, with a hair carousel on a canvas of its own; the heroine (Rodizavo, figure 0) wearing the same
// choice objects. The controller is built when a test asks (StartWardrobe), so a test can store a look first.
//
// Sections: building, look-ups, input and records.
#pragma once

#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "tests/story/PlayerFixture.h"
#include "wardrobe/ChangeMenuItemSwap.h"
#include "wardrobe/ChangeroomSoundControl.h"
#include "wardrobe/GameControl.h"
#include "wardrobe/vibrateScr.h"

namespace wardrobe::testing {

using story::PassagScript;
using story::testing::Lines;

// One figure's choice objects and eye renderers.
struct FigureParts {
  std::vector<engine::ObjectRef> hairs, lips, necklaces;
  engine::CompRef<engine::SpriteRenderer> eyeL, eyeR;
};

class WardrobeFixture : public story::testing::PlayerFixture {
 protected:
  static constexpr size_t kHairs = 4, kLips = 4, kNecklaces = 4, kOutfits = 3, kEyes = 5, kCarouselItems = 4;

  // --- building ---

  FigureParts BuildParts(engine::GameObject* figure) {
    FigureParts parts;
    auto set = [&](const std::string& kind, size_t count, std::vector<engine::ObjectRef>& into) {
      for (size_t i = 0; i < count; ++i)
        into.push_back(scene().CreateObject(kind + std::to_string(i), figure));
    };
    set("Hair", kHairs, parts.hairs);
    set("Lips", kLips, parts.lips);
    set("Necklace", kNecklaces, parts.necklaces);
    parts.eyeL = scene().CreateObject("EyeL", figure)->AddComponent<engine::SpriteRenderer>();
    parts.eyeR = scene().CreateObject("EyeR", figure)->AddComponent<engine::SpriteRenderer>();
    return parts;
  }

  // The controller on an object of its own, set up in the next frame.
  void StartWardrobe() {
    for (size_t i = 0; i < kOutfits; ++i) {
      const std::string set = "Outfits/" + std::to_string(i);
      outfits.push_back({Picture(set + "/body"), Picture(set + "/armL"), Picture(set + "/armR")});
    }
    for (size_t i = 0; i < kEyes; ++i)
      eyes.push_back(
          {Picture("Eyes/" + std::to_string(i) + "/L"), Picture("Eyes/" + std::to_string(i) + "/R")});

    engine::GameObject* preview = BuildFigure("Preview", 0);
    preview->SetParent(changeRoom);
    previewChar = preview->GetComponent<story::CharacterScript>();
    previewParts = BuildParts(preview);
    preview->SetActive(true);
    heroine = figures[0];
    heroineParts = BuildParts(heroine);

    for (int tab = 0; tab < 2; ++tab) {
      tabButtons.push_back(
          scene().CreateObject("TabButton" + std::to_string(tab), changeRoom)->AddComponent<engine::Image>());
      tabPages.push_back(scene().CreateObject("TabPage" + std::to_string(tab), changeRoom));
    }
    BuildCarousel();
    changeRoom->AddComponent<ChangeroomSoundControl>();
    audio->changeroomBgMusic = Piece("changeroomBgMusic");

    engine::GameObject* object = scene().CreateObject("Wardrobe");
    object->SetActive(false);
    control = object->AddComponent<GameControl>();
    control->outfits = outfits;
    control->eyes = eyes;
    control->previewChar = previewChar;
    control->previewEyeLRend = previewParts.eyeL;
    control->previewEyeRRend = previewParts.eyeR;
    control->previewHairs = previewParts.hairs;
    control->previewLips = previewParts.lips;
    control->previewNecklaces = previewParts.necklaces;
    control->mainChar = heroine->GetComponent<story::CharacterScript>();
    control->mainCharEyeLRend = heroineParts.eyeL;
    control->mainCharEyeRRend = heroineParts.eyeR;
    control->mainCharHairs = heroineParts.hairs;
    control->mainCharLips = heroineParts.lips;
    control->MainNecklace = heroineParts.necklaces;
    control->activeButton = Picture("Tabs/active");
    control->inactiveButton = Picture("Tabs/inactive");
    for (auto* button : tabButtons) control->buttons.push_back(button);
    for (auto* page : tabPages) control->tabs.push_back(page);
    control->changeRoom = changeRoom;
    menu->changeroomButton = Screen("ChangeroomButton", menu->gameMenu.get());
    menu->changeroomButton->SetActive(false);
    object->SetActive(true);
    RunFrames(1);
    ClearRecords();
  }

  // A 1080 x 800 carousel of hair styles in the middle of the screen.
  void BuildCarousel() {
    engine::GameObject* canvas = scene().CreateObject("RoomCanvas", changeRoom);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    engine::GameObject* object = scene().CreateObject("HairCarousel", canvas);
    object->SetActive(false);
    object->AddComponent<engine::RectTransform>()->sizeDelta = {1080, 800};
    object->AddComponent<engine::Image>();
    carousel = object->AddComponent<ChangeMenuItemSwap>();
    carousel->isHair = true;
    for (size_t i = 0; i < kCarouselItems; ++i)
      carousel->items.push_back(scene().CreateObject("Item" + std::to_string(i), object));
    object->SetActive(true);
  }

  // A change-room passage in the open chapter going on to `next`.
  PassagScript* AddChangeRoomPassage(const std::string& next) {
    engine::GameObject* chapter = chapters->currentChapter.get();
    engine::GameObject* object = scene().CreateObject("Dress", chapter);
    object->SetActive(false);
    auto* passage = object->AddComponent<PassagScript>();
    passage->isChangeRoom = true;
    passage->links = {next};
    passage->linkRefs = {chapter->FindChild(next)};
    return passage;
  }

  void StoreLook(int eyesID, int hairID, int lipsID, int outfitID, int necklacesID) {
    store().SetInt("lastUsedEyes", eyesID);
    store().SetInt("lastUsedHair", hairID);
    store().SetInt("lastUsedLips", lipsID);
    store().SetInt("lastUsedOutfit", outfitID);
    store().SetInt("lastUsedNecklaces", necklacesID);
  }

  // --- look-ups ---

  // Which objects of a set are shown, by index.
  static std::vector<int> ShownOf(const std::vector<engine::ObjectRef>& set) {
    std::vector<int> shown;
    for (size_t i = 0; i < set.size(); ++i)
      if (set[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    return shown;
  }
  static std::vector<std::string> NamesOf(const std::vector<engine::ObjectRef>& set) {
    std::vector<std::string> names;
    for (const auto& object : set) names.push_back(object->name());
    return names;
  }
  // The outfit index whose body picture a figure wears, or -1.
  int OutfitOf(const story::CharacterScript& figure) const {
    for (size_t i = 0; i < outfits.size(); ++i)
      if (figure.clothesRends.bodyRend->sprite == outfits[i].bodySprite) return static_cast<int>(i);
    return -1;
  }
  // Whether a figure's eyes show pair `id`, crossed.
  bool WearsEyes(const FigureParts& parts, size_t id) const {
    return parts.eyeL->sprite == eyes[id].eyeR && parts.eyeR->sprite == eyes[id].eyeL;
  }
  story::CharacterScript& HeroineScript() const { return *heroine->GetComponent<story::CharacterScript>(); }
  bool CanvasEnabled() const { return chapters->currentChapter->GetComponent<engine::Canvas>()->enabled(); }

  // --- input and records ---

  // A press at x, moved to `toX` and released there (no move: a tap).
  void Swipe(float x, float toX) {
    const float y = 960;
    engine().input.PressPointer({x, y});
    RunFrames(1);
    if (toX != x) {
      engine().input.MovePointer({toX, y});
      RunFrames(1);
    }
    engine().input.ReleasePointer({toX, y});
    RunFrames(1);
  }

  // The interstitial and the analytics events, in order.
  Lines AdsAndEvents() const {
    Lines lines;
    for (const std::string& call : HostCalls())
      if (call.starts_with("Rarizod_Reklame(") || call.starts_with("callFlurry(")) lines.push_back(call);
    return lines;
  }

  std::vector<story::SetSprites> outfits;
  std::vector<EyesSprites> eyes;
  story::CharacterScript* previewChar = nullptr;
  FigureParts previewParts, heroineParts;
  engine::GameObject* heroine = nullptr;
  std::vector<engine::Image*> tabButtons;
  std::vector<engine::GameObject*> tabPages;
  ChangeMenuItemSwap* carousel = nullptr;
  GameControl* control = nullptr;
};

}  // namespace wardrobe::testing
