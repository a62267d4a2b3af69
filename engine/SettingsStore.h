// The settings store: persistent 32-bit integers and texts by key, kept in a SQLite file in the data folder.
// Every row is held in memory from Open on, so reads never touch the disk; writes stay in memory until Save,
// which makes all of them durable in one transaction. Use from one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
 public:
  using Reporter = std::function<void(std::string_view line)>;  // the engine log; may be empty

  // Opens or creates the store file (and its folder). A file that is not a SQLite database, fails
  // `PRAGMA integrity_check` or has no usable settings table is reported, moved aside with its -wal, -shm and
  // -journal companions (kept as "<name>.damaged-N", the next free N) and replaced by a fresh store, so the
  // game still starts. Returns nullptr only if even a fresh store cannot be made, or the file cannot be
  // opened for another reason (locked, unreadable), which is reported and never treated as damage.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file, Reporter report = {});

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Absent keys, and keys holding another type (or an integer outside 32 bits), read as the fallback.
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  void SetInt(std::string_view key, int32_t value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;

  // Makes every write so far durable in one transaction. Returns false (and reports) on failure; unsaved
  // writes stay pending and the next Save tries them again.
  bool Save();
  // Keys written since the last successful Save.
  size_t PendingCount() const { return pending_.size(); }

 private:
  // std::monostate: a real or a blob written by another version of the game, kept in the file but never read.
  using Value = std::variant<int64_t, std::string, std::monostate>;

  SettingsStore(sqlite3* db, sqlite3_stmt* upsert, std::map<std::string, Value, std::less<>> values,
                std::filesystem::path file, Reporter report);
  void Set(std::string_view key, Value value);
  bool BindUpsert(const std::string& key, const Value& value);
  void RollBack();
  void Report(std::string_view what) const;

  sqlite3* db_;
  sqlite3_stmt* upsert_;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> pending_;
  std::filesystem::path file_;
  Reporter report_;
};

}  // namespace engine
