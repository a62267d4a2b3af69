// Costs of the settings store: saving a typical batch of changed keys (one transaction, synced), and a read,
// which memory serves. The store file lives in the temporary folder; set TMPDIR to measure another disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/SettingsStore.h"

namespace {

using engine::SettingsStore;

constexpr int kStoredKeys = 200;  // about what a player's save holds after a few chapters
// Should divide kStoredKeys and not exceed it: 200 / 20 gives a step of 10 between changed keys,
// while a step of 0 would make them all the same key.
constexpr int kChangedKeysPerSave = 20;

// Owns a folder named after the process id. Declare it before the store, as the benchmarks do, so
// that the store is destroyed first and its folder is removed afterwards.
class BenchFolder {
 public:
  BenchFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("heartline-store-bench-" + std::to_string(getpid()))) {
    // Clears what an earlier process with the same id may have left, so that the store starts
    // empty.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~BenchFolder() {
    // The overload with an error code does not throw on a file system error, which would end the
    // program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::filesystem::path File() const { return path_ / "settings.db"; }

 private:
  std::filesystem::path path_;
};

// Ten keys share a chapter: index 57 gives "chapter.5.choice.57".
std::string KeyName(int index) {
  return "chapter." + std::to_string(index / 10) + ".choice." + std::to_string(index);
}

// Saves the 200 keys before returning, so the first timed save does not have to write them.
// Returns null if opening or that save fails.
std::unique_ptr<SettingsStore> OpenFilled(const BenchFolder& folder) {
  auto store = SettingsStore::Open(folder.File());
  if (!store) return nullptr;
  for (int i = 0; i < kStoredKeys; ++i) {
    if (i % 2 == 0) store->SetInt(KeyName(i), i);
    if (i % 2 == 1) store->SetString(KeyName(i), "the label of choice " + std::to_string(i));
  }
  // The move is required: the conditional expression makes a new unique_ptr, which cannot be
  // copied from `store`.
  return store->Save() ? std::move(store) : nullptr;
}

void BM_SaveTwentyChangedKeys(benchmark::State& state) {
  BenchFolder folder;
  auto store = OpenFilled(folder);
  if (!store) {
    state.SkipWithError("cannot make the store");
    return;
  }
  std::vector<std::string> keys;
  for (int i = 0; i < kChangedKeysPerSave; ++i) {
    // Takes indices 0, 10, up to 190, which is one key in each of the twenty chapters. The names
    // are built here to keep that work out of the timing.
    keys.push_back(KeyName(i * (kStoredKeys / kChangedKeysPerSave)));
  }
  int32_t round = 0;
  for (auto _ : state) {
    // A new round number gives each key a value different from the one it got in the last
    // iteration, so every save has changes to write.
    ++round;
    for (int i = 0; i < kChangedKeysPerSave; ++i) {
      if (i % 2 == 0) store->SetInt(keys[i], round);
      if (i % 2 == 1) store->SetString(keys[i], "chosen in round " + std::to_string(round));
    }
    if (!store->Save()) {
      state.SkipWithError("save failed");
      break;
    }
  }
  // Items are keys, not saves: each iteration adds 20.
  state.SetItemsProcessed(state.iterations() * kChangedKeysPerSave);
}
BENCHMARK(BM_SaveTwentyChangedKeys)->Unit(benchmark::kMicrosecond);

void BM_GetIntPresentKey(benchmark::State& state) {
  BenchFolder folder;
  auto store = OpenFilled(folder);
  if (!store) {
    state.SkipWithError("cannot make the store");
    return;
  }
  // Index 100 is even, so OpenFilled stored this key with SetInt, matching the GetInt below.
  const std::string key = KeyName(kStoredKeys / 2);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key));
}
BENCHMARK(BM_GetIntPresentKey);

}  // namespace

BENCHMARK_MAIN();
