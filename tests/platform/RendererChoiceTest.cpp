// How the window's renderer is chosen: asked for, or decided by what the machine offers.
#include "platform/sdl/RendererChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform {
namespace {

TEST(RendererChoiceTest, AnAutomaticChoiceTakesTheGpuOnlyWhereThereIsOneAndItIsNotTurnedOff) {
  // One machine and the choice expected of it. The designated initialisers below name only the
  // flags that matter to a case; the others keep their defaults.
  struct Case {
    MachineGraphics machine;
    RendererChoice expected;
  } cases[] = {
      {{.gpuDevice = true}, RendererChoice::Accelerated},
      {{.gpuDevice = false}, RendererChoice::Software},  // Mesa would rasterise GL on the CPU
      {{.gpuDevice = true, .softwareGlForced = true}, RendererChoice::Software},
      {{.noGpuCheck = true}, RendererChoice::Accelerated},
  };
  for (const Case& c : cases) {
    // On failure the three flags print as digits in this order, so "110" is a GPU with software GL
    // forced.
    EXPECT_EQ(ResolveRendererChoice(RendererChoice::Automatic, c.machine), c.expected)
        << c.machine.gpuDevice << c.machine.softwareGlForced << c.machine.noGpuCheck;
    // What the player asked for is kept, whatever the machine.
    EXPECT_EQ(ResolveRendererChoice(RendererChoice::Software, c.machine), RendererChoice::Software);
    EXPECT_EQ(ResolveRendererChoice(RendererChoice::Accelerated, c.machine), RendererChoice::Accelerated);
  }
}

TEST(RendererChoiceTest, TheOptionWinsOverTheVariableAndUnknownNamesAreErrors) {
  // Each choice must survive the trip to its name and back, which keeps the two functions in step
  // when a renderer is added or renamed.
  for (RendererChoice choice : {RendererChoice::Automatic, RendererChoice::Accelerated, RendererChoice::Software})
    EXPECT_EQ(ParseRendererChoice(RendererChoiceName(choice)), choice);
  // Names are matched with their case.
  EXPECT_FALSE(ParseRendererChoice("Software"));
  EXPECT_FALSE(ParseRendererChoice(""));

  ::unsetenv("HEARTLINE_RENDERER");
  // An empty option counts as not given, so the variable is consulted next and, with that unset
  // too, the choice is automatic.
  EXPECT_EQ(AskedRendererChoice(""), RendererChoice::Automatic);
  ::setenv("HEARTLINE_RENDERER", "software", 1);
  EXPECT_EQ(AskedRendererChoice(""), RendererChoice::Software);
  // The variable still says software here, so this result can only come from the option.
  EXPECT_EQ(AskedRendererChoice("accelerated"), RendererChoice::Accelerated);
  ::setenv("HEARTLINE_RENDERER", "gpu", 1);
  EXPECT_THROW(
      {
        try {
          AskedRendererChoice("");
        } catch (const std::invalid_argument& e) {
          // The message is checked inside the handler because EXPECT_THROW looks only at the type;
          // the rethrow then lets the outer check see the exception.
          EXPECT_STREQ(e.what(), "the renderer is auto, accelerated or software, not \"gpu\" (HEARTLINE_RENDERER)");
          throw;
        }
      },
      std::invalid_argument);
  EXPECT_THROW(AskedRendererChoice("fast"), std::invalid_argument);
  ::unsetenv("HEARTLINE_RENDERER");
}

}  // namespace
}  // namespace platform
