// Latency of single settings-store saves, one changed key each (what a choice or a chapter start costs the
// player), over many saves: prints p50, p99 and the worst beside the limit. The store lives in a folder of
// the temporary directory unless --dir=FOLDER is given; the file system type of that folder is printed, since a
// memory file system (tmpfs) never waits for a disk.
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/SettingsStore.h"

namespace {

constexpr int kStoredKeys = 200;  // about what a player's save holds after a few chapters
constexpr int kSaves = 2000;
constexpr double kLimitP99Ms = 1.0;

const char* FileSystemName(const std::filesystem::path& folder) {
  struct statfs info {};
  if (statfs(folder.c_str(), &info) != 0) return "unknown";
  switch (static_cast<unsigned long>(info.f_type)) {
    case 0x01021994UL: return "tmpfs (memory)";
    case 0xEF53UL: return "ext4 (disk)";
    case 0x9123683EUL: return "btrfs (disk)";
    case 0x58465342UL: return "xfs (disk)";
    case 0x794c7630UL: return "overlayfs";
    default: return "other";
  }
}

double Percentile(const std::vector<double>& sorted, double p) {
  size_t index = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--dir=", 6) == 0) base = argv[i] + 6;
  const std::filesystem::path folder = base / ("heartline-save-latency-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);

  auto store = engine::SettingsStore::Open(folder / "settings.db");
  if (!store) {
    std::fprintf(stderr, "cannot make the store in %s\n", folder.c_str());
    return 1;
  }
  for (int i = 0; i < kStoredKeys; ++i) store->SetString("choice." + std::to_string(i), "label " + std::to_string(i));
  store->Save();

  std::vector<double> millis;
  millis.reserve(kSaves);
  bool failed = false;
  for (int round = 0; round < kSaves && !failed; ++round) {
    store->SetInt("chapNo", round);
    auto start = std::chrono::steady_clock::now();
    failed = !store->Save();
    millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  store.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  if (failed) {
    std::fprintf(stderr, "a save failed\n");
    return 1;
  }
  std::sort(millis.begin(), millis.end());
  const double p99 = Percentile(millis, 0.99);
  std::printf("settings store, %d single saves of one key, folder on %s\n", kSaves, FileSystemName(base));
  std::printf("save_p50_ms=%.3f save_p99_ms=%.3f save_max_ms=%.3f limit_p99_ms=%.3f ratio_p99=%.2f\n",
              Percentile(millis, 0.5), p99, millis.back(), kLimitP99Ms, p99 / kLimitP99Ms);
  return 0;
}
