#include "engine/SettingsStore.h"

#include <sqlite3.h>

#include <fstream>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Rides out another connection's short write or WAL recovery without stalling a frame for long.
constexpr int kBusyTimeoutMs = 200;

// Files SQLite keeps beside the store; they belong to whichever main file they were written with.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM settings";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// One attempt at opening a file as the store, with what went wrong if it failed.
struct OpenAttempt {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  std::map<std::string, std::variant<int64_t, std::string, std::monostate>, std::less<>> values;
  bool damaged = false;
  std::string error;
  std::vector<std::string> notes;  // worth a log line, but the store works
};

class OpenSteps {
 public:
  explicit OpenSteps(OpenAttempt& attempt) : attempt_(attempt) {}

  // Marks the attempt failed from an SQLite result code; damage only for codes that mean a bad file.
  bool Fail(int code, std::string_view step) {
    attempt_.damaged = IsDamage(code);
    attempt_.error = std::string(step) + ": " + sqlite3_errstr(code);
    std::string detail = attempt_.db ? sqlite3_errmsg(attempt_.db) : "";
    if (!detail.empty() && detail != sqlite3_errstr(code)) attempt_.error += " (" + detail + ")";
    return false;
  }

  bool CheckIntegrity() {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(attempt_.db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "integrity check");
    rc = sqlite3_step(check);
    std::string verdict = rc == SQLITE_ROW ? ColumnText(check, 0) : std::string();
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return Fail(rc, "integrity check");
    if (verdict != "ok") {
      attempt_.damaged = true;
      attempt_.error = "integrity check: " + verdict;
      return false;
    }
    return true;
  }

  // Runs before Configure changes anything, so an unusable file is moved aside exactly as it was found.
  bool CheckTableShape() {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(attempt_.db,
                                "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", -1,
                                &statement, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "read schema");
    rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (rc == SQLITE_DONE) return true;  // no table yet: Configure makes it
    if (rc != SQLITE_ROW) return Fail(rc, "read schema");
    // A settings table of another shape fails to compile our statements: not a store this game can use.
    for (const char* sql : {kSelectAll, kUpsert}) {
      rc = sqlite3_prepare_v2(attempt_.db, sql, -1, &statement, nullptr);
      sqlite3_finalize(statement);
      if (rc != SQLITE_OK) {
        Fail(rc, "settings table");
        if ((rc & 0xff) == SQLITE_ERROR) attempt_.damaged = true;
        return false;
      }
    }
    return true;
  }

  bool Configure() {
    std::string mode;
    auto keepMode = [](void* out, int, char** values, char**) {
      if (values[0]) *static_cast<std::string*>(out) = values[0];
      return 0;
    };
    int rc = sqlite3_exec(attempt_.db, "PRAGMA journal_mode=WAL", keepMode, &mode, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "journal mode");
    // Without WAL (no shared memory on this file system) the rollback journal is as safe, only slower.
    if (mode != "wal") attempt_.notes.push_back("journal mode stays " + mode + ": WAL is not available");
    rc = sqlite3_exec(attempt_.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "synchronous mode");
    rc = sqlite3_exec(attempt_.db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "create table");
    return true;
  }

  bool LoadRows() {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(attempt_.db, kSelectAll, -1, &select, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "read settings");
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
      std::string key = ColumnText(select, 0);
      auto& value = attempt_.values[std::move(key)];
      switch (sqlite3_column_type(select, 1)) {
        case SQLITE_INTEGER: value = static_cast<int64_t>(sqlite3_column_int64(select, 1)); break;
        case SQLITE_TEXT: value = ColumnText(select, 1); break;
        default: value = std::monostate{}; break;
      }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return Fail(rc, "read settings");
    return true;
  }

  bool PrepareUpsert() {
    int rc =
        sqlite3_prepare_v3(attempt_.db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &attempt_.upsert, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "prepare save");
    return true;
  }

 private:
  OpenAttempt& attempt_;
};

void CloseConnection(sqlite3* db, sqlite3_stmt* upsert, bool keepWal) {
  if (upsert) sqlite3_finalize(upsert);
  if (!db) return;
  // A damaged file is kept exactly as found: no checkpoint may fold its WAL into it on the way out.
  if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(db);
}

// SQLite replays or drops a -journal and rewrites the -shm before it reads the header, so a file that plainly
// is no database is judged here, leaving its companions as they were.
bool LacksDatabaseHeader(const std::filesystem::path& file) {
  constexpr std::string_view kHeader("SQLite format 3\0", 16);
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;  // absent (a new store) or unreadable: SQLite says which
  char start[kHeader.size()] = {};
  in.read(start, static_cast<std::streamsize>(kHeader.size()));
  size_t got = static_cast<size_t>(in.gcount());
  return got > 0 && std::string_view(start, got) != kHeader;
}

OpenAttempt TryOpen(const std::filesystem::path& file) {
  OpenAttempt attempt;
  if (LacksDatabaseHeader(file)) {
    attempt.damaged = true;
    attempt.error = "not a SQLite database";
    return attempt;
  }
  OpenSteps steps(attempt);
  int rc = sqlite3_open_v2(file.c_str(), &attempt.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  bool ready = rc == SQLITE_OK ? true : steps.Fail(rc, "open");
  if (ready) {
    sqlite3_extended_result_codes(attempt.db, 1);
    sqlite3_busy_timeout(attempt.db, kBusyTimeoutMs);
    ready = steps.CheckIntegrity() && steps.CheckTableShape() && steps.Configure() && steps.LoadRows() &&
            steps.PrepareUpsert();
  }
  if (!ready) {
    CloseConnection(attempt.db, attempt.upsert, attempt.damaged);
    attempt.db = nullptr;
    attempt.upsert = nullptr;
  }
  return attempt;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += std::string(suffix);
  return result;
}

bool AnyExists(const std::filesystem::path& base) {
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(base, ec))) return true;
  for (const char* suffix : kCompanionSuffixes) {
    if (std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(base, suffix), ec))) return true;
  }
  return false;
}

// Moves the file and its companions to "<file>.damaged-N" (the first N free for all of them). Never deletes.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& error) {
  for (int number = 1;; ++number) {
    aside = WithSuffix(file, ".damaged-" + std::to_string(number));
    if (!AnyExists(aside)) break;
  }
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    error = "cannot move it to " + aside.string() + ": " + ec.message();
    return false;
  }
  for (const char* suffix : kCompanionSuffixes) {
    std::filesystem::path companion = WithSuffix(file, suffix);
    if (!std::filesystem::exists(std::filesystem::symlink_status(companion, ec))) continue;
    // A stale WAL or journal beside a fresh store would be replayed into it: better not to open at all.
    std::filesystem::rename(companion, WithSuffix(aside, suffix), ec);
    if (ec) {
      error = "cannot move " + companion.string() + " aside: " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file, Reporter report) {
  auto say = [&report](const std::string& line) {
    if (report) report(line);
  };
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    say("settings store: cannot create the folder of " + file.string() + ": " + ec.message());
    return nullptr;
  }

  OpenAttempt attempt = TryOpen(file);
  if (!attempt.db && attempt.damaged) {
    std::filesystem::path aside;
    std::string moveError;
    if (!MoveAside(file, aside, moveError)) {
      say("settings store: " + file.string() + " is damaged (" + attempt.error + ") and " + moveError);
      return nullptr;
    }
    say("settings store: " + file.string() + " is damaged (" + attempt.error + "); kept it as " +
        aside.string() + " and started a fresh store");
    attempt = TryOpen(file);
  }
  if (!attempt.db) {
    say("settings store: cannot open " + file.string() + ": " + attempt.error);
    return nullptr;
  }
  for (const std::string& note : attempt.notes) say("settings store: " + note + " (" + file.string() + ")");

  return std::unique_ptr<SettingsStore>(
      new SettingsStore(attempt.db, attempt.upsert, std::move(attempt.values), file, std::move(report)));
}

SettingsStore::SettingsStore(sqlite3* db, sqlite3_stmt* upsert,
                             std::map<std::string, Value, std::less<>> values, std::filesystem::path file,
                             Reporter report)
    : db_(db),
      upsert_(upsert),
      values_(std::move(values)),
      file_(std::move(file)),
      report_(std::move(report)) {}

SettingsStore::~SettingsStore() { CloseConnection(db_, upsert_, false); }

int32_t SettingsStore::GetInt(std::string_view key, int32_t fallback) const {
  auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  const auto* number = std::get_if<int64_t>(&found->second);
  if (!number || *number < std::numeric_limits<int32_t>::min() ||
      *number > std::numeric_limits<int32_t>::max()) {
    return fallback;
  }
  return static_cast<int32_t>(*number);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::string(fallback);
  const auto* text = std::get_if<std::string>(&found->second);
  return text ? *text : std::string(fallback);
}

void SettingsStore::SetInt(std::string_view key, int32_t value) { Set(key, Value(int64_t{value})); }

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Set(key, Value(std::string(value)));
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::Set(std::string_view key, Value value) {
  auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    found->second = std::move(value);
  }
  if (pending_.find(key) == pending_.end()) pending_.emplace(key);
}

bool SettingsStore::Save() {
  if (pending_.empty()) return true;
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Report(std::string("save failed to start: ") + sqlite3_errmsg(db_));
    return false;
  }
  for (const std::string& key : pending_) {
    const Value& value = values_.find(key)->second;
    bool written = BindUpsert(key, value) && sqlite3_step(upsert_) == SQLITE_DONE;
    std::string error = written ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(upsert_);
    if (!written) {
      RollBack();
      Report("save failed writing a key: " + error);
      return false;
    }
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::string error = sqlite3_errmsg(db_);
    RollBack();
    Report("save failed to commit: " + error);
    return false;
  }
  pending_.clear();
  return true;
}

bool SettingsStore::BindUpsert(const std::string& key, const Value& value) {
  // The bound texts live in values_, which no step of the save changes.
  int rc = sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const auto* number = std::get_if<int64_t>(&value)) {
    return rc == SQLITE_OK && sqlite3_bind_int64(upsert_, 2, *number) == SQLITE_OK;
  }
  if (const auto* text = std::get_if<std::string>(&value)) {
    return rc == SQLITE_OK && sqlite3_bind_text64(upsert_, 2, text->data(), text->size(), SQLITE_STATIC,
                                                  SQLITE_UTF8) == SQLITE_OK;
  }
  return false;  // foreign values are never pending
}

void SettingsStore::RollBack() {
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SettingsStore::Report(std::string_view what) const {
  if (report_) report_("settings store: " + std::string(what) + " (" + file_.string() + ")");
}

}  // namespace engine
