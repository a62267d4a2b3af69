// A damaged store file must never stop the game nor be lost: it is moved aside, kept byte for byte.
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::SettingsStore;
namespace fs = std::filesystem;

// The folder name joins the test name and process id, so tests running at the same time do not
// share files. Leftovers under the same name are removed first. The destructor uses the error code
// overload because a destructor must not throw.
class TempFolder {
 public:
  TempFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() /
            ("heartline-store-" + std::string(test->name()) + "-" + std::to_string(getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// function returns.
void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// sqlite3_open creates the file when it is absent, which the case with the odd table shape relies
// on.
void ExecRaw(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The same size and seed give the same bytes again, so a test can rebuild the expected content
// instead of keeping a copy.
std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// A real store of many pages, closed cleanly so that everything is in the main file.
void MakeRealStore(const fs::path& file) {
  auto store = SettingsStore::Open(file);
  ASSERT_NE(store, nullptr);
  for (int i = 0; i < 400; ++i) {
    store->SetString("chapter." + std::to_string(i) + ".choice", std::string(80, 'c'));
  }
  ASSERT_TRUE(store->Save());
  store.reset();
  // A remaining -wal file could hold pages the main file lacks, and the damage cases alter only
  // the main file.
  ASSERT_FALSE(fs::exists(fs::path(file) += "-wal"));
  ASSERT_GT(fs::file_size(file), 8 * 4096u);
}

// `make` must leave a damaged file at the given path; `name` labels the case in failure messages.
struct DamageCase {
  const char* name;
  std::function<void(const fs::path& file)> make;
};

class SettingsStoreRecoveryTest : public ::testing::Test {
 protected:
  std::unique_ptr<SettingsStore> Open() {
    return SettingsStore::Open(file_, [this](std::string_view line) { reports_.emplace_back(line); });
  }

  // Members are initialised in declaration order, so folder_ must stay above file_, whose path is
  // built from it.
  TempFolder folder_;
  fs::path file_ = folder_.Path() / "settings.db";
  std::vector<std::string> reports_;
};

TEST_F(SettingsStoreRecoveryTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
  const std::vector<DamageCase> cases = {
      {"plain text", [](const fs::path& file) { WriteFile(file, "player=Mira\nhearts=3\n"); }},
      {"random bytes", [](const fs::path& file) { WriteFile(file, RandomBytes(8192, 7)); }},
      {"database truncated mid-page",
       [](const fs::path& file) {
         MakeRealStore(file);
         // Half of a whole number of 4096 byte pages, plus 1000, never falls on a page boundary:
         // 40960 bytes are cut to 21480, which is 5 pages and 1000 bytes.
         fs::resize_file(file, fs::file_size(file) / 2 + 1000);
       }},
      {"database with a page overwritten",
       [](const fs::path& file) {
         MakeRealStore(file);
         std::string bytes = ReadFile(file);
         // For 40960 bytes this is page 5 of 10, bytes 20480 to 24575. The first page with the
         // database header stays intact, so the file still looks like a database and the damage
         // has to be found further in.
         size_t middlePage = bytes.size() / 4096 / 2;
         for (size_t i = 0; i < 4096; ++i) bytes[middlePage * 4096 + i] = "garbage"[i % 7];
         WriteFile(file, bytes);
       }},
      {"database whose settings table has another shape",
       [](const fs::path& file) {
         // This is a sound database to SQLite; only its columns differ from the key and value the
         // store uses.
         ExecRaw(file, "CREATE TABLE settings(name, amount); INSERT INTO settings VALUES(1, 2)");
       }},
  };
  for (const DamageCase& damage : cases) {
    SCOPED_TRACE(damage.name);
    // The cases share one folder. Without emptying it, the file set aside by the previous case
    // would hold number 1 and the next would get another number.
    fs::remove_all(folder_.Path());
    fs::create_directories(folder_.Path());
    reports_.clear();
    damage.make(file_);
    // Read before Open, which moves the file away.
    const std::string original = ReadFile(file_);

    auto store = Open();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find("damaged"), std::string::npos) << reports_[0];
    EXPECT_NE(reports_[0].find("settings.db.damaged-1"), std::string::npos) << reports_[0];
    // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of binary bytes.
    EXPECT_TRUE(ReadFile(folder_.Path() / "settings.db.damaged-1") == original) << "the damaged file changed";
    // MakeRealStore saved this key, so its absence shows that nothing from the damaged file was
    // carried over.
    EXPECT_FALSE(store->HasKey("chapter.1.choice"));

    store->SetInt("fresh", 1);
    ASSERT_TRUE(store->Save());
    // Closing and opening again proves that the replacement is a sound store on disk: the second
    // Open must report nothing.
    store.reset();
    reports_.clear();
    store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(reports_.empty()) << reports_[0];
    EXPECT_EQ(store->GetInt("fresh"), 1);
  }
}

TEST_F(SettingsStoreRecoveryTest, CompanionFilesMoveWithItToTheNextFreeNumber) {
  WriteFile(file_, RandomBytes(4096, 11));
  WriteFile(fs::path(file_) += "-wal", "old wal");
  WriteFile(fs::path(file_) += "-shm", "old shm");
  WriteFile(fs::path(file_) += "-journal", "old journal");
  WriteFile(folder_.Path() / "settings.db.damaged-1", "first damage");
  // Number 1 is taken by a main file and number 2 only by a companion. Both count as used, so the
  // damaged set must get number 3, all four files under the same number.
  WriteFile(folder_.Path() / "settings.db.damaged-2-wal", "a stray companion still takes number 2");

  auto store = Open();
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NE(reports_[0].find("settings.db.damaged-3"), std::string::npos) << reports_[0];
  EXPECT_EQ(ReadFile(folder_.Path() / "settings.db.damaged-1"), "first damage");
  EXPECT_TRUE(ReadFile(folder_.Path() / "settings.db.damaged-3") == RandomBytes(4096, 11))
      << "the damaged file changed";
  EXPECT_EQ(ReadFile(folder_.Path() / "settings.db.damaged-3-wal"), "old wal");
  EXPECT_EQ(ReadFile(folder_.Path() / "settings.db.damaged-3-journal"), "old journal");
  EXPECT_EQ(ReadFile(folder_.Path() / "settings.db.damaged-3-shm"), "old shm");
  EXPECT_FALSE(fs::exists(folder_.Path() / "settings.db.damaged-2"));
  store->SetInt("fresh", 1);
  EXPECT_TRUE(store->Save());
}

TEST_F(SettingsStoreRecoveryTest, EmptyFileIsAFreshStoreNotDamage) {
  // SQLite reads a file of zero bytes as a new, empty database, so there is nothing to set aside.
  WriteFile(file_, "");
  auto store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(reports_.empty());
  store->SetInt("hearts", 2);
  EXPECT_TRUE(store->Save());
  EXPECT_FALSE(fs::exists(folder_.Path() / "settings.db.damaged-1"));
}

TEST_F(SettingsStoreRecoveryTest, LockedFileIsReportedButNeverMovedAside) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // The table and row are committed before BEGIN EXCLUSIVE starts, so the later ROLLBACK only
  // frees the lock and leaves hearts at 4. In the default rollback journal mode an exclusive lock
  // also keeps other connections from reading.
  ASSERT_EQ(sqlite3_exec(other,
                         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                         "INSERT INTO settings VALUES('hearts', 4); BEGIN EXCLUSIVE",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(reports_.size(), 1u);
  EXPECT_FALSE(fs::exists(folder_.Path() / "settings.db.damaged-1"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  reports_.clear();
  // Once the lock is gone the same file opens with its data, which shows the failed attempt did no
  // harm to it.
  auto store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(reports_.empty());
  EXPECT_EQ(store->GetInt("hearts"), 4);
}

}  // namespace
