// Which of SDL's renderers the window draws with. A GPU draws through SDL's accelerated (GL) renderer. A machine
// without one would get a GL that Mesa rasterises on the CPU (llvmpipe): starting it costs a quarter of a second
// and maps some 60 MiB of LLVM, and it draws our few textured boxes no better than SDL's own software renderer,
// which needs no GL at all. So the window asks for the GL renderer only where the machine offers a GPU.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class RendererChoice { Automatic, Accelerated, Software };

// "auto", "accelerated" or "software"; nothing for any other text.
std::optional<RendererChoice> ParseRendererChoice(std::string_view text);
const char* RendererChoiceName(RendererChoice choice);

// What decides an automatic choice, read from the machine by `ProbeGraphics`.
struct MachineGraphics {
  bool gpuDevice = false;        // a GPU device node the program may open (a DRM node, or NVIDIA's own)
  bool softwareGlForced = false;  // LIBGL_ALWAYS_SOFTWARE, or GALLIUM_DRIVER naming a CPU rasteriser
  bool noGpuCheck = false;       // a system where every display has a GPU (phones, Windows, macOS)
};
MachineGraphics ProbeGraphics();

// `asked`, or for Automatic: Accelerated where the machine offers a GPU, otherwise Software.
RendererChoice ResolveRendererChoice(RendererChoice asked, const MachineGraphics& machine);

// The choice the player asked for: `option` (the command line's), else $HEARTLINE_RENDERER, else Automatic.
// An unknown text in either is an error that names it.
RendererChoice AskedRendererChoice(const std::string& option);

}  // namespace platform
