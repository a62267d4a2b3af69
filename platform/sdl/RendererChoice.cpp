/*
 * Turns a text from the command line or the environment into a renderer choice and settles an
 * automatic one by the machine's graphics. ProbeGraphics gathers the facts, and
 * ResolveRendererChoice decides from its arguments alone.
 */
#include "platform/sdl/RendererChoice.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

std::optional<RendererChoice> ParseRendererChoice(std::string_view text) {
  if (text == "auto") return RendererChoice::Automatic;
  if (text == "accelerated") return RendererChoice::Accelerated;
  if (text == "software") return RendererChoice::Software;
  return std::nullopt;
}

const char* RendererChoiceName(RendererChoice choice) {
  switch (choice) {
    case RendererChoice::Accelerated: return "accelerated";
    case RendererChoice::Software: return "software";
    case RendererChoice::Automatic: break;
  }
  return "auto";
}

namespace {

// Unset, empty, "0" and "false" count as off; any other text, even "no", counts as on.
[[maybe_unused]] bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value && std::string_view(value) != "0" && std::string_view(value) != "false";
}

#if defined(__linux__) && !defined(__ANDROID__)
// Mesa uses a GPU only through a device node it can open; without one its GL is llvmpipe or softpipe.
bool CanOpenGpuDevice() {
  std::error_code ec;
  // With the error code, a missing folder gives an empty loop instead of an exception, and the
  // check below still runs.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) != 0 && name.rfind("card", 0) != 0) continue;
    // Opening for reading and writing tests the permission as well as the node's presence.
    const int fd = ::open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
      return true;
    }
  }
  const int fd = ::open("/dev/nvidiactl", O_RDWR | O_CLOEXEC);  // NVIDIA's driver without its DRM module
  if (fd < 0) return false;
  ::close(fd);
  return true;
}
#endif

}  // namespace

MachineGraphics ProbeGraphics() {
  MachineGraphics machine;
#if defined(__linux__) && !defined(__ANDROID__)
  machine.gpuDevice = CanOpenGpuDevice();
  const char* gallium = std::getenv("GALLIUM_DRIVER");
  const std::string_view driver = gallium ? gallium : "";
  machine.softwareGlForced = Set("LIBGL_ALWAYS_SOFTWARE") || driver == "llvmpipe" || driver == "softpipe" ||
                             driver == "swr";
#else
  machine.noGpuCheck = true;
#endif
  return machine;
}

RendererChoice ResolveRendererChoice(RendererChoice asked, const MachineGraphics& machine) {
  if (asked != RendererChoice::Automatic) return asked;
  if (machine.noGpuCheck) return RendererChoice::Accelerated;
  // A device alone is not enough: when a CPU rasteriser is forced, GL would not use it.
  return machine.gpuDevice && !machine.softwareGlForced ? RendererChoice::Accelerated : RendererChoice::Software;
}

RendererChoice AskedRendererChoice(const std::string& option) {
  const char* variable = std::getenv("HEARTLINE_RENDERER");
  // The option wins over the variable, and either one counts as not given when empty.
  const std::string text = !option.empty() ? option : variable && *variable ? variable : "auto";
  if (auto choice = ParseRendererChoice(text)) return *choice;
  // The variable is named only when the option is empty, since "auto" parses and the bad text must
  // then be the variable's.
  throw std::invalid_argument("the renderer is auto, accelerated or software, not \"" + text + "\"" +
                              (option.empty() ? " (HEARTLINE_RENDERER)" : ""));
}

}  // namespace platform
