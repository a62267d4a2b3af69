/*
 * Runs the stage of a story scene: the names of the chosen language, the figures, the background
 * and the camera. An activated item is tried as a character name first and as a background code
 * second. A figure is shown at once at the left or right mark, while a background only prepares a
 * change that DoChange carries out. NameSlotOf turns a name into a slot, and that one number
 * indexes the figures and their shared components alike. Awake has to run first, since it finds
 * the camera and fills those components.
 */
#include "story/RefScript.h"

#include <cfloat>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "engine/TextCase.h"
#include "host/AudioManager.h"
#include "story/BackgroundCodes.h"
#include "story/ChapterControl.h"
#include "story/ChapterScript.h"
#include "story/NameReplacement.h"
#include "story/PassagScript.h"
#include "story/SceneCalls.h"
#include "story/StoreKeys.h"
#include "story/StoryMenu.h"

namespace story {

// currNameset is not registered: SwapNameset copies it from one of the registered sets.
void RefScript::Describe(engine::TypeBuilder<RefScript>& t) {
  t.Name("RefScript")
      .Field("defaultNames", &RefScript::defaultNames)
      .Field("arabicNames", &RefScript::arabicNames)
      .Field("englishNames", &RefScript::englishNames)
      .Field("frenchNames", &RefScript::frenchNames)
      .Field("italianNames", &RefScript::italianNames)
      .Field("turkishNames", &RefScript::turkishNames)
      .Field("rusianNames", &RefScript::rusianNames)
      .Field("germanNames", &RefScript::germanNames)
      .Field("portugeseNames", &RefScript::portugeseNames)
      .Field("spanishNames", &RefScript::spanishNames)
      .Field("polandNames", &RefScript::polandNames)
      .Field("thisRend", &RefScript::thisRend)
      .Field("leftCharPos", &RefScript::leftCharPos)
      .Field("rightCharPos", &RefScript::rightCharPos)
      .Field("camOffset", &RefScript::camOffset)
      .Field("charIcons", &RefScript::charIcons)
      .Field("rodizavoChar", &RefScript::rodizavoChar)
      .Field("emilyChar", &RefScript::emilyChar)
      .Field("loganChar", &RefScript::loganChar)
      .Field("michaelChar", &RefScript::michaelChar)
      .Field("grandpaChar", &RefScript::grandpaChar)
      .Field("lucasChar", &RefScript::lucasChar)
      .Field("catherineChar", &RefScript::catherineChar)
      .Op("SwapNameset", &RefScript::SwapNameset)
      .Op("ActivateItem", &RefScript::ActivateItem)
      .Op("DoChange", &RefScript::DoChangeOperation)
      .Op("DeactivateAll", &RefScript::DeactivateAll)
      .Op("CenterCamera", &RefScript::CenterCamera)
      .Op("FocusCamera", &RefScript::FocusCamera)
      .Op("DeactivateCharacters", &RefScript::DeactivateCharacters)
      .Op("EquipAltClothes", &RefScript::EquipAltClothes);
}

RefScript::RefScript() = default;

namespace {

struct LanguageRow {
  const char* languageName;
  NameSet RefScript::*names;
  int marker;
};

// Arabic uses the default names, because the records keep those and speakers are found by them;
// arabicNames only enter through ReplaceArabicNames. The marker is the number passed to
// SwitchLngIcon.
constexpr LanguageRow kLanguageRows[] = {
    {"local_en", &RefScript::englishNames, 0},   {"local_it", &RefScript::italianNames, 4},
    {"local_fr", &RefScript::frenchNames, 2},    {"local_tr", &RefScript::turkishNames, 5},
    {"local_ru", &RefScript::rusianNames, 1},    {"local_de", &RefScript::germanNames, 3},
    {"local_pt", &RefScript::portugeseNames, 8}, {"local_es", &RefScript::spanishNames, 7},
    {"local_ar", &RefScript::defaultNames, 6},   {"local_pl", &RefScript::polandNames, 9},
};

// Figures and their shared components, in name-slot order (Naomi ... Aya).
constexpr engine::ObjectRef RefScript::*kFigures[] = {
    &RefScript::rodizavoChar, &RefScript::emilyChar, &RefScript::loganChar,    &RefScript::michaelChar,
    &RefScript::grandpaChar,  &RefScript::lucasChar, &RefScript::catherineChar};
constexpr engine::CompRef<CharacterScript> GameState::*kFigureScripts[] = {
    &GameState::rodizavoCharScr, &GameState::emilyCharScr,   &GameState::loganCharScr,
    &GameState::michaelCharScr,  &GameState::grandpaCharScr, &GameState::lucasCharScr,
    &GameState::catherineCharScr};
// The icon lookup tries the slots in icon-index order: Noa, Akio, Aya, Lucy, Yuzuki, Takashi, Naomi.
constexpr size_t kSlotOfIcon[] = {2, 5, 6, 1, 3, 4, 0};

constexpr float kCameraZ = -10;

}  // namespace

// --- name sets ---

void RefScript::SwapNameset(const std::string& lng) {
  // Cleared even when no row matches; the current names then stay as they were.
  PassagScript::isArabic = false;
  for (const LanguageRow& row : kLanguageRows) {
    if (lng != row.languageName) continue;
    currNameset = this->*row.names;
    if (lng == "local_ar") PassagScript::isArabic = true;
    if (StoryMenu::Current()) CallInScene("SettingsMenuScript", "SwitchLngIcon", row.marker);
    return;
  }
}

const NameSet* RefScript::NameSetForLanguage(const std::string& lng) const {
  for (const LanguageRow& row : kLanguageRows)
    if (lng == row.languageName) return &(this->*row.names);
  return nullptr;
}

std::string RefScript::ReplaceArabicNames(const std::string& text, const std::string& name) const {
  return story::ReplaceArabicNames(text, name, defaultNames, arabicNames);
}

// --- set-up and scene items ---

void RefScript::Awake() {
  Instance = this;
  thisRend = gameObject().GetComponent<engine::SpriteRenderer>();
  engine::Camera* camera = engine::Camera::main();
  mainCam = camera ? &camera->gameObject() : nullptr;
  activeCharacters = 0;
  float ratio = camera ? camera->aspect() : engine().aspect();
  // A 3:4 screen (0.75) gets 2, 10:16 (0.625) gets 1 and 9:16 (0.5625) gets 0. At other ratios
  // camOffset keeps the value it had.
  if (ratio > 0.725f && ratio < 0.775f)
    camOffset = 2;
  else if (ratio > 0.62f && ratio < 0.63f)
    camOffset = 1;
  else if (ratio > 0.55f && ratio < 0.57f)
    camOffset = 0;
  GameState& game = engine().shared<GameState>();
  bool known = true;
  for (auto script : kFigureScripts) known = known && static_cast<bool>(game.*script);
  // One missing component is enough to refill all seven from this stage's figures; a slot without
  // a figure becomes null.
  if (!known) {
    for (size_t slot = 0; slot < 7; ++slot) {
      engine::GameObject* figure = (this->*kFigures[slot]).get();
      game.*kFigureScripts[slot] = figure ? figure->GetComponent<CharacterScript>() : nullptr;
    }
  }
}

engine::GameObject* RefScript::FigureOfSlot(size_t slot) const {
  return slot < 7 ? (this->*kFigures[slot]).get() : nullptr;
}

void RefScript::ActivateItem(const std::string& s) {
  // currentActiveBg holds an upper-cased code, so this exit applies to codes passed in upper case,
  // the form in which ReadTags stores items.
  if (currentActiveBg && s == *currentActiveBg) return;
  std::string item = engine::ToUpperInvariant(s);
  // Names come before background codes, so a character whose name equals a code wins.
  if (auto slot = NameSlotOf(item)) {
    if (engine::GameObject* figure = FigureOfSlot(*slot)) PositionCharactersAndEnableIt(figure);
    return;
  }
  if (const BackgroundCode* background = FindBackgroundCode(item)) {
    if (StoryMenu* menu = StoryMenu::Current()) menu->ShowSplashForAd();
    PassagScript* passage = ChapterScript::currentPassage.get();
    // Each background change stores the current passage under the chapter's key, or an empty name
    // when there is no passage.
    engine().store().SetString(
        store_keys::IndexedKey(store_keys::kLastPlayedPassage, ChapterControl::currentChapterID),
        passage ? passage->gameObject().name() : std::string());
    currentActiveBg = item;
    // The delegate runs later, perhaps when the stage is gone, so it holds a reference it can test
    // and its own copies of the code and the music operation.
    engine::CompRef<RefScript> self = this;
    std::string code = item;
    std::string music(background->musicOperation);
    // A background activated before DoChange runs replaces the change that was waiting.
    OnChangeDelegate = [self, code, music] {
      RefScript* stage = self.get();
      if (!stage) return;
      if (stage->thisRend) stage->thisRend->sprite = stage->engine().resources().LoadSprite("BGS/" + code);
      if (auto* audio = host::AudioManager::Instance.get()) audio->Call(music);
    };
    return;
  }
  engine().log.Write("INVALID ACTIVATE    " + item);
}

// The delegate stays set after the call, so calling this again repeats the last change.
void RefScript::DoChange() {
  if (OnChangeDelegate) OnChangeDelegate();
}

void RefScript::DoChangeOperation() { DoChange(); }

// Hides the figures and frees both places; the background and currentActiveBg are left alone.
void RefScript::DeactivateAll() {
  for (auto figure : kFigures)
    if (engine::GameObject* object = (this->*figure).get()) object->SetActive(false);
  isLeftTaken = false;
  isRightTaken = false;
  activeCharacters = 0;
}

void RefScript::CenterCamera() {
  engine::GameObject* camera = mainCam.get();
  engine::GameObject* left = leftCharPos.get();
  if (!camera || !left) return;
  // Moves at once, without a sequence, to the spot AimCamera would choose for a figure on the
  // left. targetPos is not changed.
  camera->SetPosition({left->position().x + camOffset, 0, kCameraZ});
}

// --- figures and camera ---

std::optional<size_t> RefScript::NameSlotOf(const std::string& name) const {
  const NameSet& names = currNameset;
  // Remembered slots hold for one name set only. Comparing the sets here means that SwapNameset
  // need not clear them.
  if (!(rememberedFor_ == names)) {
    rememberedFor_ = names;
    rememberedSlots_.clear();
  }
  for (const auto& [known, slot] : rememberedSlots_)
    if (known == name) return slot;
  std::optional<size_t> slot = FindNameSlot(names, name);
  // The whole memory is dropped when full, which keeps it at kRememberedNames entries at most.
  if (rememberedSlots_.size() >= kRememberedNames) rememberedSlots_.clear();
  // Misses are remembered too, so names without a slot, such as "Narrator", are not searched for
  // again. The key is the name as passed: "Emily" and "EMILY" get separate entries.
  rememberedSlots_.emplace_back(name, slot);
  return slot;
}

// The component comes from GameState, not from the figure, so it is null until Awake or an earlier
// stage has filled it.
CharacterScript* RefScript::GetCharScript(const std::string& name) const {
  auto slot = NameSlotOf(name);
  return slot ? (engine().shared<GameState>().*kFigureScripts[*slot]).get() : nullptr;
}

engine::Vec3 RefScript::GetChar(const std::string& name) {
  auto slot = NameSlotOf(name);
  engine::GameObject* figure = slot ? FigureOfSlot(*slot) : nullptr;
  // An unknown name or a slot without a figure looks at the left mark. An inactive figure is
  // remembered here, but the position returned below is still that of the left mark.
  characterToLookAt = figure ? figure : leftCharPos.get();
  engine::GameObject* looked = characterToLookAt.get();
  if (looked && looked->activeInHierarchy()) return looked->position();
  engine::GameObject* left = leftCharPos.get();
  return left ? left->position() : engine::Vec3{};
}

// The key must already be upper case, since only the slot names are converted. An unknown key gets
// the first icon, but a known name whose icon is missing from charIcons gets null.
engine::Sprite RefScript::GetCharSmsIcon(const std::string& key) const {
  const NameSet& names = currNameset;
  for (size_t icon = 0; icon < 7; ++icon) {
    const std::string& name = names.*kNameSlots[kSlotOfIcon[icon]];
    if (!name.empty() && key == engine::ToUpperInvariant(name))
      return icon < charIcons.size() ? charIcons[icon] : nullptr;
  }
  return charIcons.empty() ? nullptr : charIcons[0];
}

void RefScript::PositionCharactersAndEnableIt(engine::GameObject* figure) {
  // A figure already shown keeps its place and does not take a second one.
  if (!figure || figure->activeInHierarchy()) return;
  ++activeCharacters;
  figure->SetActive(true);
  // The first figure goes left and the second right; a third is shown wherever it already stands.
  if (!isLeftTaken) {
    isLeftTaken = true;
    if (engine::GameObject* left = leftCharPos.get()) figure->SetPosition(left->position());
  } else if (!isRightTaken) {
    isRightTaken = true;
    if (engine::GameObject* right = rightCharPos.get()) figure->SetPosition(right->position());
  }
}

void RefScript::FocusCamera(const std::string& name) {
  // A camera already on its mark needs no sequence (one started would end in its first step): most lines.
  if (AimCamera(GetChar(name))) StartSequence(MoveCameraToTarget());
}

// Chooses the target by side and tells whether the camera has to move. With marks at -5 and 5 and
// a camOffset of 2, a figure at -5 aims at -3 and one at 5 aims at 3. From -1 to 1 the previous
// target stays.
bool RefScript::AimCamera(engine::Vec3 position) {
  engine::GameObject* left = leftCharPos.get();
  engine::GameObject* right = rightCharPos.get();
  if (position.x < -1 && left) targetPos = {left->position().x + camOffset, 0, kCameraZ};
  if (position.x > 1 && right) targetPos = {right->position().x - camOffset, 0, kCameraZ};
  return !CameraOnTarget();
}

bool RefScript::CameraOnTarget() const {
  engine::GameObject* camera = mainCam.get();
  // Having no camera counts as being on target, so no sequence starts and MoveCameraToTarget can
  // use the camera without a test. FLT_MIN makes this practically an exact comparison, so the loop
  // relies on MoveTowards landing on the target itself.
  return !camera || std::fabs(camera->position().x - targetPos.x) <= FLT_MIN;
}

engine::Sequence RefScript::MoveCameraToTarget() {
  // The target is read anew each frame, so a later FocusCamera also redirects a sequence that is
  // still running.
  while (!CameraOnTarget()) {
    engine::GameObject* camera = mainCam.get();
    // The speed is 3000 units a second: a frame of 1/60 s moves the camera by up to 50.
    float step = 3000.0f * engine().time.deltaTime;
    camera->SetPosition(engine::MoveTowards(camera->position(), targetPos, step));
    co_await oneFrame;
  }
}

// Unlike DeactivateAll, this leaves isLeftTaken and isRightTaken as they are, so the next figure
// is placed only if a mark was still free.
void RefScript::DeactivateCharacters() {
  for (auto figure : kFigures)
    if (engine::GameObject* object = (this->*figure).get()) object->SetActive(false);
  activeCharacters = 0;
  engine().log.Write("deactivated");
}

// Only Catherine's figure changes here; without her component nothing happens.
void RefScript::EquipAltClothes() {
  if (CharacterScript* catherine = catherineCharScr.get()) catherine->EqupAltClothes();
}

}  // namespace story
