/*
 * Finds asset files by extensionless path and keeps the loaded sprites, clips and prefabs for
 * later calls. Each loader looks in its cache first, then asks FileFor, which checks the path and
 * searches the folders; texts are read anew each time. A missing file gives an empty result that
 * is not remembered, so a later call searches again.
 */
#include "engine/Resources.h"

#include <fstream>

#include "engine/Engine.h"
#include "engine/FileBytes.h"
#include "engine/FileContext.h"
#include "engine/GameObject.h"
#include "engine/SceneFile.h"

namespace engine {

// Accepts slash-separated parts of ASCII letters, digits, underscore, hyphen and dot. "ui/icon.2"
// passes, while "a//b" fails on its empty part and "../a" on its first.
bool IsSafeResourcePath(std::string_view path) {
  if (path.empty() || path.size() > 512 || path.front() == '/' || path.back() == '/') return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                c == '.';
      if (!ok) return false;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<std::pair<int, int>> PngSize(std::string_view bytes) {
  constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  // The 24 bytes are the 8-byte signature, the chunk's length and type, then width and height at
  // 16 and 20.
  if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    // Most significant byte first: 0, 0, 1, 44 gives 256 + 44 = 300. The cast keeps bytes above
    // 127 from turning negative.
    for (size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(bytes[at + k]);
    return v;
  };
  const uint32_t width = be32(16), height = be32(20);
  // The format allows 2^31 - 1; no picture of the game comes near 2^24.
  if (width == 0 || height == 0 || width > (1u << 24) || height > (1u << 24)) return std::nullopt;
  return std::make_pair(static_cast<int>(width), static_cast<int>(height));
}

namespace {

// Width and height from a PNG header, or from an SVG's width/height attributes; zero when unknown.
void ReadPictureSize(const std::filesystem::path& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  char header[24] = {};
  in.read(header, sizeof header);
  if (auto size = PngSize(std::string_view(header, static_cast<size_t>(in.gcount())))) {
    width = size->first;
    height = size->second;
    return;
  }
  // A file shorter than the header leaves the stream in a failed state, which would make the next
  // read fail too.
  in.clear();
  in.seekg(0);
  std::string text(4096, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  auto attribute = [&](const char* name) {
    // The leading space keeps "stroke-width" from matching "width". The 3 added below skips that
    // space, the equals sign and the quote; atoi then stops at the first non-digit, so "64px"
    // gives 64.
    size_t at = text.find(std::string(" ") + name + "=\"");
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + std::char_traits<char>::length(name) + 3);
  };
  width = attribute("width");
  height = attribute("height");
}

}  // namespace

Resources::Resources(Engine& engine, std::filesystem::path assetsFolder)
    : engine_(engine), folders_{std::move(assetsFolder)} {}

// Folders come before extensions: an earlier folder's .svg wins over a later folder's .png. The
// error code makes an unreadable candidate count as absent instead of throwing.
std::optional<std::filesystem::path> Resources::FileFor(std::string_view path,
                                                         std::initializer_list<const char*> extensions) const {
  if (!IsSafeResourcePath(path)) return std::nullopt;
  std::error_code ec;
  for (const auto& folder : folders_)
    for (const char* extension : extensions) {
      std::filesystem::path candidate = folder / (std::string(path) + extension);
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
  return std::nullopt;
}

Sprite Resources::LoadSprite(std::string_view path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  auto file = FileFor(path, {".png", ".svg"});
  if (!file) return nullptr;
  auto sprite = std::make_shared<SpriteAsset>();
  sprite->path = std::string(path);
  sprite->file = file->string();
  // The size is read from the picture itself, before sprite->file may be switched to the .pixels
  // file.
  ReadPictureSize(*file, sprite->width, sprite->height);
  // A drawing rasterised by the build is read as pixels: rasterising it at start-up costs far more.
  if (file->extension() == ".svg")
    if (auto pixels = FileFor(path, {".pixels"})) sprite->file = pixels->string();
  sprites_.emplace(std::string(path), sprite);
  return sprite;
}

AudioClip Resources::LoadAudioClip(std::string_view path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  auto file = FileFor(path, {".ogg", ".wav"});
  if (!file) return nullptr;
  auto clip = std::make_shared<AudioClipAsset>();
  clip->path = std::string(path);
  clip->file = file->string();
  clips_.emplace(std::string(path), clip);
  return clip;
}

// The empty extension lets callers name the full file: "notes.txt" is tried as "notes.txt.txt",
// then as itself.
std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = FileFor(path, {".txt", ""});
  if (!file) return std::nullopt;
  return ReadWholeFile(*file);
}

// The cache owns the prefab and callers get a plain pointer, good while the entry stays.
// prefabsLoading_ lists the loads now under way, so every way out of a load has to take its path
// off again.
GameObject* Resources::LoadPrefab(std::string_view path) {
  if (auto it = prefabs_.find(path); it != prefabs_.end()) return it->second.get();
  auto file = FileFor(path, {".json"});
  if (!file) return nullptr;
  prefabsLoading_.emplace_back(path);
  try {
    // The padding asks for spare room behind the text, and the capacity beyond its size is passed
    // on to the parser below.
    std::optional<std::string> text = ReadWholeFile(*file, kJsonPadding);
    if (!text) throw LoadError(std::string(path) + ": the file could not be read");
    auto prefab = LoadPrefabText(engine_, *text, std::string(path), CopiesBuilt::kWhenNeeded,
                                 text->capacity() - text->size());
    prefabsLoading_.pop_back();
    GameObject* raw = prefab.get();
    prefabs_.emplace(std::string(path), std::move(prefab));
    return raw;
  } catch (const PrefabCycleError& e) {
    prefabsLoading_.pop_back();
    // A cycle spoils every prefab on it, so inner loads pass the error outwards and only the
    // outermost one logs it and returns null. Other failures end at the load where they are
    // caught.
    if (!prefabsLoading_.empty()) throw;
    engine_.log.Write(std::string("Failed to load prefab ") + std::string(path) + ": " + e.what());
    return nullptr;
  } catch (const std::exception& e) {
    prefabsLoading_.pop_back();
    engine_.log.Write(std::string("Failed to load prefab ") + std::string(path) + ": " + e.what());
    return nullptr;
  }
}

// Drops the cache's hold, so the next LoadPrefab of this path reads the file again; an unknown
// path does nothing.
void Resources::ForgetPrefab(std::string_view path) {
  if (auto it = prefabs_.find(path); it != prefabs_.end()) prefabs_.erase(it);
}

}  // namespace engine
