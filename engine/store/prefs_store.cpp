#include "engine/store/prefs_store.hpp"

#include <type_traits>

#include <fmt/format.h>
#include <fmt/std.h>

#include "engine/core/log.hpp"
#include "engine/store/prefs_database.hpp"

namespace engine {
namespace {

// Why NORMAL rather than FULL: in WAL mode NORMAL already keeps every
// committed frame when the process dies (crash, SIGKILL, Android killing the
// app), which is how a phone game usually ends; only a power cut or kernel
// crash can lose the last frames' sets, and even then the file stays
// consistent. FULL makes every commit wait for an fsync on the main thread,
// once per frame that set anything: measured with bench/store_bench.cpp
// (BM_CommitBySync, release build, ext4 on a virtual disk) a one-key commit
// costs 28 us at NORMAL and 242 us at FULL. No phone was measured; fsync on
// mobile flash is commonly slower than that virtual disk, against a 16.7 ms
// frame. Losing a few frames of progress on a power cut is the cheaper price.
constexpr Durability kDurability = Durability::ProcessCrash;

template <typename T>
constexpr PrefsKind kindFor() {
    if constexpr (std::is_same_v<T, int32_t>) return PrefsKind::Int;
    if constexpr (std::is_same_v<T, float>) return PrefsKind::Float;
    return PrefsKind::String;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::open(const std::filesystem::path& path) {
    PrefsDatabase::Opened opened = PrefsDatabase::open(path, kDurability);
    std::unique_ptr<PrefsStore> store(new PrefsStore(std::move(opened.database), fmt::format("{}", path)));
    store->m_values.reserve(opened.rows.size());
    for (auto& [key, value] : opened.rows) store->m_values.emplace(std::move(key), Entry{std::move(value)});
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::inMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore(nullptr, "(in memory)"));
}

PrefsStore::PrefsStore(std::unique_ptr<PrefsDatabase> database, std::string name)
    : m_database(std::move(database)), m_name(std::move(name)) {}

PrefsStore::~PrefsStore() { commit(); }

template <typename T>
T PrefsStore::read(std::string_view key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return T{};
    if (const T* value = std::get_if<T>(&it->second.value)) return *value;
    if (m_kindWarnedKeys.emplace(key).second) {
        log::warning("saved player state {}: key {} is stored as {} but was read as {}; reading {}'s default",
                     m_name, keyForLog(key), kindName(kindOf(it->second.value)), kindName(kindFor<T>()),
                     kindName(kindFor<T>()));
    }
    return T{};
}

int32_t PrefsStore::getInt(std::string_view key) const { return read<int32_t>(key); }

float PrefsStore::getFloat(std::string_view key) const { return read<float>(key); }

std::string PrefsStore::getString(std::string_view key) const { return read<std::string>(key); }

bool PrefsStore::hasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

PrefsStore::Entry& PrefsStore::entryToWrite(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) it = m_values.emplace(std::string(key), Entry{}).first;
    if (!it->second.pending) {
        m_pending.push_back(&*it);
        it->second.pending = true;
    }
    return it->second;
}

void PrefsStore::setInt(std::string_view key, int32_t value) { entryToWrite(key).value = value; }

void PrefsStore::setFloat(std::string_view key, float value) { entryToWrite(key).value = value; }

void PrefsStore::setString(std::string_view key, std::string_view value) {
    PrefsValue& stored = entryToWrite(key).value;
    if (auto* text = std::get_if<std::string>(&stored)) {
        text->assign(value);  // reuses the buffer of a string that is set every frame
    } else {
        stored.emplace<std::string>(value);
    }
}

void PrefsStore::commit() {
    if (m_pending.empty()) return;
    if (m_database) {
        try {
            PrefsDatabase::Batch batch = m_database->beginBatch();
            for (const Map::value_type* entry : m_pending) batch.put(entry->first, entry->second.value);
            batch.commit();
        } catch (const StoreError& error) {
            // A full disk would fail every frame: one line, then silence until it works again.
            if (!m_commitFailing) {
                log::error("{}; {} changed keys stay pending and will be retried", error.what(), m_pending.size());
            }
            m_commitFailing = true;
            return;
        }
        if (m_commitFailing) log::info("saved player state {}: saving works again", m_name);
        m_commitFailing = false;
    }
    for (Map::value_type* entry : m_pending) entry->second.pending = false;
    m_pending.clear();
}

}  // namespace engine
