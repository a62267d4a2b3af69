// Feeds arbitrary headless scripts to app::HeadlessScript, run against the Demo scene as `heartline play
// --headless --scene Scenes/Demo --script` runs them, with the story's commands. Each input runs at most 600 frames:
// the budget stops a longer run as a failing command would. Beyond not crashing: every line a script prints
// starts with "> ", and a script that fails says so on its last line ("> error: line N: ...").

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ComponentTypes.h"
#include "app/HeadlessScript.h"
#include "app/StoryState.h"
#include "engine/Clock.h"
#include "engine/SceneManager.h"
#include "fuzz/FuzzGame.h"
#include "host/AdManager.h"
#include "host/HostBridge.h"
#include "host/HostMessagePump.h"

namespace {

constexpr const char* kTarget = "headless_script_fuzz";
constexpr int kFrameBudget = 600;
constexpr size_t kMaxScript = 4096;

void Require(bool holds, const char* what) { fuzz::Require(holds, kTarget, what); }

struct Setup {
  std::filesystem::path data = fuzz::ScratchFolder(kTarget);
  Setup() {
    app::RegisterAllComponentTypes();
    app::AddStoryStateProvider();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxScript) return -1;
  static Setup setup;
  auto engine = fuzz::FreshEngine(setup.data);
  host::RecordingBridge bridge;
  host::AdManager::SetBridge(&bridge);
  {
    host::HostMessagePump pump(*engine, bridge);
    int64_t start = 0;
    engine::ParseIsoTicks("2026-01-01T12:00:00", start);
    engine->clock.SetUtc(start, 0);
    engine->clock.SetFixedOffset(0);
    Require(engine->scenes().LoadScene("Scenes/Demo"), "the demo scene does not load");
    int frames = 0;
    engine->AddFrameStartHandler([&frames] {
      if (++frames > kFrameBudget) throw std::runtime_error("the fuzz budget of frames is spent");
    });

    std::vector<std::string> printed;
    app::HeadlessScript script(*engine, bridge, [&printed](const std::string& line) { printed.push_back(line); });
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    const bool ran = script.Run(text);

    for (const std::string& line : printed) Require(line.starts_with("> "), "a printed line lacks \"> \"");
    if (!ran)
      Require(!printed.empty() && printed.back().starts_with("> error: line "),
              "a failed script does not end with its error");
  }
  host::AdManager::SetBridge(nullptr);
  return 0;
}
