// The window under SDL's offscreen (or dummy) video driver: a scene is drawn and its pixels read back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <utility>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "platform/sdl/FrameLoop.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TestAdPicture.h"
#include "tests/engine/EngineFixture.h"

namespace platform {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vec2;

// Checks the SDL window from scene to pixel. A typical test builds a small scene with the
// fixture's Make helpers, calls Capture, and compares single pixels or counted dark pixels with
// colours worked out by hand. Layout is written in canvas units from the lower left, while
// captured frames count rows from the top, so PixelsOf stands between the two. Other tests drive
// the picture and text caches over several captures, push events through PollEvents, or run engine
// frames to see whether a frame was drawn at all. SetUp must have built a window before a test
// body runs, and TearDown drops that window before the temporary files.
constexpr int kWidth = 540, kHeight = 960;  // half the reference: one pixel is two canvas units

// Compares red, green and blue only; alpha is ignored. The default tolerance of 0.03 is a little
// over 7 steps of 255, enough to absorb 8-bit rounding: 0.5 stored as 128 reads back as 0.502.
bool Near(Color a, Color b, float tolerance = 0.03f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The limit is a mean channel value below 0.3. Pure red or blue sums to 1 and is not dark, but an
// undrawn black window is, so tests that count dark pixels lay a white image underneath first.
bool IsDark(Color c) { return c.r + c.g + c.b < 0.9f; }

// A rectangle of window pixels, rows from the top.
struct PixelBox {
  int left, top, right, bottom;  // right and bottom excluded
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Turns the y axis over: the upper edge in units becomes the smaller row. {60, 300, 960, 1200}
// gives columns 30 to 510 and rows 960 - 750 = 210 to 960 - 150 = 810. The casts truncate, so even
// unit values keep the box exact.
PixelBox PixelsOf(Rect units) {
  return {static_cast<int>(units.x / 2), kHeight - static_cast<int>((units.y + units.height) / 2),
          static_cast<int>((units.x + units.width) / 2), kHeight - static_cast<int>(units.y / 2)};
}

// The smallest box around the dark pixels inside `area`, and how many there are.
struct DarkPixels {
  int count = 0;
  // Starts inside out, so that the first dark pixel replaces all four sides through min and max.
  // While count is 0 the bounds describe no real box, so check the count before computing a middle
  // from them.
  PixelBox bounds{1 << 30, 1 << 30, -1, -1};
};

// Scans the half-open area row by row, so an empty area yields count 0. The +1 on right and bottom
// keeps the result half-open too: a single dark pixel at (5, 7) gives the box 5, 7, 6, 8.
DarkPixels FindDark(const CapturedFrame& frame, PixelBox area) {
  DarkPixels found;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (IsDark(frame.At(x, y))) {
        ++found.count;
        found.bounds = {std::min(found.bounds.left, x), std::min(found.bounds.top, y),
                        std::max(found.bounds.right, x + 1), std::max(found.bounds.bottom, y + 1)};
      }
  return found;
}

// The window is built on the engine that the base fixture supplies, and the Make helpers add
// objects to that fixture's scene. Helpers return raw pointers for the test to adjust; the fixture
// itself owns only the window.
class SdlWindowTest : public engine::EngineFixture {
 protected:
  // Tries the drivers in turn until a window can be built, collecting the reason for each failure.
  // Only SdlError moves on to the next driver; another exception fails the test.
  void SetUp() override {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
#ifdef __SANITIZE_ADDRESS__
    // Mesa's EGL driver (behind offscreen) leaks, and LeakSanitizer cannot see into it once it is unloaded.
    const std::vector<std::string> preferred{"dummy", "offscreen"};
#else
    const std::vector<std::string> preferred{"offscreen", "dummy"};
#endif
    // A driver named in the environment is tried alone, and an empty value counts as none. The
    // name is copied into a string here because the setenv below may invalidate the pointer that
    // getenv returned.
    std::vector<std::string> drivers = chosen && *chosen ? std::vector<std::string>{chosen} : preferred;
    std::string reasons;
    for (const std::string& driver : drivers) {
      // SDL chooses its video driver from this variable when video starts, so it is set before the
      // window is built. The 1 overwrites the value of the previous try. The setting outlasts the
      // test, so later tests in the same process find it as their chosen driver.
      setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
      try {
        window_ = std::make_unique<SdlWindow>(engine(), SdlWindowOptions{kWidth, kHeight});
        return;
      } catch (const SdlError& e) {
        reasons += driver + ": " + e.what() + "; ";
      }
    }
    // Skipping in SetUp keeps the test body from running, so window() is not called on a null
    // pointer. TearDown still runs, and resetting an empty window_ does nothing.
    GTEST_SKIP() << "no SDL video driver starts here (" << reasons << ")";
  }
  // The window goes first, while the engine it refers to still exists. Removing a folder that no
  // test created is not an error, so tests without files need no special case.
  void TearDown() override {
    window_.reset();
    std::filesystem::remove_all(TempFolder());
  }

  SdlWindow& window() { return *window_; }

  GameObject* MakeCanvas(int sortingOrder = 0) {
    GameObject* canvas = scene().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return canvas;
  }

  // A UI element at a rectangle of canvas units (lower-left origin).
  GameObject* MakeElement(GameObject* parent, Rect units) {
    GameObject* element = scene().CreateObject("Element", parent);
    auto* rect = element->AddComponent<engine::RectTransform>();
    // With both anchors and the pivot at the lower-left corner, anchoredPosition is the element's
    // lower-left corner and sizeDelta its full size. PixelsOf depends on this, and on the parent
    // being the canvas itself.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = {units.x, units.y};
    rect->sizeDelta = {units.width, units.height};
    return element;
  }

  // The colour multiplies the picture set later, so tests pass white to see a picture's own
  // colours, and a strong colour to notice a plain rectangle.
  engine::Image* MakeImage(GameObject* parent, Rect units, Color color) {
    auto* image = MakeElement(parent, units)->AddComponent<engine::Image>();
    image->color = color;
    return image;
  }

  engine::Text* MakeText(GameObject* parent, Rect units, std::string text,
                         int alignment = engine::Text::kUpperLeft) {
    auto* label = MakeElement(parent, units)->AddComponent<engine::Text>();
    label->text = std::move(text);
    // 60 units are 30 window pixels, the line height that the wrapping test reckons with.
    label->fontSize = 60;
    label->alignment = alignment;
    return label;
  }

  // orthographicSize is half the height shown. The camera stands at z -10 so that sprites placed
  // at z 0 lie in front of it.
  engine::Camera* MakeCamera(float orthographicSize = 4.8f) {
    GameObject* object = scene().CreateObject("Main Camera");
    object->transform.localPosition = {0, 0, -10};
    auto* camera = object->AddComponent<engine::Camera>();
    camera->isMain = true;
    camera->orthographicSize = orthographicSize;
    return camera;
  }

  // The process id keeps test processes running side by side from deleting each other's files in
  // TearDown. Within one process the tests share the folder one after another.
  static std::filesystem::path TempFolder() {
    return std::filesystem::temp_directory_path() / ("heartline-sdl-" + std::to_string(::getpid()));
  }
  // Creates the folder but not the file. Some tests use the returned path precisely because
  // nothing exists there yet.
  static std::filesystem::path TempFile(const std::string& name) {
    std::filesystem::create_directories(TempFolder());
    return TempFolder() / name;
  }

  // A PNG, left half red, right half blue.
  engine::Sprite RedBluePicture(int width, int height, float pixelsPerUnit) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // The right part takes width - width / 2, so an odd width leaves no column unpainted: 5 splits
    // into 2 and 3.
    SDL_Rect left{0, 0, width / 2, height}, right{width / 2, 0, width - width / 2, height};
    SDL_FillRect(surface, &left, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    SDL_FillRect(surface, &right, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
    // The name is fixed, so a second call overwrites the first file. That is harmless while
    // callers ask for the same size, as they do here with 64 x 32; pictures of different sizes in
    // one test would need different names.
    std::filesystem::path file = TempFile("redblue.png");
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns a sprite.
    EXPECT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    auto sprite = std::make_shared<engine::SpriteAsset>();
    sprite->path = "Test/RedBlue";
    sprite->file = file.string();
    sprite->width = width;
    sprite->height = height;
    // Sets the size in the world: 64 pixels at 32 per unit make a sprite 2 units wide. Images in a
    // canvas are stretched to their rect instead.
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
  }

  // A 64 x 32 PNG, transparent but for a red block in columns 8..23 and rows 8..23: kept without its margins.
  engine::Sprite RedBlockPicture(float pixelsPerUnit) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    // The margin is green with alpha 0. SDL_FillRect stores the value without blending, so green
    // would show up in a capture if the margin's colour were drawn or mixed into the block's edge.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 255, 0, 0));
    // The block sits off centre horizontally, its middle at column 16 of 64. A flip about the
    // picture's centre therefore moves it, while a flip about its own centre would not.
    SDL_Rect block{8, 8, 16, 16};
    SDL_FillRect(surface, &block, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    std::filesystem::path file = TempFile("redblock.png");
    EXPECT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    auto sprite = std::make_shared<engine::SpriteAsset>();
    sprite->path = "Test/RedBlock";
    sprite->file = file.string();
    sprite->width = 64;
    sprite->height = 32;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
  }

  // A PNG of four colours: red upper left, green upper right, blue lower left, white lower right.
  engine::Sprite QuadrantPicture() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    // The order matches the colours array below; the two are read with the same index.
    const SDL_Rect quarters[] = {{0, 0, 20, 20}, {20, 0, 20, 20}, {0, 20, 20, 20}, {20, 20, 20, 20}};
    const Uint8 colours[][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int i = 0; i < 4; ++i)
      SDL_FillRect(surface, &quarters[i],
                   SDL_MapRGBA(surface->format, colours[i][0], colours[i][1], colours[i][2], 255));
    std::filesystem::path file = TempFile("quadrants.png");
    EXPECT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    auto sprite = std::make_shared<engine::SpriteAsset>();
    sprite->path = "Test/Quadrants";
    sprite->file = file.string();
    return sprite;
  }

  // The position is local, so under a parent it is scaled and moved by that parent. Without one,
  // the object stands at the root of the scene.
  engine::SpriteRenderer* MakeSprite(engine::Sprite picture, engine::Vec3 position,
                                     GameObject* parent = nullptr) {
    GameObject* object = scene().CreateObject("Sprite", parent);
    object->transform.localPosition = position;
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = std::move(picture);
    return sprite;
  }

  // A mismatch is reported from this line rather than the caller's, so the coordinates and the
  // reason in the message are what identify the check. The test goes on afterwards and can report
  // further pixels.
  void ExpectPixel(const CapturedFrame& frame, int x, int y, Color expected, const char* why = "") {
    Color actual = frame.At(x, y);
    EXPECT_TRUE(Near(actual, expected)) << "pixel (" << x << ", " << y << ") is " << Describe(actual)
                                        << ", not " << Describe(expected) << " " << why;
  }

  const Color kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

 private:
  // Stays null when SetUp finds no working driver.
  std::unique_ptr<SdlWindow> window_;
};

// Probes the middle and two opposite corners of the rect, then a point just beyond each of the
// four sides, so a shift or a wrong size of a few pixels is caught.
TEST_F(SdlWindowTest, AnImageFillsItsRectWithItsColourAndNothingElse) {
  GameObject* canvas = MakeCanvas();
  const Rect units{100, 200, 400, 300};
  MakeImage(canvas, units, {0.2f, 0.6f, 0.9f, 1});
  CapturedFrame frame = window().Capture();
  ASSERT_EQ(frame.width, kWidth);
  ASSERT_EQ(frame.height, kHeight);
  EXPECT_EQ(engine().screen.width, kWidth) << "the engine's screen follows the window";

  PixelBox box = PixelsOf(units);  // columns 50..250, rows 710..860
  ExpectPixel(frame, (box.left + box.right) / 2, (box.top + box.bottom) / 2, {0.2f, 0.6f, 0.9f, 1});
  ExpectPixel(frame, box.left + 1, box.top + 1, {0.2f, 0.6f, 0.9f, 1});
  ExpectPixel(frame, box.right - 2, box.bottom - 2, {0.2f, 0.6f, 0.9f, 1});
  ExpectPixel(frame, box.left - 3, box.top + 10, kBlack);
  ExpectPixel(frame, box.right + 3, box.top + 10, kBlack);
  ExpectPixel(frame, box.left + 10, box.top - 3, kBlack);
  ExpectPixel(frame, box.left + 10, box.bottom + 3, kBlack);
  // Row 960 - 860 + 10 = 110 is where the image would appear if the y axis were not turned over.
  // The rect lies low in the window, so its mirror image does not overlap it.
  ExpectPixel(frame, box.left + 10, kHeight - box.bottom + 10, kBlack, "drawn upside down");
}

TEST_F(SdlWindowTest, ATextDrawsDarkPixelsInsideItsRectOnly) {
  GameObject* canvas = MakeCanvas();
  // The white backdrop covers the whole window; without it the black background would count as
  // dark.
  MakeImage(canvas, {0, 0, 1080, 1920}, kWhite);
  const Rect units{150, 1050, 780, 300};
  MakeText(canvas, units, "Heartline");
  CapturedFrame frame = window().Capture();

  DarkPixels inside = FindDark(frame, PixelsOf(units));
  DarkPixels everywhere = FindDark(frame, {0, 0, kWidth, kHeight});
  // Guards the next check, which would also hold if no text were drawn at all. The rect's pixels
  // are part of the whole window, so equal counts mean that none lie outside.
  EXPECT_GT(inside.count, 100);
  EXPECT_EQ(everywhere.count, inside.count) << "dark pixels outside the text's rect";
}

// Places one short text in a large rect with five alignments and finds which cell of a 3 x 3 grid
// holds the middle of its dark pixels.
TEST_F(SdlWindowTest, TextsAlignInTheirRect) {
  GameObject* canvas = MakeCanvas();
  MakeImage(canvas, {0, 0, 1080, 1920}, kWhite);
  const Rect units{60, 300, 960, 1200};
  engine::Text* label = MakeText(canvas, units, "Hi");
  const PixelBox box = PixelsOf(units);
  // The box spans columns 30 to 510 and rows 210 to 810, so a cell is 160 x 200 pixels, much
  // larger than the text.
  const int third = (box.right - box.left) / 3, thirdDown = (box.bottom - box.top) / 3;
  for (int alignment : {engine::Text::kUpperLeft, engine::Text::kMiddleCenter, engine::Text::kLowerRight,
                        engine::Text::kUpperRight, engine::Text::kLowerLeft}) {
    SCOPED_TRACE("alignment " + std::to_string(alignment));
    label->alignment = alignment;
    DarkPixels dark = FindDark(window().Capture(), box);
    ASSERT_GT(dark.count, 0);
    int column = ((dark.bounds.left + dark.bounds.right) / 2 - box.left) / third;
    int row = ((dark.bounds.top + dark.bounds.bottom) / 2 - box.top) / thirdDown;
    // Alignment codes count cells row by row from the upper left, so the remainder is the column
    // and the quotient the row. A centred text has its middle near (270, 510): (270 - 30) / 160 =
    // 1 and (510 - 210) / 200 = 1, which is code 4.
    EXPECT_EQ(column, alignment % 3);
    EXPECT_EQ(row, alignment / 3);
  }
}

TEST_F(SdlWindowTest, LongTextsWrapToTheRectWidthAndNegativeSpacingStacksLinesUpwards) {
  GameObject* canvas = MakeCanvas();
  MakeImage(canvas, {0, 0, 1080, 1920}, kWhite);
  const Rect units{100, 400, 600, 1200};
  engine::Text* label = MakeText(canvas, units, "the tide came in over the old harbour wall at dusk");
  // Searches the whole window rather than the rect, so that a line running past the rect's edge
  // widens the bounds and fails the checks.
  DarkPixels wrapped = FindDark(window().Capture(), {0, 0, kWidth, kHeight});
  PixelBox box = PixelsOf(units);
  EXPECT_GE(wrapped.bounds.left, box.left);
  EXPECT_LE(wrapped.bounds.right, box.right);
  EXPECT_GT(wrapped.bounds.bottom - wrapped.bounds.top, 3 * 30) << "at least four lines of 30-pixel text";

  // A short first line over a long second one; negative spacing puts the first line at the bottom.
  label->text = "W\nWWWWWW";
  for (float spacing : {1.0f, -1.0f}) {
    SCOPED_TRACE("spacing " + std::to_string(spacing));
    label->lineSpacing = spacing;
    CapturedFrame frame = window().Capture();
    DarkPixels block = FindDark(frame, box);
    ASSERT_GT(block.count, 0);
    // Cuts the block at half its height so that each part holds mainly one of the two lines. Their
    // widths then tell which line is on top.
    int middle = (block.bounds.top + block.bounds.bottom) / 2;
    DarkPixels upper = FindDark(frame, {box.left, block.bounds.top, box.right, middle});
    DarkPixels lower = FindDark(frame, {box.left, middle, box.right, block.bounds.bottom});
    int upperWidth = upper.bounds.right - upper.bounds.left,
        lowerWidth = lower.bounds.right - lower.bounds.left;
    // One W against six: even three times the narrow line must stay below the wide one, which
    // leaves room for letter spacing and smoothed edges. The comparison turns round with the sign
    // of the spacing.
    if (spacing > 0)
      EXPECT_LT(upperWidth * 3, lowerWidth);
    else
      EXPECT_LT(lowerWidth * 3, upperWidth);
  }
}

TEST_F(SdlWindowTest, RenderedTextsAreKeptWhileShownAndReleasedAfter) {
  GameObject* canvas = MakeCanvas();
  engine::Text* label = MakeText(canvas, {100, 100, 800, 400}, "Welcome");
  TextRenderer& texts = window().sceneRenderer().texts();
  // Three captures of an unchanged text must share one cached rendering.
  for (int i = 0; i < 3; ++i) window().Capture();
  EXPECT_EQ(texts.cachedTexts(), 1u);
  std::string typed;
  for (char letter : std::string("typed letter by letter")) {
    // Each step shows a new string for one frame, 22 in all. The limit of 2 below allows the text
    // of the frame before to linger beside the current one, but no longer history.
    label->text = typed += letter;
    window().Capture();
  }
  EXPECT_LE(texts.cachedTexts(), 2u);
  // Two captures follow because the last text may survive the first frame that no longer draws it;
  // after the second nothing may be left.
  label->gameObject().SetActive(false);
  window().Capture();
  window().Capture();
  EXPECT_EQ(texts.cachedTexts(), 0u);
}

TEST_F(SdlWindowTest, FilledImagesShowTheirShareOnly) {
  GameObject* canvas = MakeCanvas();
  const Rect units{200, 600, 400, 400};
  engine::Image* image = MakeImage(canvas, units, kRed);
  const PixelBox box = PixelsOf(units);
  // Quarter centres: upper left (at 315 degrees clockwise from the top), upper right, lower left, lower
  // right.
  auto sample = [&](const CapturedFrame& frame, float u, float v) {
    // u runs to the right and v upwards, as in canvas units, hence the subtraction from the bottom
    // in the next step. The box is columns 100 to 300 and rows 460 to 660, so (0.25, 0.75) samples
    // pixel (150, 510).
    int x = box.left + static_cast<int>(u * static_cast<float>(box.right - box.left));
    int y = box.bottom - static_cast<int>(v * static_cast<float>(box.bottom - box.top));
    return Near(frame.At(x, y), kRed);
  };
  struct Case {
    int method;
    float amount;
    bool upperLeft, upperRight, lowerLeft, lowerRight;
  };
  using engine::Image;
  // Radial fills sweep clockwise from the top, and the quarter centres lie at 45, 135, 225 and 315
  // degrees. 0.8 reaches 288 degrees and misses the upper left; 0.9 reaches 324 and includes it.
  // Horizontal fills start at the left and vertical ones at the bottom, while a simple image
  // ignores the amount.
  const Case cases[] = {
      {Image::kRadial, 0.25f, false, true, false, false},
      {Image::kRadial, 0.5f, false, true, false, true},
      {Image::kRadial, 0.8f, false, true, true, true},
      {Image::kRadial, 0.9f, true, true, true, true},
      {Image::kHorizontal, 0.5f, true, false, true, false},
      {Image::kVertical, 0.5f, false, false, true, true},
      {Image::kSimple, 0.1f, true, true, true, true},
      {Image::kRadial, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("method " + std::to_string(c.method) + ", amount " + std::to_string(c.amount));
    image->fillMethod = c.method;
    image->fillAmount = c.amount;
    CapturedFrame frame = window().Capture();
    EXPECT_EQ(sample(frame, 0.25f, 0.75f), c.upperLeft);
    EXPECT_EQ(sample(frame, 0.75f, 0.75f), c.upperRight);
    EXPECT_EQ(sample(frame, 0.25f, 0.25f), c.lowerLeft);
    EXPECT_EQ(sample(frame, 0.75f, 0.25f), c.lowerRight);
  }
}

// A partial fill must cut the picture, not squeeze it into the filled part. Every quarter has its
// own colour, so a shown quarter with the wrong texture coordinates is noticed, as a plain red
// image could not reveal.
TEST_F(SdlWindowTest, FilledPicturesKeepEveryPixelInItsPlace) {
  GameObject* canvas = MakeCanvas();
  const Rect units{200, 600, 400, 400};
  engine::Image* image = MakeImage(canvas, units, kWhite);
  image->sprite = QuadrantPicture();
  const PixelBox box = PixelsOf(units);
  auto at = [&](const CapturedFrame& frame, float u, float v) {
    return frame.At(box.left + static_cast<int>(u * static_cast<float>(box.right - box.left)),
                    box.bottom - static_cast<int>(v * static_cast<float>(box.bottom - box.top)));
  };
  const Color kGreen{0, 1, 0, 1};
  struct Case {
    int method;
    float amount;
    Color upperLeft, upperRight, lowerLeft, lowerRight;
  };
  using engine::Image;
  // Colours stand where the fill covers a quarter and black where it does not. At 0.6 the sweep
  // ends at 216 degrees, past the lower right at 135 but short of the lower left at 225.
  const Case cases[] = {
      {Image::kRadial, 0.25f, kBlack, kGreen, kBlack, kBlack},
      {Image::kRadial, 0.6f, kBlack, kGreen, kBlack, kWhite},
      {Image::kHorizontal, 0.5f, kRed, kBlack, kBlue, kBlack},
      {Image::kVertical, 0.5f, kBlack, kBlack, kBlue, kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("method " + std::to_string(c.method) + ", amount " + std::to_string(c.amount));
    image->fillMethod = c.method;
    image->fillAmount = c.amount;
    CapturedFrame frame = window().Capture();
    EXPECT_TRUE(Near(at(frame, 0.25f, 0.75f), c.upperLeft)) << Describe(at(frame, 0.25f, 0.75f));
    EXPECT_TRUE(Near(at(frame, 0.75f, 0.75f), c.upperRight)) << Describe(at(frame, 0.75f, 0.75f));
    EXPECT_TRUE(Near(at(frame, 0.25f, 0.25f), c.lowerLeft)) << Describe(at(frame, 0.25f, 0.25f));
    EXPECT_TRUE(Near(at(frame, 0.75f, 0.25f), c.lowerRight)) << Describe(at(frame, 0.75f, 0.25f));
  }
}

TEST_F(SdlWindowTest, PicturesAreStretchedToTheImageRectAndLoadFromSvg) {
  std::filesystem::path svg = TempFile("green.svg");
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the window reads it.
  std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                     << R"(<rect width="40" height="40" fill="#00ff00"/></svg>)";
  auto picture = std::make_shared<engine::SpriteAsset>();
  picture->path = "Test/Green";
  picture->file = svg.string();
  GameObject* canvas = MakeCanvas();
  const Rect units{100, 100, 400, 200};
  MakeImage(canvas, units, kWhite)->sprite = picture;
  MakeImage(canvas, {600, 100, 400, 200}, kWhite)->sprite = RedBluePicture(64, 32, 100);
  CapturedFrame frame = window().Capture();
  PixelBox box = PixelsOf(units);
  ExpectPixel(frame, box.left + 3, box.top + 3, {0, 1, 0, 1});
  ExpectPixel(frame, box.right - 3, box.bottom - 3, {0, 1, 0, 1});
  // Column 255 lies in the gap between the two images, which end at 250 and begin at 300.
  ExpectPixel(frame, box.right + 5, box.top + 3, kBlack);
  PixelBox redBlue = PixelsOf({600, 100, 400, 200});
  ExpectPixel(frame, redBlue.left + 10, redBlue.top + 10, kRed);
  ExpectPixel(frame, redBlue.right - 10, redBlue.top + 10, kBlue);

  // Keeping the picture's shape: a 2:1 picture in a square leaves bands above and below.
  engine::Image* kept = MakeImage(canvas, {100, 1000, 400, 400}, kWhite);
  kept->sprite = RedBluePicture(64, 32, 100);
  kept->preserveAspect = true;
  frame = window().Capture();
  PixelBox square = PixelsOf({100, 1000, 400, 400});  // 200 pixels; the picture is 200 x 100 in its middle
  int middle = (square.top + square.bottom) / 2;
  ExpectPixel(frame, square.left + 10, middle, kRed);
  ExpectPixel(frame, square.right - 10, middle, kBlue);
  // The square covers rows 260 to 460 and the picture rows 310 to 410, so rows 280 here and 440
  // below fall in the bands.
  ExpectPixel(frame, square.left + 10, square.top + 20, kBlack);
  ExpectPixel(frame, square.left + 10, square.bottom - 20, kBlack);
}

TEST_F(SdlWindowTest, APictureThatCannotBeReadDrawsNothingAndIsReportedOnce) {
  auto missing = std::make_shared<engine::SpriteAsset>();
  missing->path = "Test/Missing";
  missing->file = TempFile("missing.png").string();
  GameObject* canvas = MakeCanvas();
  const Rect units{100, 100, 400, 200};
  // The red tint would show if the image fell back to a plain rectangle. The same asset also goes
  // to a world sprite, so two components over two captures try it, and the log may still name it
  // only once.
  MakeImage(canvas, units, kRed)->sprite = missing;
  MakeSprite(missing, {0, 0, 0});
  MakeCamera();
  window().Capture();
  CapturedFrame frame = window().Capture();
  PixelBox box = PixelsOf(units);
  ExpectPixel(frame, (box.left + box.right) / 2, (box.top + box.bottom) / 2, kBlack);
  int reports = 0;
  for (const std::string& line : engine().log.Lines())
    if (line.find("Test/Missing") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);
}

TEST_F(SdlWindowTest, APictureNotDrawnForAWhileIsReleasedAndReadAgainWhenShown) {
  GameObject* canvas = MakeCanvas();
  const Rect units{100, 100, 400, 200};
  engine::Image* image = MakeImage(canvas, units, kWhite);
  image->sprite = RedBluePicture(64, 32, 100);
  PictureCache& pictures = window().sceneRenderer().pictures();
  window().Capture();
  EXPECT_EQ(pictures.size(), 1u);
  image->gameObject().SetActive(false);
  // Runs one time fewer than kFramesKept, to the last frame at which the hidden picture must still
  // be held. The single capture after the check crosses the limit.
  for (uint64_t frame = 1; frame < PictureCache::kFramesKept; ++frame) window().Capture();
  EXPECT_EQ(pictures.size(), 1u) << "released before its time";
  window().Capture();
  EXPECT_EQ(pictures.size(), 0u);
  image->gameObject().SetActive(true);
  CapturedFrame frame = window().Capture();
  EXPECT_EQ(pictures.size(), 1u);
  PixelBox box = PixelsOf(units);
  ExpectPixel(frame, box.left + 10, box.top + 10, kRed);
  ExpectPixel(frame, box.right - 10, box.top + 10, kBlue);
}

// One picture is drawn first small and then large. The cache should hold a single texture of it,
// no larger than needed and never above the picture's own size.
TEST_F(SdlWindowTest, APictureIsKeptAtTheSizeItIsDrawnAndReadAgainWhenDrawnLarger) {
  GameObject* canvas = MakeCanvas();
  engine::Sprite picture = RedBluePicture(64, 32, 100);
  engine::Image* small = MakeImage(canvas, {100, 100, 64, 32}, kWhite);  // 32 x 16 pixels
  small->sprite = picture;
  PictureCache& pictures = window().sceneRenderer().pictures();
  auto textureWidth = [&] {
    // The callback asks for a size of 0 x 0, so that looking up the picture does not itself call
    // for a larger texture and disturb what is measured.
    PictureCache::Picture kept = pictures.Get(*picture, [](int, int) { return std::pair{0.0f, 0.0f}; });
    int width = 0;
    EXPECT_EQ(kept.width, 64) << "the picture's own size, whatever its texture's";
    if (kept.texture) SDL_QueryTexture(kept.texture, nullptr, nullptr, &width, nullptr);
    return width;
  };
  CapturedFrame frame = window().Capture();
  EXPECT_EQ(textureWidth(), 32);
  PixelBox box = PixelsOf({100, 100, 64, 32});
  ExpectPixel(frame, box.left + 4, box.top + 8, kRed);
  ExpectPixel(frame, box.right - 4, box.top + 8, kBlue);

  const Rect large{100, 400, 256, 128};  // 128 x 64 pixels: larger than the picture itself
  engine::Image* big = MakeImage(canvas, large, kWhite);
  big->sprite = picture;
  frame = window().Capture();
  // The big image wants 128 pixels, but the file has only 64 columns, so the texture stops there.
  // One entry remains in the cache: the larger texture serves both images.
  EXPECT_EQ(textureWidth(), 64);
  EXPECT_EQ(pictures.size(), 1u);
  box = PixelsOf(large);
  ExpectPixel(frame, box.left + 10, box.top + 10, kRed);
  ExpectPixel(frame, box.right - 10, box.top + 10, kBlue);
}

TEST_F(SdlWindowTest, APictureKeptWithoutItsMarginsDrawsWhereTheWholeWouldAndFlipsAboutItsCentre) {
  GameObject* canvas = MakeCanvas();
  const Rect units{100, 100, 256, 128};  // 128 x 64 pixels: the block at columns 16..47, rows 16..47
  MakeImage(canvas, units, kWhite)->sprite = RedBlockPicture(100);
  engine::Camera* camera = MakeCamera(4.8f);
  // 64 pixels at 32 per unit are 2 units, or 200 window pixels, so one picture pixel covers 3.125.
  // The sprite starts at column 270, which puts the block's left edge at 270 + 8 * 3.125 = 295.
  engine::SpriteRenderer* sprite = MakeSprite(RedBlockPicture(32), {1, -2, 0});  // 200 x 100 pixels about 370, 680
  CapturedFrame frame = window().Capture();
  int textureWidth = 0;
  PictureCache::Picture kept =
      window().sceneRenderer().pictures().Get(*sprite->sprite, [](int, int) { return std::pair{0.0f, 0.0f}; });
  SDL_QueryTexture(kept.texture, nullptr, nullptr, &textureWidth, nullptr);
  // kept.textureWidth counts the margins, while SDL reports the texture as stored. The block takes
  // a quarter of the width, so half leaves room for some edge around it.
  EXPECT_LT(textureWidth, kept.textureWidth / 2) << "the margins are left out";
  PixelBox box = PixelsOf(units);
  ExpectPixel(frame, box.left + 30, box.top + 30, kRed);
  ExpectPixel(frame, box.left + 18, box.top + 45, kRed);
  // Four pixels left of the block, inside the image's rect but in its margin. If the trimmed
  // texture were stretched over the whole rect, this pixel would be red.
  ExpectPixel(frame, box.left + 12, box.top + 30, kBlack);
  ExpectPixel(frame, box.left + 52, box.top + 30, kBlack);
  ExpectPixel(frame, box.left + 30, box.bottom - 10, kBlack);
  // The block spans columns 295..345 and rows 655..705; flipped, 395..445.
  ExpectPixel(frame, 300, 660, kRed);
  ExpectPixel(frame, 340, 700, kRed);
  ExpectPixel(frame, 290, 680, camera->backgroundColor);
  ExpectPixel(frame, 420, 680, camera->backgroundColor);
  // Mirroring about the sprite's centre column 370 sends 295 to 445 and 345 to 395. Column 320,
  // inside the block before, must now show the background.
  sprite->flipX = true;
  frame = window().Capture();
  ExpectPixel(frame, 400, 660, kRed);
  ExpectPixel(frame, 440, 700, kRed);
  ExpectPixel(frame, 320, 680, camera->backgroundColor);
}

TEST_F(SdlWindowTest, SpritesAreSeenThroughTheMainCamera) {
  engine::Camera* camera = MakeCamera(4.8f);  // 960 pixels show 9.6 units: 100 pixels a unit
  // A colour other than black tells the camera's background apart from a window where nothing was
  // drawn.
  camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
  engine::Sprite picture = RedBluePicture(64, 32, 32);  // 2 x 1 units: 200 x 100 pixels
  engine::SpriteRenderer* sprite = MakeSprite(picture, {1, -2, 0});
  // Centre at column 270 + 100, row 480 + 200.
  CapturedFrame frame = window().Capture();
  ExpectPixel(frame, 5, 5, camera->backgroundColor);
  ExpectPixel(frame, 370 - 50, 680, kRed);
  ExpectPixel(frame, 370 + 50, 680, kBlue);
  ExpectPixel(frame, 370 - 95, 680 - 45, kRed);
  ExpectPixel(frame, 370 - 105, 680, camera->backgroundColor);
  ExpectPixel(frame, 370, 680 - 55, camera->backgroundColor);

  sprite->flipX = true;
  // The tint multiplies each channel, so full red and blue come out at 0.5. Together with the
  // flip, the left half must be dark blue.
  sprite->color = {0.5f, 0.5f, 0.5f, 1};
  frame = window().Capture();
  ExpectPixel(frame, 370 - 50, 680, {0, 0, 0.5f, 1});
  ExpectPixel(frame, 370 + 50, 680, {0.5f, 0, 0, 1});

  // A half-scale parent halves the sprite; a negative scale mirrors it back.
  sprite->flipX = false;
  sprite->color = kWhite;
  GameObject* parent = scene().CreateObject("Half");
  // The scale also applies to the child's position: (1, -2) becomes (-0.5, -1). This counts on
  // SetParent keeping the local position rather than the place in the world.
  parent->transform.localScale = {-0.5f, 0.5f, 1};
  sprite->gameObject().SetParent(parent);
  frame = window().Capture();  // now at (-0.5, -1): column 220, row 580, 100 x 50 pixels
  ExpectPixel(frame, 220 - 25, 580, kBlue);
  ExpectPixel(frame, 220 + 25, 580, kRed);
  ExpectPixel(frame, 220 - 60, 580, camera->backgroundColor);
}

TEST_F(SdlWindowTest, SpritesDrawBySortingOrderThenTreeOrderAndCanvasesOverTheWorld) {
  MakeCamera(4.8f);
  engine::Sprite picture = RedBluePicture(64, 32, 32);
  // Created first, so tree order alone would put it behind the next sprite; only its sorting order
  // brings it to the front.
  engine::SpriteRenderer* front = MakeSprite(picture, {0, 0, 0});
  front->sortingOrder = 2;
  front->color = {0, 1, 0, 1};  // red half turns black, blue half stays blue
  MakeSprite(picture, {0, 0, 0});
  CapturedFrame frame = window().Capture();
  ExpectPixel(frame, 270 - 50, 480, kBlack, "the later sprite with a lower order is behind");

  front->sortingOrder = 0;
  frame = window().Capture();
  ExpectPixel(frame, 270 - 50, 480, kRed, "equal orders draw in tree order");

  // The canvas with the higher order is created first, so drawing in tree order would leave the
  // wrong one on top.
  GameObject* over = MakeCanvas(5);
  GameObject* under = MakeCanvas(1);
  MakeImage(over, {0, 900, 1080, 120}, {1, 1, 0, 1});
  // Both strips cover rows 450 to 510 and so cross the sprites at row 480, which also shows that
  // canvases cover the world.
  MakeImage(under, {0, 900, 1080, 120}, {0, 1, 1, 1});
  frame = window().Capture();
  ExpectPixel(frame, 270 - 50, 480, {1, 1, 0, 1}, "the higher sorting order draws last");
  over->GetComponent<engine::Canvas>()->SetEnabled(false);
  frame = window().Capture();
  ExpectPixel(frame, 270 - 50, 480, {0, 1, 1, 1}, "a disabled canvas draws nothing");
}

TEST_F(SdlWindowTest, ScreenshotsArePngFilesOfTheWindow) {
  GameObject* canvas = MakeCanvas();
  MakeImage(canvas, {0, 0, 540, 1920}, kRed);
  std::filesystem::path file = TempFile("shot.png");
  std::string error;
  ASSERT_TRUE(window().SaveScreenshot(file, &error)) << error;
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // RGBA32 fixes the byte order in memory as red, green, blue, alpha on any machine, whatever
  // format the PNG was loaded in. The lambda below reads the bytes in that order.
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->w, kWidth);
  EXPECT_EQ(pixels->h, kHeight);
  auto at = [&](int x, int y) {
    // Rows are stepped by pitch, since SDL may pad them beyond four bytes a pixel.
    const uint8_t* p = static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch + x * 4;
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  };
  EXPECT_TRUE(Near(at(10, 10), kRed));
  EXPECT_TRUE(Near(at(kWidth - 10, 10), kBlack));
  SDL_FreeSurface(pixels);

  // TempFile creates only the folder above, so the last one in this path does not exist and the
  // save must fail with the file's name in the message.
  EXPECT_FALSE(window().SaveScreenshot(TempFile("no-such-folder") / "shot.png", &error));
  EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
}

TEST_F(SdlWindowTest, EventsReachTheEngineAndTheLoopRunsUntilQuit) {
  window().PollEvents();  // what a real display sends first (the pointer entering, a motion)
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 100;
  press.button.y = 900;
  SDL_PushEvent(&press);
  window().PollEvents();
  EXPECT_TRUE(engine().input.GetPointerDown());
  // The engine measures the pointer in window pixels from the lower left: row 900 from the top
  // becomes 960 - 900 = 60.
  EXPECT_EQ(engine().input.pressPosition(), (Vec2{100, 60}));

  int frames = RunWindowed(engine(), window(), 0.05);
  EXPECT_GE(frames, 1);
  EXPECT_GT(engine().time.time, 0);
  EXPECT_FALSE(engine().application().quitRequested());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // The limit is only a backstop; the queued quit event should end the loop well before it. The
  // last call then finds the request already set and returns at once.
  RunWindowed(engine(), window(), 30);
  EXPECT_TRUE(engine().application().quitRequested());
  EXPECT_EQ(RunWindowed(engine(), window()), 0) << "a quit application runs no more frames";
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Steps through engine frames instead of captures and asks after each whether the window drew.
// Every change is tried alone, with unchanged frames between some of them to show that drawing
// stops again.
TEST_F(SdlWindowTest, AFrameIsDrawnOnlyWhenItsPictureWouldChangeOrTheWindowWasExposed) {
  GameObject* canvas = MakeCanvas();
  engine::Text* label = MakeText(canvas, {100, 100, 800, 200}, "Still");
  engine().RunFrame(1.0f / 60);
  EXPECT_TRUE(window().drewLastFrame()) << "the first frame";
  engine().RunFrame(1.0f / 60);
  EXPECT_FALSE(window().drewLastFrame()) << "nothing changed";

  label->text = "Still?";
  engine().RunFrame(1.0f / 60);
  EXPECT_TRUE(window().drewLastFrame()) << "a letter more";
  label->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {100, 110};
  engine().RunFrame(1.0f / 60);
  EXPECT_TRUE(window().drewLastFrame()) << "moved";
  engine().RunFrame(1.0f / 60);
  EXPECT_FALSE(window().drewLastFrame());

  HostOverlayView view;
  // The lambda holds the view by reference, so setting the banner afterwards is enough for the
  // next frame to see it.
  window().SetOverlay([&view] { return view; });
  view.banner = true;
  engine().RunFrame(1.0f / 60);
  EXPECT_TRUE(window().drewLastFrame()) << "the host's banner came";

  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  // The event has to carry this window's id, as SDL's own would. Nothing else changes before the
  // next frame, so only the exposure can make it draw.
  exposed.window.windowID = SDL_GetWindowID(window().handle());
  SDL_PushEvent(&exposed);
  window().PollEvents();
  engine().RunFrame(1.0f / 60);
  EXPECT_TRUE(window().drewLastFrame()) << "exposed";
  // The view is a local that ends with this test, while the window lives until TearDown. Dropping
  // the overlay here keeps the window from calling a lambda with a dangling reference.
  window().SetOverlay(nullptr);
}

TEST_F(SdlWindowTest, AWiderWindowKeepsTheGameShapeBetweenBarsAndMeasuresThePointerFromIt) {
  SDL_SetWindowSize(window().handle(), 960, 960);
  // The new size reaches the window through its events, so they are polled before the width is
  // checked.
  window().PollEvents();
  if (window().pixelWidth() != 960) GTEST_SKIP() << "this video driver does not resize its windows";
  EXPECT_EQ(engine().screen.width, 540);
  EXPECT_EQ(engine().screen.height, 960);
  MakeImage(MakeCanvas(), {0, 0, 1080, 1920}, kWhite);
  CapturedFrame frame = window().Capture();
  ASSERT_EQ(frame.width, 960);
  // The game keeps 540 of the 960 columns, leaving bars of (960 - 540) / 2 = 210 on each side. It
  // spans columns 210 to 750, so 100 and 860 are in the bars.
  ExpectPixel(frame, 100, 480, kBlack, "the bar on the left");
  ExpectPixel(frame, 480, 480, kWhite, "the game");
  ExpectPixel(frame, 860, 480, kBlack, "the bar on the right");

  // Column 310 is 310 - 210 = 100 inside the game, and row 100 from the top is 860 from the
  // bottom.
  window().PushMouse(PointerPhase::Press, 310, 100);
  window().PollEvents();
  EXPECT_TRUE(engine().input.GetPointerDown());
  EXPECT_EQ(engine().input.pointerPosition(), (Vec2{100, 860}));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Uses the fixture for its temporary folder only; the window takes no part in writing the picture.
TEST_F(SdlWindowTest, TheNativeTestAdIsAWidePngWithTheLogoAndAFolderThatIsMissingIsAnError) {
  const std::filesystem::path file = TempFile("mainImageNativeAd.png");
  std::string error;
  ASSERT_TRUE(WriteTestAdPicture(file, std::filesystem::path(HEARTLINE_SOURCE_DIR) / "assets/UI/Logo.svg", &error))
      << error;
  SDL_Surface* picture = IMG_Load(file.string().c_str());
  // Fatal on purpose: the size checks below would otherwise read through a null surface.
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  EXPECT_EQ(picture->w, 600);
  EXPECT_EQ(picture->h, 314);
  SDL_FreeSurface(picture);

  EXPECT_FALSE(WriteTestAdPicture(TempFolder() / "no-such-folder" / "ad.png", "", &error));
  EXPECT_NE(error.find("ad.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
