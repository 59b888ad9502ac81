// Store files that cannot be used as they are: broken files are kept aside
// and replaced by a fresh store, a store in use by another process is refused.

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <random>
#include <regex>
#include <string>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/store/broken_store_file.hpp"
#include "engine/store/prefs_store.hpp"
#include "engine/store/sqlite_connection.hpp"
#include "tests/engine/store/child_process.hpp"
#include "tests/engine/store/store_test_support.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using store_test::ChildProcess;
using store_test::LogCapture;
using store_test::readBytes;
using store_test::TempFolder;
using store_test::writeBytes;
using testing::HasSubstr;
using testing::Not;

// The fixed seed gives the same bytes on each run, since the standard fixes the sequence of
// mt19937, so a failing case can be repeated. Each 32-bit draw is cut down to its low byte.
std::string randomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// Fills the store with Key0 to Key(keyCount - 1) through the real code. The store object goes when
// the function returns, so a caller may change the file by other means afterwards.
void writeStoreWithKeys(const fs::path& path, int keyCount) {
    auto store = PrefsStore::open(path);
    for (int i = 0; i < keyCount; ++i) store->setString("Key" + std::to_string(i), std::string(100, 'v'));
}

// One way for a store file to be unusable. `make` gets a path where nothing exists yet and must
// leave the finished file there, with nothing still holding it open. `name` becomes part of the
// test's name, so it may hold letters, digits and underscores only.
struct BrokenFileCase {
    std::string name;
    std::function<void(const fs::path&)> make;
    std::string reason;  // part of the logged error
};

std::vector<BrokenFileCase> brokenFileCases() {
    return {
        {"Garbage",
         [](const fs::path& path) {
             writeBytes(path, randomBytes(4096, 1));
             // The log beside the file makes `originalLog` non-empty in the test, so this case
             // also checks that a log moves together with its store.
             writeBytes(fs::path(path) += "-wal", "a stale log");
         },
         "not an SQLite database"},
        {"ForeignDatabase",
         [](const fs::path& path) {
             auto db = sqlite::Connection::open(path);
             // The file is a sound SQLite database whose user_version is still 0, the value SQLite
             // gives a new file, so it is the foreign table that tells it from an empty one.
             db.execute("CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('ana', 3)");
         },
         "not laid out as a saved player state"},
        {"CurrentVersionOtherLayout",
         [](const fs::path& path) {
             auto db = sqlite::Connection::open(path);
             // A matching version number must not be enough: this prefs table has two columns,
             // where the store's own rows have three values (key, type and value).
             db.execute("CREATE TABLE prefs (key TEXT, value TEXT); PRAGMA user_version = 1");
         },
         "not laid out as a saved player state"},
        {"NewerVersion",
         [](const fs::path& path) {
             writeStoreWithKeys(path, 1);
             // The store is first written by the real code, so the version number is all that
             // differs. The temporary connection closes at the end of the statement.
             sqlite::Connection::open(path).execute("PRAGMA user_version = 2");
         },
         "newer format version 2"},
        {"DamagedPages",
         [](const fs::path& path) {
             writeStoreWithKeys(path, 2000);
             // With n bytes in the file, n / 2 random bytes go over the range from 4096 to 4096 +
             // n / 2. That stays inside the string only while n is at least 8192; the 2000 values
             // of 100 bytes alone take 200,000.
             std::string bytes = readBytes(path);
             // Page 1 (the header and schema) stays; the table's pages do not.
             std::copy_n(randomBytes(bytes.size() / 2, 2).begin(), bytes.size() / 2, bytes.begin() + 4096);
             writeBytes(path, bytes);
         },
         "damaged"},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenFileCase& brokenCase, std::ostream* out) { *out << brokenCase.name; }

class PrefsStoreBrokenFile : public testing::TestWithParam<BrokenFileCase> {};

TEST_P(PrefsStoreBrokenFile, BrokenFile_IsMovedAsideIntactAndAFreshStoreStarts) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    GetParam().make(path);
    // The snapshot must be taken before the store is opened, because opening moves the file away
    // and puts a new one at the same path.
    const std::string original = readBytes(path);
    const std::string originalLog = fs::exists(fs::path(path) += "-wal") ? readBytes(fs::path(path) += "-wal") : "";

    // Capturing starts after the broken file is built, so lines logged while building it do not
    // count, and goes on to the end of the test for the last check.
    LogCapture log;
    {
        auto store = PrefsStore::open(path);
        // Key0 is what the NewerVersion and DamagedPages cases saved, so its absence shows that
        // nothing was carried over from the old file.
        EXPECT_FALSE(store->hasKey("Key0"));
        store->setInt("Cash", 1000);
    }

    std::vector<std::string> moved = folder.namesStartingWith("prefs.db.broken-");
    // The side files share the prefix of the moved store. In the Garbage case the folder holds the
    // moved store and its -wal, and only the first may count towards the one expected.
    std::erase_if(moved, [](const std::string& name) { return name.ends_with("-wal") || name.ends_with("-shm"); });
    ASSERT_EQ(moved.size(), 1u);
    // regex_match must match the whole name, so a name with a further "-2" at its end, as given
    // when the plain one is taken, would fail here.
    EXPECT_TRUE(std::regex_match(moved[0], std::regex(R"(prefs\.db\.broken-\d{8}-\d{6})"))) << moved[0];
    EXPECT_EQ(readBytes(folder / moved[0]), original);
    if (!originalLog.empty()) {
        EXPECT_EQ(readBytes(folder / (moved[0] + "-wal")), originalLog);
    }

    const auto errors = log.linesAt(log::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].message, HasSubstr(path.string()));
    EXPECT_THAT(errors[0].message, HasSubstr((folder / moved[0]).string()));
    EXPECT_THAT(errors[0].message, HasSubstr(GetParam().reason));

    // The fresh store is a store like any other.
    auto reopened = PrefsStore::open(path);
    EXPECT_EQ(reopened->getInt("Cash"), 1000);
    // Still the one error from the first opening: opening the replacement again logged none.
    EXPECT_EQ(log.linesAt(log::Level::Error).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsStoreBrokenFile, testing::ValuesIn(brokenFileCases()),
                         [](const testing::TestParamInfo<BrokenFileCase>& info) { return info.param.name; });

// A bad row costs only itself. The four rows each break the promise of their type: text under int,
// 10000000000 where a 32-bit int ends at 2147483647, 1e300 where a float ends near 3.4e38, and a
// number under string. Each must give one error, and "Cash" must still load.
TEST(PrefsStoreFiles, BrokenRows_AreSkippedAndTheRestLoads) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    {
        auto store = PrefsStore::open(path);
        store->setInt("Cash", 1000);
    }
    // Rows only a hand edit can make: SQLite's ANY column takes them.
    sqlite::Connection::open(path).execute(
        "INSERT INTO prefs VALUES ('TextAsInt', 'int', 'lots'), ('Huge', 'int', 10000000000), "
        "('FarTooBig', 'float', 1e300), ('NumberAsString', 'string', 12)");

    LogCapture log;
    auto store = PrefsStore::open(path);
    EXPECT_EQ(store->getInt("Cash"), 1000);
    const auto errors = log.linesAt(log::Level::Error);
    EXPECT_EQ(errors.size(), 4u);
    for (std::string key : {"TextAsInt", "Huge", "FarTooBig", "NumberAsString"}) {
        EXPECT_FALSE(store->hasKey(key)) << key;
        // File and key must appear in the same line, and the key with its quotes, so that a chance
        // match inside another word does not count.
        const bool named = std::any_of(errors.begin(), errors.end(), [&](const store_test::LogLine& line) {
            return line.message.find(path.string()) != std::string::npos &&
                   line.message.find('"' + key + '"') != std::string::npos;
        });
        EXPECT_TRUE(named) << "no error names the file and key " << key;
    }
    EXPECT_TRUE(folder.namesStartingWith("prefs.db.broken").empty());
}

TEST(PrefsStoreFiles, MovingAsideTwiceInOneSecond_OverwritesNothing) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    // Both calls get one time point, so they work out the same stamp however the clock moves, and
    // the second has to find another name.
    const auto now = std::chrono::system_clock::now();
    writeBytes(path, "first");
    const fs::path first = moveBrokenStoreAside(path, now);
    writeBytes(path, "second");
    // Only the second store has a log. Its new name must be that of its own store plus "-wal",
    // ending in "-2-wal", or the pair would come apart.
    writeBytes(fs::path(path) += "-wal", "second log");
    const fs::path second = moveBrokenStoreAside(path, now);

    EXPECT_EQ(second.string(), first.string() + "-2");
    EXPECT_EQ(readBytes(first), "first");
    EXPECT_EQ(readBytes(second), "second");
    EXPECT_EQ(readBytes(fs::path(second) += "-wal"), "second log");
    EXPECT_FALSE(fs::exists(path));
}

TEST(PrefsStoreFiles, StoreHeldByAnotherProcess_IsRefusedUntilItExits) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    ChildProcess holder("hold", path);
    // Waiting for this line settles the order: without it the test could open the store before the
    // child holds it.
    ASSERT_EQ(holder.readLine(), "ready");

    try {
        PrefsStore::open(path);
        FAIL() << "opened a store that another process holds";
    } catch (const StoreLockedError& error) {
        EXPECT_THAT(error.what(), HasSubstr(path.string()));
        EXPECT_THAT(error.what(), HasSubstr("another Countersteer is running"));
    }

    // The next open comes at once and does not retry, so it relies on the lock being gone when
    // kill() returns.
    holder.kill();
    EXPECT_NO_THROW(PrefsStore::open(path));
}

TEST(PrefsStoreFiles, FolderThatCannotBeCreated_ThrowsStoreErrorNamingIt) {
    TempFolder folder;
    // A regular file in place of the folder stops even root from creating it, which permission
    // bits would not do.
    writeBytes(folder / "taken", "a file where the folder should be");
    const fs::path path = folder / "taken" / "prefs.db";
    try {
        PrefsStore::open(path);
        FAIL() << "opened a store under a file";
    } catch (const StoreError& error) {
        EXPECT_THAT(error.what(), HasSubstr((folder / "taken").string()));
    }
}

// The trigger aborts each INSERT on prefs, while reading still works. Its text can reach the error
// only if opening the store tries an insert, so this test holds open() to a trial write. Without
// one, the player would learn of the trouble at the first save.
TEST(PrefsStoreFiles, StoreThatRefusesWrites_IsAnErrorAtOpenNamingIt) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    {
        auto store = PrefsStore::open(path);
        store->setInt("Cash", 5);
    }
    {
        auto db = sqlite::Connection::open(path);
        db.execute("CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no more saves'); END");
    }
    try {
        PrefsStore::open(path);
        FAIL() << "opened a store that cannot save";
    } catch (const StoreError& error) {
        EXPECT_THAT(error.what(), HasSubstr(path.string()));
        EXPECT_THAT(error.what(), HasSubstr("no more saves"));
    }
}

// Opening a FIFO for reading normally waits until someone opens the other end, and nobody does
// here. If the file type were not dealt with first, this test would hang rather than fail.
TEST(PrefsStoreFiles, FifoInPlaceOfTheStoreOrTheLog_IsRefusedWithoutBlocking) {
    TempFolder folder;
    const fs::path store = folder / "prefs.db";
    const fs::path logFile = folder / "countersteer.log";
    ASSERT_EQ(mkfifo(store.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(logFile.c_str(), 0600), 0);
    try {
        PrefsStore::open(store);
        FAIL() << "opened a FIFO as the store";
    } catch (const StoreError& error) {
        EXPECT_THAT(error.what(), HasSubstr(store.string()));
        EXPECT_THAT(error.what(), HasSubstr("not a regular file"));
    }
    // Unlike a broken store file, something that is not a regular file must not be moved aside.
    EXPECT_TRUE(fs::is_fifo(store)) << "left where it was";
    try {
        log::openFile(logFile);
        FAIL() << "opened a FIFO as the log";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr(logFile.string()));
    }
}

// Read-only files, as a player's machine has them. Root writes whatever the
// file's mode says, so under root the child runs as "nobody", owning the
// folder and its files as a player would.
struct ChildRun {
    // Stays -1 when the child did not exit by itself, for example when a signal ended it, so it
    // matches neither of the codes 0 and 1 that the test expects.
    int exitCode = -1;
    std::string output;  ///< standard output and error
};

// Runs the child program's "save" through a shell and collects its output and exit code. Call it
// after the files are in place, because only what exists by then changes owner.
ChildRun saveAsUnprivilegedUser(const fs::path& folder, const fs::path& store) {
    std::string prefix;
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody) throw std::runtime_error("no user nobody to run the store as");
        // The folder is included because SQLite creates its side files next to the database, and
        // because mkdtemp makes a folder that only its owner can enter.
        std::vector<fs::path> owned = {folder};
        for (const auto& entry : fs::directory_iterator(folder)) owned.push_back(entry.path());
        for (const fs::path& path : owned) {
            if (::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) throw std::runtime_error("cannot chown " + path.string());
        }
        // Clearing the supplementary groups matters as well as the ids: a group kept from root
        // could still give access.
        prefix = "setpriv --reuid=nobody --regid=nogroup --clear-groups -- ";
    }
    // popen hands over standard output only, so errors are merged into it for the test to read.
    const std::string command = prefix + "'" + PREFS_STORE_CHILD + "' save '" + store.string() + "' 2>&1";
    ChildRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe)) run.output += chunk.data();
    // The output is read to its end first, since a child blocked on a full pipe would never exit.
    // pclose then waits for it and returns a wait status, which the macros unpack.
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct ReadOnlyCase {
    std::string name;
    std::function<void(const fs::path&)> make;  ///< after the store is written
    bool saves;
};

void PrintTo(const ReadOnlyCase& readOnlyCase, std::ostream* out) { *out << readOnlyCase.name; }

std::vector<ReadOnlyCase> readOnlyCases() {
    return {
        // The same run with nothing read-only: the child can save at all.
        {"NothingReadOnly", [](const fs::path&) {}, true},
        {"ReadOnlyStore", [](const fs::path& path) { fs::permissions(path, fs::perms(0444)); }, false},
        {"ReadOnlySharedMemory",
         [](const fs::path& path) {
             const fs::path shm = fs::path(path) += "-shm";
             // Only the shared-memory file becomes read-only here, while the store stays writable.
             // It is filled before its mode changes, because an ordinary user could not write it
             // afterwards.
             writeBytes(shm, std::string(32768, '\0'));
             fs::permissions(shm, fs::perms(0444));
         },
         false},
    };
}

class PrefsStoreReadOnly : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(PrefsStoreReadOnly, StoreThatCannotBeWritten_FailsAtOpenNamingIt_AndKeepsWhatWasSaved) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    // The temporary store closes at the end of this statement, so the child does not find it held
    // by the test itself.
    PrefsStore::open(path)->setInt("Cash", 5);
    GetParam().make(path);

    const ChildRun run = saveAsUnprivilegedUser(folder.path(), path);
    if (GetParam().saves) {
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(PrefsStore::open(path)->getInt("saved"), 1);
        return;
    }
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr(path.string()));
    // The newline is part of the pattern, so the word "saved" inside an error message does not
    // count as the child's success line.
    EXPECT_THAT(run.output, Not(HasSubstr("saved\n")));
    EXPECT_TRUE(folder.namesStartingWith("prefs.db.broken").empty()) << "a store that is only read-only was moved aside";
    // Undoes what the case did, so that the last open can succeed. Removing a -shm file that does
    // not exist is no error.
    fs::permissions(path, fs::perms(0644));
    fs::remove(fs::path(path) += "-shm");
    EXPECT_EQ(PrefsStore::open(path)->getInt("Cash"), 5);
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsStoreReadOnly, testing::ValuesIn(readOnlyCases()),
                         [](const testing::TestParamInfo<ReadOnlyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
