/*
 * Drives a simulated pointer through press and release and checks which buttons report a click.
 * ButtonScreen builds the same small screen for each case, and the case then changes it through
 * its arrange function. Buttons call ClickLog by its registered name, as scene data would, and
 * pass their own name, so the log tells which one was hit and how often. The cases cover the
 * button's own state, where the pointer is released, and what lies on top.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "tests/CaseName.h"
#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

// Registered under "UiClickLog", the name the buttons' calls use to find it; the operation's
// argument is kept as the click.
class ClickLog : public Component {
 public:
  static void Describe(TypeBuilder<ClickLog>& t) { t.Name("UiClickLog").Op("Note", &ClickLog::Note); }
  std::vector<std::string> clicks;
  void Note(const std::string& who) { clicks.push_back(who); }
};

// A canvas filling the 1080 x 1920 screen with one button, "Yes", of 200 x 100 units in its middle.
class ButtonScreen {
 public:
  explicit ButtonScreen(Scene& scene) : scene_(scene) {
    // The log has to exist before the first button is added, because each button's call points at
    // the log's object.
    log = scene.CreateObject("Log")->AddComponent<ClickLog>();
    canvasObject = scene.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    yes = AddButton(canvasObject, "Yes");
  }

  GameObject* AddButton(GameObject* parent, const std::string& name) {
    GameObject* object = AddPanel(parent, name);
    auto* button = object->AddComponent<Button>();
    button->onClick.calls.push_back({&log->gameObject(), "UiClickLog", "Note", name});
    return object;
  }
  // A panel is a button without the Button: it has a picture that can take the press but nothing
  // to click. Centred on the 1080 x 1920 screen, its 200 x 100 units span x 440 to 640 and y 910
  // to 1010.
  GameObject* AddPanel(GameObject* parent, const std::string& name) {
    GameObject* object = scene_.CreateObject(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->sizeDelta = {200, 100};
    object->AddComponent<Image>();
    return object;
  }

  ClickLog* log = nullptr;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  GameObject* yes = nullptr;

 private:
  Scene& scene_;
};

constexpr Vec2 kMiddle{540, 960};

// One arrangement and the clicks it must lead to; an empty list means that no button may answer.
struct ClickCase {
  const char* what;
  std::function<void(ButtonScreen&, Scene&)> arrange;
  std::vector<std::string> clicks;
  // Cases that don't say otherwise release where they pressed. A release at 545, 965 is still
  // within the button and clicks; one at 100, 100 is outside and does not.
  Vec2 release = kMiddle;
};
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.what; }

class ButtonClickTest : public EngineFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickTest, PressAndReleaseOnItClicks) {
  ButtonScreen ui(scene());
  GetParam().arrange(ui, scene());
  // One frame passes between arranging and pressing, so the press meets the screen as the case
  // left it.
  RunFrames(1);
  engine().input.PressPointer(kMiddle);
  RunFrames(1);
  EXPECT_TRUE(ui.log->clicks.empty()) << "a press alone is no click";
  engine().input.ReleasePointer(GetParam().release);
  RunFrames(2);
  EXPECT_EQ(ui.log->clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, ButtonClickTest,
    ::testing::Values(
        ClickCase{"a tap", [](ButtonScreen&, Scene&) {}, {"Yes"}},
        ClickCase{"a tap on the label",
                  [](ButtonScreen& ui, Scene& s) {
                    GameObject* label = s.CreateObject("Label", ui.yes);
                    // The label covers the whole button and takes the hit itself, so the click has
                    // to find its way up to the parent.
                    label->AddComponent<RectTransform>()->Stretch();
                    label->AddComponent<Text>()->raycastTarget = true;
                  },
                  {"Yes"}},
        ClickCase{"not interactable",
                  [](ButtonScreen& ui, Scene&) { ui.yes->GetComponent<Button>()->interactable = false; },
                  {}},
        ClickCase{"button component disabled",
                  [](ButtonScreen& ui, Scene&) { ui.yes->GetComponent<Button>()->SetEnabled(false); },
                  {}},
        ClickCase{"hidden", [](ButtonScreen& ui, Scene&) { ui.yes->SetActive(false); }, {}},
        ClickCase{"canvas disabled", [](ButtonScreen& ui, Scene&) { ui.canvas->SetEnabled(false); }, {}},
        ClickCase{"released elsewhere", [](ButtonScreen&, Scene&) {}, {}, Vec2{100, 100}},
        ClickCase{"released elsewhere on the button", [](ButtonScreen&, Scene&) {}, {"Yes"}, Vec2{545, 965}},
        ClickCase{"a later sibling is on top",
                  [](ButtonScreen& ui, Scene&) { ui.AddButton(ui.canvasObject, "No"); },
                  {"No"}},
        ClickCase{"a picture on top takes the press",
                  [](ButtonScreen& ui, Scene&) { ui.AddPanel(ui.canvasObject, "Veil"); },
                  {}},
        ClickCase{"a picture on top without raycastTarget",
                  [](ButtonScreen& ui, Scene&) {
                    // The picture still lies over the button, but without raycastTarget the hit
                    // test passes through to what is beneath.
                    ui.AddPanel(ui.canvasObject, "Glass")->GetComponent<Image>()->raycastTarget = false;
                  },
                  {"Yes"}},
        ClickCase{"a canvas sorted above though first",
                  [](ButtonScreen& ui, Scene& s) {
                    // Order 5 lifts the first canvas over the one created after it, which would
                    // otherwise win, as the next case shows.
                    ui.canvas->sortingOrder = 5;
                    GameObject* behind = s.CreateObject("BehindCanvas");
                    behind->AddComponent<Canvas>();
                    ui.AddButton(behind, "Behind");
                  },
                  {"Yes"}},
        ClickCase{"a later canvas of the same order",
                  [](ButtonScreen& ui, Scene& s) {
                    GameObject* popup = s.CreateObject("PopupCanvas");
                    popup->AddComponent<Canvas>();
                    ui.AddButton(popup, "Popup");
                  },
                  {"Popup"}}),
    CaseName<ClickCase>);

}  // namespace
}  // namespace engine
