// What the saved player state promises its readers and writers, in memory and
// across a reopen of the file.

#include "engine/store/prefs_store.hpp"

#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/store/store_test_support.hpp"

namespace engine {
namespace {

using store_test::LogCapture;
using store_test::TempFolder;

// Floats compare by bit pattern so that -0.0, NaN and denormals count.
bool sameValue(const PrefsValue& a, const PrefsValue& b) {
    // Differing kinds are never equal, even int 0 and float 0. This check also keeps
    // std::get<float>(b) below from throwing.
    if (a.index() != b.index()) return false;
    if (const auto* fa = std::get_if<float>(&a)) {
        // Plain == would call NaN different from itself and -0.0 equal to 0.0, hiding a lost sign
        // bit.
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// Picks the getter by kind at run time, so that one loop can read a key both as its own kind and
// as the others.
PrefsValue readAs(const PrefsStore& store, std::string_view key, PrefsKind kind) {
    switch (kind) {
        case PrefsKind::Int: return store.getInt(key);
        case PrefsKind::Float: return store.getFloat(key);
        case PrefsKind::String: return store.getString(key);
    }
    // Reached only by a value outside the three enumerators.
    return {};
}

// What a getter must return for a key that is absent or holds another kind. Since sameValue()
// compares bits, the float default has to be positive zero.
PrefsValue defaultOf(PrefsKind kind) {
    switch (kind) {
        case PrefsKind::Int: return int32_t{0};
        case PrefsKind::Float: return 0.0f;
        case PrefsKind::String: return std::string();
    }
    return {};
}

// get_if yields null for the kinds the value does not hold, so at most one setter runs.
void write(PrefsStore& store, std::string_view key, const PrefsValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) store.setInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.setString(key, *s);
}

// One key and value to store; `name` only labels a failure.
struct RoundTrip {
    std::string name;
    std::string key;
    PrefsValue value;
};

std::vector<RoundTrip> roundTrips() {
    // Adds lines until the text reaches 10240 bytes, so the last one may run slightly past. Each
    // line has a two-byte UTF-8 character, a tab, both quote marks and a newline, and the text
    // serves as a value and as a key.
    const std::string tenKilobytes = [] {
        std::string text;
        for (int i = 0; text.size() < 10 * 1024; ++i) text += "line " + std::to_string(i) + " \xC3\xA9\t'\"\n";
        return text;
    }();
    // All entries go into one store before the first is read back, so the keys must be distinct; a
    // repeated key would overwrite the earlier entry. The empty string and the empty key are
    // ordinary entries that must exist afterwards.
    return {
        {"IntPositive", "Cash", int32_t{1000}},
        {"IntMin", "Low", std::numeric_limits<int32_t>::min()},
        {"IntMax", "High", std::numeric_limits<int32_t>::max()},
        {"FloatFraction", "Volume", 0.1f},
        {"FloatNegativeZero", "Drop", -0.0f},
        {"FloatInfinity", "Far", -std::numeric_limits<float>::infinity()},
        {"FloatNaN", "Odd", std::numeric_limits<float>::quiet_NaN()},
        {"FloatDenormal", "Tiny", std::numeric_limits<float>::denorm_min()},
        {"FloatMax", "Big", std::numeric_limits<float>::max()},
        {"StringEmpty", "PlayerName", std::string()},
        {"StringUnicode", "LastDay", std::string("\xD0\x9F\xD1\x80\xD0\xB8 \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x9A\x97")},
        {"StringLikeSql", "Name", std::string("x'); DROP TABLE prefs; --\"")},
        {"StringTenKilobytes", "Notes", tenKilobytes},
        {"KeyWithQuotes", "it's a \"key\"; --", int32_t{7}},
        {"KeyUnicode", "\xE6\x9D\xB1\xE4\xBA\xAC(Clone)Wheel", int32_t{3}},
        {"KeyTenKilobytes", tenKilobytes, std::string("long key")},
        {"KeyEmpty", "", 2.5f},
    };
}

enum class Backing { Memory, FileReopened };

class PrefsStoreRoundTrip : public testing::TestWithParam<Backing> {};

// Each value written reads back exactly as its own kind, and as the other
// kinds' defaults; the file-backed store does so after a commit and reopen.
TEST_P(PrefsStoreRoundTrip, EveryValue_ReadsBackExactly) {
    TempFolder folder;
    const auto path = folder / "prefs.db";
    std::unique_ptr<PrefsStore> store = GetParam() == Backing::Memory ? PrefsStore::inMemory() : PrefsStore::open(path);
    for (const RoundTrip& trip : roundTrips()) write(*store, trip.key, trip.value);
    if (GetParam() == Backing::FileReopened) {
        store->commit();
        // The old object must be gone before the reopen, so that the values checked below come
        // from the file and not from its memory.
        store.reset();
        store = PrefsStore::open(path);
    }
    // roundTrips() builds the same list on each call, so this second copy holds just what was
    // written.
    for (const RoundTrip& trip : roundTrips()) {
        SCOPED_TRACE(trip.name);
        EXPECT_TRUE(store->hasKey(trip.key));
        const PrefsKind kind = kindOf(trip.value);
        EXPECT_TRUE(sameValue(readAs(*store, trip.key, kind), trip.value));
        for (PrefsKind other : {PrefsKind::Int, PrefsKind::Float, PrefsKind::String}) {
            if (other == kind) continue;
            EXPECT_TRUE(sameValue(readAs(*store, trip.key, other), defaultOf(other)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backings, PrefsStoreRoundTrip, testing::Values(Backing::Memory, Backing::FileReopened),
                         [](const testing::TestParamInfo<Backing>& info) {
                             // These names become part of the test names, which lets a filter pick
                             // one backing.
                             return info.param == Backing::Memory ? "Memory" : "FileReopened";
                         });

// A missing key reads as its kind's default, and hasKey() tells it apart from a key that really
// stores 0.
TEST(PrefsStore, NeverWrittenKey_ReadsDefaults) {
    auto store = PrefsStore::inMemory();
    store->setInt("Cash", 5);
    EXPECT_EQ(store->getInt("Prize"), 0);
    EXPECT_EQ(store->getFloat("MusicVolume"), 0.0f);
    EXPECT_EQ(store->getString("LastDay"), "");
    // Reading did not create the key.
    EXPECT_FALSE(store->hasKey("Prize"));
}

TEST(PrefsStore, Keys_AreCaseSensitive) {
    auto store = PrefsStore::inMemory();
    store->setInt("Cash", 5);
    store->setInt("cash", 9);
    EXPECT_EQ(store->getInt("Cash"), 5);
    EXPECT_EQ(store->getInt("cash"), 9);
    EXPECT_FALSE(store->hasKey("CASH"));
}

TEST(PrefsStore, NewKind_ReplacesTheOldOneOnDisk) {
    TempFolder folder;
    const auto path = folder / "prefs.db";
    {
        auto store = PrefsStore::open(path);
        store->setInt("Engine", 3);
        // Committing between the two sets puts the int on disk first, so the string has to replace
        // a stored row and not merely a pending value.
        store->commit();
        store->setString("Engine", "V8");
        store->commit();
    }
    // Capturing starts after the writes, so the count below covers only the reopening and the
    // reads.
    LogCapture log;
    auto store = PrefsStore::open(path);
    EXPECT_EQ(store->getString("Engine"), "V8");
    EXPECT_EQ(store->getInt("Engine"), 0);
    // Only getInt() asks for the wrong kind; a leftover int row would show up as a different value
    // or count.
    EXPECT_EQ(log.linesAt(log::Level::Warning).size(), 1u);
}

TEST(PrefsStore, KindMismatch_ReadsDefaultAndWarnsOncePerKey) {
    auto store = PrefsStore::inMemory();
    store->setFloat("BodyColorR", 0.5f);
    store->setString("Engine", "V8");
    LogCapture log;

    // Three reads as int and one as string make four mismatches on one key, yet a single warning:
    // the limit is per key, not per call or per requested kind.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(store->getInt("BodyColorR"), 0);
    EXPECT_EQ(store->getString("BodyColorR"), "");
    ASSERT_EQ(log.linesAt(log::Level::Warning).size(), 1u);
    const std::string warning = log.linesAt(log::Level::Warning)[0].message;
    EXPECT_NE(warning.find("\"BodyColorR\""), std::string::npos) << warning;
    // The warning has to name the kind that is stored, which neither of the mismatched reads asked
    // for.
    EXPECT_NE(warning.find("float"), std::string::npos) << warning;

    EXPECT_EQ(store->getFloat("Engine"), 0.0f);
    // A second key gets a warning of its own, so the total goes from 1 to 2.
    EXPECT_EQ(log.linesAt(log::Level::Warning).size(), 2u);
    // The mismatch never changes what is stored.
    EXPECT_EQ(store->getFloat("BodyColorR"), 0.5f);
    EXPECT_EQ(store->getString("Engine"), "V8");
}

TEST(PrefsStore, PendingCount_CountsDistinctKeysUntilCommit) {
    TempFolder folder;
    const auto path = folder / "prefs.db";
    auto store = PrefsStore::open(path);
    store->setInt("Cash", 1);
    store->setInt("Cash", 2);
    store->setFloat("Volume", 1.0f);
    EXPECT_EQ(store->getInt("Cash"), 2);  // a get sees the set before any commit
    // Three sets touch two keys, "Cash" twice and "Volume" once, so the count is 2.
    EXPECT_EQ(store->pendingCount(), 2u);
    store->commit();
    EXPECT_EQ(store->pendingCount(), 0u);
    // A key committed earlier counts again once it is set anew.
    store->setInt("Cash", 3);
    EXPECT_EQ(store->pendingCount(), 1u);
}

TEST(PrefsStore, Closing_CommitsWhatIsPending) {
    TempFolder folder;
    const auto path = folder / "prefs.db";
    {
        auto store = PrefsStore::open(path);
        store->setInt("Cash", 1000);
        store->commit();
        // This set comes after the last explicit commit, so only the closing of the store at the
        // end of the block can bring it to the file.
        store->setInt("Track1", 1);
    }
    auto store = PrefsStore::open(path);
    EXPECT_EQ(store->getInt("Cash"), 1000);
    EXPECT_EQ(store->getInt("Track1"), 1);
}

}  // namespace
}  // namespace engine
