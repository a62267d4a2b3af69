// Feeds arbitrary language files to the game, as the menus load them: the first byte picks one of the ten language
// names, the rest is that language's file. The file is read, then loaded by the text manager as on a start with
// that language stored, and every key it kept is looked up and shown on a label (shaped and listed bottom-up for
// Arabic). Beyond not crashing: a fault names a line of the file, the language loads, every key found maps to the
// text the reader kept (an empty one to the key), an unknown key to itself, and the table written back as a
// well-formed file reads the same with no fault.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "app/ComponentTypes.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "fuzz/FuzzGame.h"
#include "localisation/LanguageFile.h"
#include "localisation/LanguageNames.h"
#include "localisation/LocalisationState.h"
#include "localisation/TextManager.h"
#include "localisation/tx_LOC.h"
#include "story/RefScript.h"

namespace {

constexpr const char* kTarget = "language_file_fuzz";
constexpr size_t kLabels = 64;

void Require(bool holds, const char* what) { fuzz::Require(holds, kTarget, what); }

// The table as a file the reader takes without a fault. A text of several lines is given as a further text line
// after its entry, as only then do the lines below it join it.
std::string WellFormed(const std::map<std::string, std::string>& texts) {
  std::string file;
  for (const auto& [key, text] : texts) {
    file += "msgid \"" + key + "\"\n";
    const size_t lineBreak = text.find('\n');
    if (lineBreak == std::string::npos) {
      file += "msgstr \"" + text + "\"\n\n";
    } else {
      file += "msgstr \"\"\n\nmsgstr \"" + text.substr(0, lineBreak) + "\"\n" + text.substr(lineBreak + 1) + "\n";
    }
  }
  return file;
}

struct Setup {
  std::filesystem::path root = fuzz::ScratchFolder(kTarget);
  std::filesystem::path assets = root / "assets";
  std::filesystem::path data = root / "data";
  Setup() {
    app::RegisterAllComponentTypes();
    std::filesystem::create_directories(assets / "Languages");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  if (size == 0) return 0;
  const std::string language(localisation::kLanguageNames[data[0] % localisation::kLanguageNames.size()]);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  const localisation::LanguageFile file = localisation::ReadLanguageFile(bytes);
  const size_t lines = localisation::SplitLines(bytes).size();
  for (const localisation::LanguageFileFault& fault : file.faults)
    Require(fault.line >= 1 && fault.line <= lines, "a fault names no line of the file");
  const localisation::LanguageFile again = localisation::ReadLanguageFile(WellFormed(file.texts));
  Require(again.faults.empty(), "the table written back as a file has faults");
  Require(again.texts == file.texts, "the table written back as a file reads differently");

  {
    std::ofstream out(setup.assets / "Languages" / (language + ".txt"), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out), "the language file cannot be written");
  }
  std::error_code ec;
  std::filesystem::remove_all(setup.data, ec);
  engine::EngineOptions options;
  options.assetsFolder = setup.assets;
  options.dataFolder = setup.data;
  engine::Engine engine(options);
  engine.store().SetString("UsedLanguage", language);

  engine::Scene& scene = engine.scene();
  scene.CreateObject("Ref")->AddComponent<story::RefScript>();
  auto* manager = scene.CreateObject("TextManager")->AddComponent<localisation::TextManager>();
  manager->Init();
  Require(localisation::TextManager::setLng, "the language file does not load");
  Require(engine.store().GetString("UsedLanguage") == language, "the language loaded is not the one stored");
  const bool arabic = engine.shared<localisation::LocalisationState>().isArabic;
  Require(arabic == (language == "local_ar"), "Arabic shaping does not follow the language");

  engine::GameObject* labels = scene.CreateObject("Labels");
  labels->SetActive(false);
  size_t shown = 0;
  for (const auto& [key, text] : file.texts) {
    const std::optional<std::string> found = localisation::TextManager::GetText(key);
    if (key.empty()) {
      Require(!found, "the empty key has a text");
      continue;
    }
    const std::string& expected = text.empty() ? key : text;
    Require(found == expected, "a key maps to a text the reader did not keep");
    Require(localisation::TextManager::GetText(key + '\x01') == key + '\x01' || file.texts.contains(key + '\x01'),
            "an unknown key does not map to itself");
    if (shown++ >= kLabels) continue;
    engine::GameObject* object = scene.CreateObject("Label", labels);
    auto* label = object->AddComponent<engine::Text>();
    label->text = "designed";
    object->AddComponent<localisation::tx_LOC>()->STRING = key;
  }
  labels->SetActive(true);
  for (const auto& object : labels->children()) {
    const auto* label = object->GetComponent<engine::Text>();
    const std::string& key = object->GetComponent<localisation::tx_LOC>()->STRING;
    const std::string& text = file.texts.at(key).empty() ? key : file.texts.at(key);
    Require(label->text == (arabic ? localisation::ShapeArabicLabel(text) : text), "a label shows another text");
  }
  engine.RunFrame(1.0f / 60);
  return 0;
}
