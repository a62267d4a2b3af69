// Feeds arbitrary scene and prefab files to the engine's readers, as the game loads them: the input cut at NUL
// bytes is a file read both as the scene "Scenes/Fuzz" and as the prefab "Prefabs/Fuzz0", then the prefabs
// "Prefabs/Fuzz1" to "Prefabs/Fuzz3", which the first may copy ({"instance": "Prefabs/Fuzz1"}) and which may copy
// one another or the shipped prefabs, in chains and cycles; each may hold templates. Beyond not crashing: a broken
// file is refused with a LoadError or a logged line and leaves the running scene in place, and whatever loads saves
// to a file that loads again and saves the same.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ComponentTypes.h"
#include "engine/FileContext.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "fuzz/FuzzGame.h"

namespace {

constexpr const char* kTarget = "scene_file_fuzz";

void Require(bool holds, const char* what) { fuzz::Require(holds, kTarget, what); }

void WriteFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  Require(static_cast<bool>(out), "a fuzz file cannot be written");
}

std::vector<const engine::GameObject*> Pointers(const std::vector<std::shared_ptr<engine::GameObject>>& objects) {
  std::vector<const engine::GameObject*> pointers;
  for (const auto& object : objects) pointers.push_back(object.get());
  return pointers;
}

// What loads saves to a file that loads again and saves the same.
void CheckSavesAndLoadsAgain(engine::Engine& engine, const nlohmann::json& document) {
  std::vector<std::shared_ptr<engine::GameObject>> built;
  try {
    built = document.contains("prefab")
                ? std::vector<std::shared_ptr<engine::GameObject>>{engine::LoadPrefabFile(engine, document, "fuzz")}
                : engine::BuildSceneObjects(engine, document, "fuzz");
  } catch (const engine::LoadError&) {
    return;
  }
  const nlohmann::json saved = document.contains("prefab") ? engine::SavePrefabFile(*built.front())
                                                           : engine::SaveSceneFile(Pointers(built));
  std::vector<std::shared_ptr<engine::GameObject>> again;
  try {
    again = document.contains("prefab")
                ? std::vector<std::shared_ptr<engine::GameObject>>{engine::LoadPrefabFile(engine, saved, "saved")}
                : engine::BuildSceneObjects(engine, saved, "saved");
  } catch (const engine::LoadError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    Require(false, "a saved file does not load");
  }
  const nlohmann::json savedAgain = document.contains("prefab") ? engine::SavePrefabFile(*again.front())
                                                                : engine::SaveSceneFile(Pointers(again));
  Require(savedAgain == saved, "a saved file loads into something else");
}

bool HasLineStarting(const engine::Log& log, std::string_view start) {
  for (const std::string& line : log.Lines())
    if (line.starts_with(start)) return true;
  return false;
}

struct Folders {
  std::filesystem::path assets = fuzz::ScratchFolder(kTarget) / "assets";
  std::filesystem::path data = assets.parent_path() / "data";
  Folders() {
    app::RegisterAllComponentTypes();
    std::filesystem::create_directories(assets / "Scenes");
    std::filesystem::create_directories(assets / "Prefabs");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Folders folders;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> files = fuzz::SplitAtNul(bytes, 4);
  WriteFile(folders.assets / "Scenes/Fuzz.json", files[0]);
  for (size_t i = 0; i < 4; ++i) {
    const auto prefab = folders.assets / ("Prefabs/Fuzz" + std::to_string(i) + ".json");
    std::error_code ec;
    std::filesystem::remove(prefab, ec);
    if (i < files.size()) WriteFile(prefab, files[i]);
  }

  auto engine = fuzz::FreshEngine(folders.data, {folders.assets});
  // Both as the game reads them: neither may throw, whatever the file holds.
  const bool prefab = engine->resources().LoadPrefab("Prefabs/Fuzz0") != nullptr;
  Require(engine->resources().prefabsLoading().empty(), "a prefab is still being loaded");
  Require(prefab || HasLineStarting(engine->log, "Failed to load prefab "), "a broken prefab is not logged");
  const engine::Scene* before = &engine->scene();
  const bool loaded = engine->scenes().LoadScene("Scenes/Fuzz");
  Require(loaded || &engine->scene() == before, "a broken scene replaced the running one");
  Require(loaded || HasLineStarting(engine->log, "Failed to load scene Scenes/Fuzz: "), "a broken scene is not logged");
  engine->RunFrame(1.0f / 60);

  nlohmann::json document;
  try {
    document = engine::ParseFileJson(files[0], "fuzz");
  } catch (const engine::LoadError&) {
    Require(!loaded, "a scene loaded from a file that is no JSON");
    return 0;
  }
  if (document.is_object()) CheckSavesAndLoadsAgain(*engine, document);
  return 0;
}
