// Feeds arbitrary host messages to the main scene, as the host activity sends them: the input is lines of
// "method<TAB>text<TAB>target<TAB>receiver" ("\n" in a text is a line break), each delivered at once through
// host::HostMessagePump::Deliver and posted to the bridge the pump empties at the start of the next frame.
// Beyond not crashing or throwing out of a frame: a message outside the host's table reaches no operation, and
// without the reward video's messages the gem balance stays where it was and the game never quits.
// The native-ad content message goes through here too; native_ad_content_fuzz feeds it with a picture and slots.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.h"
#include "fuzz/FuzzGame.h"
#include "host/AdManager.h"
#include "host/HostBridge.h"
#include "host/HostMessagePump.h"
#include "host/HostMessageTable.h"
#include "menus/MainMenuScript.h"

namespace {

constexpr const char* kTarget = "host_message_fuzz";

void Require(bool holds, const char* what) { fuzz::Require(holds, kTarget, what); }

std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  while (fields.size() < 3) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) break;
    fields.emplace_back(line.substr(0, tab));
    line.remove_prefix(tab + 1);
  }
  fields.emplace_back(line);
  fields.resize(4);
  return fields;
}

std::string Unescaped(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<host::HostMessage> ReadMessages(std::string_view bytes) {
  std::vector<host::HostMessage> messages;
  while (!bytes.empty() && messages.size() < 32) {
    const size_t end = bytes.find('\n');
    const std::vector<std::string> fields = Fields(bytes.substr(0, end));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    messages.push_back({fields[0], Unescaped(fields[1]), fields[2], fields[3]});
  }
  return messages;
}

bool IsRewardVideoMessage(const host::HostMessage& message) {
  return host::HostMessageReceiver(message.method) == "AdManager";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::GameSetup setup(kTarget);
  const std::vector<host::HostMessage> messages =
      ReadMessages(std::string_view(reinterpret_cast<const char*>(data), size));
  auto engine = fuzz::FreshEngine(setup.data);
  host::RecordingBridge bridge;
  host::AdManager::SetBridge(&bridge);
  {
    host::HostMessagePump pump(*engine, bridge);
    fuzz::StartMainScene(*engine);
    for (int frame = 0; frame < 3; ++frame) engine->RunFrame(1.0f / 60);
    auto* menu = engine->scene().FindComponent<menus::MainMenuScript>(true);
    Require(menu != nullptr, "the main scene has no menu");
    const int gems = menu->totalGems;

    bool rewarded = false;
    for (const host::HostMessage& message : messages) {
      const int received = host::HostMessagePump::Deliver(*engine, message);
      const std::string_view receiver = host::HostMessageReceiver(message.method);
      const bool known = !receiver.empty() && (message.receiver.empty() || message.receiver == receiver);
      Require(known || received == 0, "a message outside the host's table reached an operation");
      rewarded = rewarded || (known && IsRewardVideoMessage(message));
      bridge.PostMessage(message);
    }
    for (int frame = 0; frame < 5 && !engine->application().quitRequested(); ++frame) engine->RunFrame(1.0f / 60);
    Require(!engine->application().quitRequested(), "a host message quit the game");
    Require(rewarded || menu->totalGems == gems, "the balance changed without a reward video");
  }
  host::AdManager::SetBridge(nullptr);
  return 0;
}
