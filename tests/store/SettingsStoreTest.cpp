// Values, keys and saves of the settings store, checked through the store and through the file itself.
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::SettingsStore;

// Gives each test an empty folder of its own, named after the test and the process, and deletes it
// at the end. Store and raw connections declared in a test body close before the fixture removes
// the folder.
class TempFolder {
 public:
  TempFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("heartline-store-" + std::string(test->name()) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A second connection to the store file, to see what is really on disk and to interfere like another process.
class RawDatabase {
 public:
  // Creates the file if it does not exist yet, so a test can prepare a database before the store
  // first opens it.
  explicit RawDatabase(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~RawDatabase() { sqlite3_close(db_); }

  void Exec(const std::string& sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
    // SQLite allocates the message, so it must be released with sqlite3_free, which accepts null.
    sqlite3_free(error);
  }

  // The first column of the first row as text, "<none>" without a row; ?1 is bound to `key` when given.
  std::string QueryText(const std::string& sql, const std::string* key = nullptr) {
    sqlite3_stmt* query = nullptr;
    // A statement that cannot be prepared returns SQLite's message as the result, so the
    // comparison in the test fails and shows the cause.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &query, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
    // Binding with the explicit size keeps zero bytes inside a key, and SQLITE_TRANSIENT makes
    // SQLite take its own copy.
    if (key) sqlite3_bind_text64(query, 1, key->data(), key->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    std::string result = "<none>";
    if (sqlite3_step(query) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
      // The byte count is asked for after the text, because fetching the text may convert the
      // value. Using it keeps text beyond an embedded zero byte.
      result = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(query, 0))) : "<null>";
    }
    sqlite3_finalize(query);
    return result;
  }

  std::string TypeAndValue(const std::string& key) {
    return QueryText("SELECT typeof(value) || ':' || quote(value) FROM settings WHERE key = ?1", &key);
  }

  // True when no other connection holds the write lock.
  bool CanTakeWriteLock() {
    // Without a wait the answer tells whether the lock is held now, not whether it is freed soon.
    sqlite3_busy_timeout(db_, 0);
    bool taken = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    // The probe gives the lock back at once; otherwise it would block the store's next save
    // itself.
    if (taken) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return taken;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Each Open call adds its messages to the same reports_, so a test that opens the store twice sees
// the messages of both.
class SettingsStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<SettingsStore> Open() {
    auto store = SettingsStore::Open(file_, [this](std::string_view line) { reports_.emplace_back(line); });
    // A failed EXPECT does not end the test, so callers assert again before they use the pointer.
    EXPECT_NE(store, nullptr);
    return store;
  }

  TempFolder folder_;
  // Uses folder_, so it must be declared after it.
  std::filesystem::path file_ = folder_.Path() / "settings.db";
  std::vector<std::string> reports_;
};

TEST_F(SettingsStoreTest, ReadsSeeWritesAtOnceAndFallBackForAbsentOrOtherTypedKeys) {
  auto store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("hearts"), 0);
  EXPECT_EQ(store->GetInt("hearts", 7), 7);
  EXPECT_EQ(store->GetString("name"), "");
  EXPECT_EQ(store->GetString("name", "Mira"), "Mira");
  EXPECT_FALSE(store->HasKey("hearts"));

  store->SetInt("hearts", 3);
  store->SetString("name", "Ilya");
  EXPECT_TRUE(store->HasKey("hearts"));
  EXPECT_EQ(store->GetInt("hearts", 7), 3);
  EXPECT_EQ(store->GetString("name", "Mira"), "Ilya");
  // A value of the other type is not converted: the caller's fallback comes back, as for an absent
  // key.
  EXPECT_EQ(store->GetString("hearts", "none"), "none");
  EXPECT_EQ(store->GetInt("name", -1), -1);

  store->SetString("hearts", "many");  // a key may change type
  EXPECT_EQ(store->GetInt("hearts", -1), -1);
  EXPECT_EQ(store->GetString("hearts"), "many");
  // Pending counts keys, not calls: three writes went to hearts and name, which makes 2.
  EXPECT_EQ(store->PendingCount(), 2u);

  RawDatabase raw(file_);
  // A count of "0" also shows that Open has already made the table, since a missing table would
  // return an error message here.
  EXPECT_EQ(raw.QueryText("SELECT count(*) FROM settings"), "0") << "only Save may write the file";
  EXPECT_TRUE(reports_.empty());
}

TEST_F(SettingsStoreTest, SavedValuesSurviveReopenWithTheirTypes) {
  const std::vector<std::pair<std::string, int32_t>> ints = {{"min", std::numeric_limits<int32_t>::min()},
                                                             {"minus", -1},
                                                             {"zero", 0},
                                                             {"max", std::numeric_limits<int32_t>::max()}};
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"empty", ""}, {"name", "Mira"}, {"long", std::string(100000, 'w')}, {"nul", std::string("a\0b", 3)}};
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    for (const auto& [key, value] : ints) store->SetInt(key, value);
    for (const auto& [key, value] : texts) store->SetString(key, value);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->PendingCount(), 0u);
  }
  auto store = Open();
  ASSERT_NE(store, nullptr);
  for (const auto& [key, value] : ints) {
    // The fallback 42 is none of the saved numbers, so a lost key cannot pass as a stored one, not
    // even for zero.
    EXPECT_EQ(store->GetInt(key, 42), value) << key;
    EXPECT_EQ(store->GetString(key, "fallback"), "fallback") << key;
  }
  for (const auto& [key, value] : texts) {
    EXPECT_EQ(store->GetString(key, "fallback"), value) << key;
    EXPECT_EQ(store->GetInt(key, 42), 42) << key;
  }
  RawDatabase raw(file_);
  EXPECT_EQ(raw.TypeAndValue("min"), "integer:-2147483648");
  EXPECT_EQ(raw.TypeAndValue("name"), "text:'Mira'");
  EXPECT_EQ(raw.TypeAndValue("empty"), "text:''");
  // WAL mode is recorded in the database file, so a separate connection sees the mode that the
  // store chose.
  EXPECT_EQ(raw.QueryText("PRAGMA journal_mode"), "wal");
  EXPECT_TRUE(reports_.empty());
}

TEST_F(SettingsStoreTest, WritesWithoutSaveAreLost) {
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("chapter", 1);
    ASSERT_TRUE(store->Save());
    store->SetInt("chapter", 2);
    store->SetString("outfit", "red dress");
    // One changed key and one new key wait here; leaving the block destroys the store without
    // saving them.
    EXPECT_EQ(store->PendingCount(), 2u);
  }
  auto store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("chapter"), 1);
  EXPECT_FALSE(store->HasKey("outfit"));
  EXPECT_EQ(store->PendingCount(), 0u);
}

// Story choice labels become keys, so any text must work as one, stay distinct and never reach SQL as code.
TEST_F(SettingsStoreTest, AnyTextIsAKeyOfItsOwn) {
  // The list mixes near twins that differ in case, in outer spaces or after a zero byte, with SQL
  // fragments, LIKE wildcards, parameter names, bytes that are not UTF-8 and a key of 5000
  // characters. Each must stay a separate row.
  const std::vector<std::string> keys = {
      "",
      "key",
      "Key",
      "KEY",
      " key",
      "key ",
      "it's",
      "say \"yes\"",
      "'); DROP TABLE settings; --",
      "; DROP TABLE settings",
      "%",
      "_",
      "?1",
      ":key",
      "line\nbreak",
      "💔💘",
      "ключ выбора",
      "مفتاح",
      "a",
      std::string("a\0b", 3),
      "\xff\xfe not utf-8",
      std::string(5000, 'k'),
  };
  // Gives 1, 23, 45 and so on for the even indexes in use. The values are distinct and differ from
  // the -1 fallback, so a mixed up or missing key shows.
  auto valueOf = [](size_t index) { return static_cast<int32_t>(index * 11 + 1); };
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    for (size_t i = 0; i < keys.size(); ++i) {
      if (i % 2 == 0) {
        store->SetInt(keys[i], valueOf(i));
      } else {
        store->SetString(keys[i], "value of " + keys[i]);
      }
    }
    // Equal counts mean no two keys were merged before saving.
    EXPECT_EQ(store->PendingCount(), keys.size());
    ASSERT_TRUE(store->Save());
  }
  auto store = Open();
  ASSERT_NE(store, nullptr);
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE("key #" + std::to_string(i));
    EXPECT_TRUE(store->HasKey(keys[i]));
    if (i % 2 == 0) {
      EXPECT_EQ(store->GetInt(keys[i], -1), valueOf(i));
    } else {
      EXPECT_EQ(store->GetString(keys[i]), "value of " + keys[i]);
    }
  }
  // Three other spellings of this word are stored, so a lookup that ignored case would find one.
  EXPECT_FALSE(store->HasKey("kEy"));
  RawDatabase raw(file_);
  EXPECT_EQ(raw.QueryText("SELECT count(*) FROM settings"), std::to_string(keys.size()));
  // One schema entry means that no key ran as SQL that created another table.
  EXPECT_EQ(raw.QueryText("SELECT count(*) FROM sqlite_schema"), "1");
}

TEST_F(SettingsStoreTest, KeysWrittenByOthersAreKeptUntouched) {
  // Folds every row except hearts into one string with key, type and quoted value. The inner ORDER
  // BY fixes the order, so two such strings can be compared before and after a save.
  const std::string othersRows =
      "SELECT group_concat(key || '=' || typeof(value) || ':' || quote(value), ' ') FROM "
      "(SELECT * FROM settings WHERE key <> 'hearts' ORDER BY key)";
  std::string before;
  {
    RawDatabase raw(file_);
    raw.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
    raw.Exec(
        "INSERT INTO settings VALUES ('future.real', 2.5), ('future.blob', x'00ff10'), "
        "('future.wide', 1099511627776), ('future.text', 'kept'), ('hearts', 1)");
    // Taken inside the block, so the raw connection is closed before the store opens the file.
    before = raw.QueryText(othersRows);
  }
  auto store = Open();
  ASSERT_NE(store, nullptr);
  for (const char* key : {"future.real", "future.blob", "future.wide", "future.text"}) {
    // HasKey is true even for types that neither getter can return, so a fallback from a getter
    // does not prove that a key is absent.
    EXPECT_TRUE(store->HasKey(key)) << key;
  }
  EXPECT_EQ(store->GetInt("future.real", -1), -1);
  EXPECT_EQ(store->GetString("future.real", "f"), "f");
  EXPECT_EQ(store->GetString("future.blob", "f"), "f");
  EXPECT_EQ(store->GetInt("future.wide", -1), -1) << "does not fit 32 bits";
  EXPECT_EQ(store->GetString("future.text"), "kept");
  EXPECT_EQ(store->GetInt("hearts"), 1);

  store->SetInt("hearts", 2);
  ASSERT_TRUE(store->Save());
  // Closes the store so that the comparison looks at the file as it is left behind.
  store.reset();
  RawDatabase raw(file_);
  EXPECT_EQ(raw.QueryText(othersRows), before);
  EXPECT_EQ(raw.TypeAndValue("hearts"), "integer:2");
}

TEST_F(SettingsStoreTest, FailedSaveIsRolledBackAndTriedAgainByTheNextSave) {
  auto store = Open();
  ASSERT_NE(store, nullptr);
  store->SetInt("a", 1);
  ASSERT_TRUE(store->Save());

  RawDatabase raw(file_);
  // The trigger rejects only the key "poison". RAISE(ABORT) undoes just the failing statement and
  // leaves the transaction open, so the rows for "a" and "b" disappear only if the store rolls
  // back.
  raw.Exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'poison' "
      "BEGIN SELECT RAISE(ABORT, 'poison refused'); END");
  store->SetInt("a", 2);  // keys are written in order, so "a" and "b" are in before "poison" fails
  store->SetString("b", "two");
  store->SetInt("poison", 3);
  EXPECT_FALSE(store->Save());
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NE(reports_[0].find("poison refused"), std::string::npos) << reports_[0];
  EXPECT_NE(reports_[0].find(file_.string()), std::string::npos) << reports_[0];
  // All three changes stay pending, those for "a" and "b" included, because the rollback removed
  // them from the file. Reads still give the pending 2 while the file holds the old 1.
  EXPECT_EQ(store->PendingCount(), 3u);
  EXPECT_EQ(store->GetInt("a"), 2);
  EXPECT_EQ(raw.TypeAndValue("a"), "integer:1");
  EXPECT_EQ(raw.TypeAndValue("b"), "<none>");
  EXPECT_TRUE(raw.CanTakeWriteLock()) << "the failed transaction must not stay open";

  raw.Exec("DROP TRIGGER refuse");
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(store->PendingCount(), 0u);
  // The successful path must end its transaction as well, or other writers would be locked out
  // until the store closes.
  EXPECT_TRUE(raw.CanTakeWriteLock()) << "no transaction may stay open between saves";
  store.reset();
  store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("a"), 2);
  EXPECT_EQ(store->GetString("b"), "two");
  EXPECT_EQ(store->GetInt("poison"), 3);
}

TEST_F(SettingsStoreTest, SaveBlockedByAnotherWriterFailsAndSucceedsLater) {
  auto store = Open();
  ASSERT_NE(store, nullptr);
  RawDatabase raw(file_);
  // Takes only the write lock, and the same connection holds it until the COMMIT below.
  raw.Exec("BEGIN IMMEDIATE");
  store->SetInt("hearts", 5);
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(reports_.size(), 1u);
  // The value stays pending after the failure, so the second Save needs no new SetInt.
  EXPECT_EQ(store->PendingCount(), 1u);
  raw.Exec("COMMIT");
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(raw.TypeAndValue("hearts"), "integer:5");
}

TEST_F(SettingsStoreTest, OpenReportsAndReturnsNullWhenNoStoreCanBeMade) {
  std::filesystem::path notAFolder = folder_.Path() / "plain-file";
  { std::ofstream(notAFolder) << "x"; }
  // Calls SettingsStore::Open directly because the fixture's Open expects a store. The parent of
  // the path is a regular file, so no database can be created beneath it.
  auto store = SettingsStore::Open(notAFolder / "settings.db",
                                   [this](std::string_view line) { reports_.emplace_back(line); });
  EXPECT_EQ(store, nullptr);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NE(reports_[0].find("plain-file"), std::string::npos) << reports_[0];
}

}  // namespace
