/*
 * Hand-made SDL events go through SdlInput, and their effect is read back from the engine's input,
 * the application's quit request or a filter set in front of them. SdlInput remembers between
 * events what holds the pointer, so the order of events within a test matters. Its return value
 * tells whether a pointer event was taken. Presses, releases and the back key show for one frame,
 * so tests call EndFrame where an earlier one must not be mistaken for a new one. Expected
 * positions are in drawable pixels with y counted up from the bottom.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Input.h"
#include "platform/sdl/SdlInput.h"

namespace platform {
namespace {

using engine::Vec2;

// `which` names the mouse the event came from; SDL_TOUCH_MOUSEID there marks one that SDL made up
// from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger positions are fractions of the window from 0 to 1, unlike the mouse's window coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// SDL sets a non-zero repeat on the key-downs it sends while a key is held.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  // Hands over the geometry as it stands at each call, so a test may change it before sending
  // events.
  bool Apply(const SDL_Event& e) { return sdl.Apply(e, input, application, geometry); }

  // Window size, then drawable size; four more values may give the game's box within it, as in the
  // letterbox test.
  WindowGeometry geometry{540, 960, 540, 960};
  engine::Input input;
  engine::Application application{std::filesystem::temp_directory_path()};
  SdlInput sdl;
};

TEST_F(SdlInputTest, LeftMouseButtonIsThePointerWithYFromTheBottom) {
  EXPECT_TRUE(Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)));
  EXPECT_TRUE(input.GetPointerDown());
  // SDL counts y down from the top, so 20 in a window 960 high becomes 960 - 20 = 940.
  EXPECT_EQ(input.pointerPosition(), (Vec2{10, 940}));
  input.EndFrame();

  EXPECT_TRUE(Apply(MouseMotion(30, 60)));
  EXPECT_TRUE(input.GetPointer());
  EXPECT_EQ(input.pointerPosition(), (Vec2{30, 900}));
  // The press position stays where the button went down while the pointer moves on.
  EXPECT_EQ(input.pressPosition(), (Vec2{10, 940}));

  EXPECT_TRUE(Apply(MouseButton(SDL_MOUSEBUTTONUP, 40, 80)));
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_FALSE(input.GetPointer());
  EXPECT_EQ(input.pointerPosition(), (Vec2{40, 880}));
}

TEST_F(SdlInputTest, HighDensityWindowsReportDrawablePixels) {
  geometry = {270, 480, 540, 960};
  Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
  // The drawable has twice the window's pixels a side, so (10, 20) becomes (20, 40), and y is then
  // 960 - 40 = 920.
  EXPECT_EQ(input.pointerPosition(), (Vec2{20, 920}));
}

TEST_F(SdlInputTest, OtherButtonsAndMouseEventsMadeUpFromTouchesAreIgnored) {
  EXPECT_FALSE(Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT)));
  EXPECT_FALSE(Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(input.GetPointerDown());
  EXPECT_FALSE(sdl.pressed());
}

TEST_F(SdlInputTest, TheFirstFingerIsThePointerAndLaterFingersAreIgnored) {
  EXPECT_TRUE(Apply(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)));
  // Half of 540 is 270, and a quarter of the way down 960 leaves 720 from the bottom.
  EXPECT_EQ(input.pointerPosition(), (Vec2{270, 720}));
  EXPECT_FALSE(Apply(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)));
  EXPECT_FALSE(Apply(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f)));
  EXPECT_FALSE(Apply(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f)));
  EXPECT_FALSE(Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1)));  // a mouse press while the finger is down
  EXPECT_TRUE(input.GetPointer());
  EXPECT_EQ(input.pointerPosition(), (Vec2{270, 720}));

  EXPECT_TRUE(Apply(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)));
  EXPECT_EQ(input.pointerPosition(), (Vec2{270, 480}));
  EXPECT_TRUE(Apply(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)));
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_FALSE(sdl.pressed());
}

TEST_F(SdlInputTest, EscapeAndTheBackKeyPressBackOnceAndKeyRepeatsDoNot) {
  struct Case {
    SDL_Event event;
    bool back;
  };
  const Case cases[] = {{Key(SDLK_ESCAPE), true},
                        {Key(SDLK_AC_BACK), true},
                        {Key(SDLK_ESCAPE, 1), false},
                        {Key(SDLK_SPACE), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event.key.keysym.sym);
    // Clears the back key left by the previous case; without it the cases that expect none would
    // still see the earlier press.
    input.EndFrame();
    Apply(c.event);
    EXPECT_EQ(input.GetBackKeyDown(), c.back);
  }
}

TEST_F(SdlInputTest, ClosingTheWindowAsksToQuit) {
  Apply(Window(SDL_WINDOWEVENT_RESIZED));
  EXPECT_FALSE(application.quitRequested());
  Apply(Window(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(application.quitRequested());

  // A fresh application, because the first has already been asked to quit and would pass whatever
  // SDL_QUIT did.
  engine::Application other{std::filesystem::temp_directory_path()};
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  sdl.Apply(quit, input, other, geometry);
  EXPECT_TRUE(other.quitRequested());
}

TEST_F(SdlInputTest, LosingFocusReleasesAHeldPointer) {
  Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
  Apply(MouseMotion(50, 20));
  input.EndFrame();
  EXPECT_TRUE(Apply(Window(SDL_WINDOWEVENT_FOCUS_LOST)));
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_FALSE(input.GetPointer());
  // A focus event carries no position, so the release happens where the pointer was last seen, at
  // x 50 after the move.
  EXPECT_EQ(input.pointerPosition(), (Vec2{50, 940}));
  EXPECT_FALSE(Apply(MouseButton(SDL_MOUSEBUTTONUP, 50, 20)));  // the late release is not a second one
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST_F(SdlInputTest, PositionsAreMeasuredFromTheGamesBoxInALetterboxedWindow) {
  // A 540-wide box centred in a 960-wide window starts at (960 - 540) / 2 = 210, so a press at x
  // 310 is 100 into the game.
  geometry = {960, 960, 960, 960, 210, 0, 540, 960};
  Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 310, 100));
  EXPECT_EQ(input.pointerPosition(), (Vec2{100, 860}));
  EXPECT_FALSE(Apply(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f))) << "the mouse holds the pointer";
}

TEST_F(SdlInputTest, AFilterThatTakesAPressGetsItsMovesAndReleaseAndTheEngineNone) {
  std::vector<std::pair<PointerPhase, Vec2>> seen;
  bool take = true, takeBack = true;
  // Both callbacks capture by reference, so changing `take` or `takeBack` later changes their
  // answers without setting the filter again.
  sdl.SetFilter({[&](PointerPhase phase, Vec2 at) {
                   seen.emplace_back(phase, at);
                   return take;
                 },
                 [&] { return takeBack; }});
  Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
  // The answer to the press decides for the whole gesture: the move and the release still go to
  // the filter though it now says no.
  take = false;  // what it says later does not split the press
  Apply(MouseMotion(30, 60));
  Apply(MouseButton(SDL_MOUSEBUTTONUP, 40, 80));
  EXPECT_FALSE(input.GetPointerDown());
  EXPECT_FALSE(input.GetPointer());
  EXPECT_FALSE(input.GetPointerUp());
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], std::make_pair(PointerPhase::Press, Vec2{10, 940}));
  EXPECT_EQ(seen[2], std::make_pair(PointerPhase::Release, Vec2{40, 880}));
  EXPECT_FALSE(sdl.pressed());

  Apply(Key(SDLK_ESCAPE));
  EXPECT_FALSE(input.GetBackKeyDown()) << "taken by the filter";

  Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));  // not taken: the engine's
  // `take` is still false, so the filter declines this press and it reaches the engine.
  EXPECT_TRUE(input.GetPointerDown());
  takeBack = false;
  Apply(Key(SDLK_ESCAPE));
  EXPECT_TRUE(input.GetBackKeyDown());
}

}  // namespace
}  // namespace platform
