// The names scene files use: every designed field and operation of the wardrobe's components, as registered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Registry.h"
#include "wardrobe/WardrobeComponents.h"

namespace wardrobe {
namespace {

// Compares the names the wardrobe's components register with the ones scene files rely on. Each
// row gives a registered type, its full field list and the operations that must be found under it.
// These names are looked up as text at run time, so a renamed member could still compile and yet
// no longer be found.
struct Names {
  const char* type;
  std::vector<std::string> fields;
  std::vector<std::string> operations;
};

TEST(WardrobeNamesTest, EveryTypeOffersTheNamesScenesUse) {
  // Registration comes first, as Find looks in the global registry that it fills.
  RegisterWardrobeComponents();
  const std::vector<Names> types = {
      {"GameControl",
       {"outfits",
        "eyes",
        "previewChar",
        "previewEyeLRend",
        "previewEyeRRend",
        "previewHairs",
        "previewLips",
        "previewNecklaces",
        "mainChar",
        "mainCharEyeLRend",
        "mainCharEyeRRend",
        "mainCharHairs",
        "mainCharLips",
        "MainNecklace",
        "eyesID",
        "hairID",
        "lipsID",
        "outfitID",
        "necklacesID",
        "activeButton",
        "inactiveButton",
        "buttons",
        "tabs",
        "changeRoom",
        "nodeToContinueFromAfterChange",
        "tmppos",
        "tmpposCam"},
       {"ChangeHair", "ChangeOutfit", "ChangeLips", "ChangeNecklaces", "ChangeEyes", "SaveLastUsedItem",
        "ApplyChangesToMainChar", "EquipDefaultClothes", "Vibrate", "ShowChangeRoom", "checkCharacter",
        "SwapItemTabs", "ContinueStory", "HideChangeRoom"}},
      {"ChangeMenuItemSwap",
       {"currentItem", "items", "isHair", "isOutfit", "isLips", "startX"},
       {"NextItem", "PreviousItem"}},
      {"ChangeroomSoundControl", {}, {}},
      {"vibrateScr", {}, {"Vibrate"}},
  };
  for (const Names& names : types) {
    const engine::TypeInfo* type = engine::Registry::Global().Find(names.type);
    // Stops the test on a missing type, because the lines below read through the pointer.
    ASSERT_NE(type, nullptr) << names.type;
    std::vector<std::string> fields;
    for (const auto& field : type->fields) fields.push_back(field.name);
    // Fields must match exactly and in order, so an added, renamed or moved one fails; operations
    // are only looked up, so an extra one passes.
    EXPECT_EQ(fields, names.fields) << names.type << ": in declaration order";
    for (const std::string& operation : names.operations)
      EXPECT_NE(type->FindOperation(operation), nullptr) << names.type << "." << operation;
  }
}

}  // namespace
}  // namespace wardrobe
