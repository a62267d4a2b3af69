// Kills a process in the middle of saving, over and over, and checks that the store survives every kill
// whole: the file intact, every reported save present, and never a save only partly there. Set
// HEARTLINE_CRASH_SEED to replay the kill timings of an earlier run.
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::SettingsStore;
namespace fs = std::filesystem;

constexpr int kKills = 250;
constexpr int kKeysPerType = 4;
constexpr int kLongestDelayMicroseconds = 15000;
constexpr const char* kCounterKey = "crash.counter";

std::string IntKey(int k) { return "crash.int." + std::to_string(k); }
std::string TextKey(int k) { return "crash.text." + std::to_string(k); }
int32_t IntValue(int32_t counter, int k) { return counter * 10 + k; }
// Lengths vary from round to round so that saves split, merge and overflow pages.
std::string TextValue(int32_t counter, int k) {
  return "round " + std::to_string(counter) +
         std::string(static_cast<size_t>(counter % 300) * (k + 1), static_cast<char>('a' + k));
}

// The child: saves round after round and reports each round only after Save returned true.
[[noreturn]] void RunWriter(const fs::path& file, int reportPipe) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test that stopped early
  auto store = SettingsStore::Open(file);
  if (!store) _exit(3);
  int32_t counter = store->GetInt(kCounterKey);
  for (int round = 0; round < 1000000; ++round) {
    ++counter;
    store->SetInt(kCounterKey, counter);
    for (int k = 0; k < kKeysPerType; ++k) {
      store->SetInt(IntKey(k), IntValue(counter, k));
      store->SetString(TextKey(k), TextValue(counter, k));
    }
    if (!store->Save()) _exit(4);
    if (write(reportPipe, &counter, sizeof counter) != sizeof counter) _exit(5);
  }
  _exit(6);
}

std::string IntegrityVerdict(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    verdict = "cannot check";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    }
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return verdict;
}

unsigned ChooseSeed() {
  const char* given = std::getenv("HEARTLINE_CRASH_SEED");
  if (given) return static_cast<unsigned>(std::stoul(given));
  return std::random_device{}();
}

struct RemovedAtEnd {
  fs::path folder;
  ~RemovedAtEnd() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

TEST(SettingsStoreCrashTest, EverySaveIsWholeAfterSigkillAtRandomMoments) {
  const fs::path folder = fs::temp_directory_path() / ("heartline-store-crash-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  RemovedAtEnd cleanup{folder};
  const fs::path file = folder / "settings.db";
  const unsigned seed = ChooseSeed();
  std::cout << "crash test seed: " << seed << " (HEARTLINE_CRASH_SEED replays it)\n";
  SCOPED_TRACE("HEARTLINE_CRASH_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(0, kLongestDelayMicroseconds);

  int32_t lastSaved = 0;  // the counter the store must hold at least
  int reportedSaves = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill #" + std::to_string(kill));
    int reportPipe[2];
    ASSERT_EQ(pipe(reportPipe), 0);
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      close(reportPipe[0]);
      RunWriter(file, reportPipe[1]);
    }
    close(reportPipe[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(writer, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself, exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    int32_t reported = 0;
    while (read(reportPipe[0], &reported, sizeof reported) == sizeof reported) {
      EXPECT_GT(reported, lastSaved);
      lastSaved = reported;
      ++reportedSaves;
    }
    close(reportPipe[0]);

    // A writer killed before it even made the file has saved nothing.
    if (!fs::exists(file)) {
      ASSERT_EQ(lastSaved, 0) << "saves were reported but the store file is gone";
      continue;
    }
    ASSERT_EQ(IntegrityVerdict(file), "ok");
    std::vector<std::string> reports;
    auto store = SettingsStore::Open(file, [&reports](std::string_view line) { reports.emplace_back(line); });
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(reports.empty()) << reports[0];
    // The writer may have been killed between a save and its report, so one unreported round may be there.
    const int32_t stored = store->GetInt(kCounterKey);
    ASSERT_TRUE(stored == lastSaved || stored == lastSaved + 1)
        << "stored " << stored << ", last reported " << lastSaved;
    for (int k = 0; k < kKeysPerType; ++k) {
      if (stored == 0) {
        ASSERT_FALSE(store->HasKey(IntKey(k)) || store->HasKey(TextKey(k)));
        continue;
      }
      ASSERT_EQ(store->GetInt(IntKey(k), -1), IntValue(stored, k)) << "a partial save";
      ASSERT_EQ(store->GetString(TextKey(k)), TextValue(stored, k)) << "a partial save";
    }
    lastSaved = stored;
  }
  std::cout << kKills << " kills, " << reportedSaves << " saves reported, last round " << lastSaved << "\n";
  EXPECT_GT(reportedSaves, 0) << "no kill came after a save, so nothing was tested";
  EXPECT_FALSE(fs::exists(folder / "settings.db.damaged-1"));
}

}  // namespace
