/*
 * Makes the music tracks on low-priority worker threads and hands the samples to clips announced
 * in the constructor. A wanted clip calls back into want(), which fills the queue and starts the
 * workers the first time; makeAll() can start them too, then waits. Each worker pops one index at
 * a time and runs make(), which reads the cached file or renders the track and then writes it.
 * m_mutex guards the queue and the tracks' done and rendered flags, while m_tracks keeps its size
 * after construction, so references into it stay valid without the lock.
 */
#include "content/audio/music_library.hpp"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "content/audio/cache_files.hpp"
#include "content/audio/music_tracks.hpp"
#include "content/audio/ogg_vorbis.hpp"
#include "engine/core/log.hpp"

namespace content::audio {

namespace fs = std::filesystem;

namespace {

/// Niceness of the worker threads (0 normal, 19 lowest).
constexpr int kWorkerNice = 10;

}  // namespace

std::string musicCacheFileName(const music::TrackDesign& design) {
    // Both versions are part of the name, so raising either one makes the lookup miss the old
    // file.
    return fmt::format("{}.v{}-{}.ogg", design.name, kSharedGeneratorVersion, kMusicVersion);
}

unsigned defaultMusicWorkers() {
    // The cores this process may run on, which a pinned run has fewer of
    // than the machine.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // If the affinity call fails, hardware_concurrency() stands in; it may return 0, which the
    // max() below absorbs.
    const int cores = ::sched_getaffinity(0, sizeof(allowed), &allowed) == 0
                          ? CPU_COUNT(&allowed)
                          : static_cast<int>(std::thread::hardware_concurrency());
    // With six tracks, 8 cores give min(7, 6) = 6 workers, and a single core still gives one. The
    // track list must not be empty, because std::clamp needs an upper bound of at least 1.
    return std::clamp(static_cast<unsigned>(std::max(cores, 2) - 1), 1u, static_cast<unsigned>(musicTracks().size()));
}

MusicLibrary::MusicLibrary(fs::path cacheDir, unsigned workers)
    : m_cacheDir(std::move(cacheDir)), m_link(std::make_shared<Link>(Link{this})), m_workerCount(workers) {
    for (const music::TrackDesign& design : musicTracks()) {
        auto wanted = [link = std::weak_ptr<Link>(m_link), name = design.name] {
            if (const auto l = link.lock(); l && l->library) l->library->want(name);
        };
        // Keeps a pointer to the design, so the list behind musicTracks() must outlive the
        // library.
        m_tracks.push_back({&design,
                            std::make_shared<engine::audio::AudioClip>(design.name, music::trackFrames(design), 2,
                                                                       kSampleRate, std::move(wanted)),
                            false, false});
    }
}

MusicLibrary::~MusicLibrary() {
    // Cut first, so that a clip wanted from here on finds no library to call.
    m_link->library = nullptr;
    {
        // Under the lock, so that no worker misses the wake-up between its
        // check and its wait.
        std::lock_guard lock(m_mutex);
        m_queue.clear();
        for (std::jthread& worker : m_workers) worker.request_stop();
    }
    // A stop request does not wake a plain condition variable, hence the notification. The lock
    // must be free before the join, since a worker finishing a track takes it to set its flags.
    m_changed.notify_all();
    m_workers.clear();  // joins
}

std::shared_ptr<engine::audio::AudioClip> MusicLibrary::clip(std::string_view name) {
    for (const Track& track : m_tracks)
        if (track.design->name == name) return track.clip;
    return nullptr;
}

void MusicLibrary::want(std::string_view name) {
    if (m_workerCount == 0) return;
    std::lock_guard lock(m_mutex);
    const auto found = std::find_if(m_tracks.begin(), m_tracks.end(), [&](const Track& t) { return t.design->name == name; });
    if (found == m_tracks.end()) return;
    const auto index = static_cast<std::size_t>(found - m_tracks.begin());
    // With six tracks and index 2 wanted first, the queue becomes 2, 0, 1, 3, 4, 5.
    if (!m_started) {
        // The wanted track first, then the others in their order.
        m_queue.push_back(index);
        for (std::size_t i = 0; i < m_tracks.size(); ++i)
            if (i != index) m_queue.push_back(i);
        startLocked();
        return;
    }
    const auto queued = std::find(m_queue.begin(), m_queue.end(), index);
    if (queued == m_queue.end() || queued == m_queue.begin()) return;  // begun already, or next anyway
    // A queue of 3, 4, 5 becomes 5, 3, 4 when 5 is wanted. No worker needs waking, as the queue
    // was not empty before.
    m_queue.erase(queued);
    m_queue.push_front(index);
}

CacheReport MusicLibrary::makeAll() {
    if (m_workerCount == 0) throw std::logic_error("music library without workers cannot make tracks");
    std::unique_lock lock(m_mutex);
    if (!m_started) {
        for (std::size_t i = 0; i < m_tracks.size(); ++i) m_queue.push_back(i);
        startLocked();
    }
    // Waiting releases the lock, which lets the workers take tracks and report them.
    m_changed.wait(lock, [this] { return std::all_of(m_tracks.begin(), m_tracks.end(), [](const Track& t) { return t.done; }); });
    CacheReport report;
    for (const Track& track : m_tracks) (track.rendered ? report.generated : report.reused).push_back(track.design->name);
    return report;
}

// The caller holds m_mutex and has filled the queue; new threads block on the lock until it is
// released.
void MusicLibrary::startLocked() {
    m_started = true;
    for (unsigned i = 0; i < m_workerCount; ++i) m_workers.emplace_back([this](std::stop_token stop) { work(stop); });
}

// On Linux niceness belongs to the thread, so passing the thread id lowers this worker alone.
void MusicLibrary::work(std::stop_token stop) {
    // Below the game's own threads: on a machine with few cores the frames
    // come first and the music fills the gaps.
    if (::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kWorkerNice) != 0)
        engine::log::info("music: worker priority unchanged ({})", std::strerror(errno));
    for (;;) {
        std::size_t index = 0;
        {
            std::unique_lock lock(m_mutex);
            // Nothing refills the queue once work has started, so idle workers sleep here until
            // the destructor stops them.
            m_changed.wait(lock, [&] { return stop.stop_requested() || !m_queue.empty(); });
            if (stop.stop_requested()) return;
            index = m_queue.front();
            m_queue.pop_front();
        }
        Track& track = m_tracks[index];
        bool rendered = false;
        // RenderStopped is a std::runtime_error, so its handler must precede the general one,
        // which would log a stop as a failure.
        try {
            rendered = make(track, stop);
        } catch (const music::RenderStopped&) {
            return;
        } catch (const CodecStopped&) {
            return;
        } catch (const std::exception& e) {
            engine::log::error("music: track '{}' could not be made; it stays silent: {}", track.design->name, e.what());
        }
        {
            std::lock_guard lock(m_mutex);
            // Set after a failure too, or makeAll() would wait forever.
            track.done = true;
            track.rendered = rendered;
        }
        m_changed.notify_all();
    }
}

bool MusicLibrary::make(Track& track, std::stop_token stop) {
    const music::TrackDesign& design = *track.design;
    const fs::path file = m_cacheDir / musicCacheFileName(design);
    std::error_code ec;
    // The error_code form reports a failed lookup as false, which leads to rendering instead of an
    // exception.
    if (fs::exists(file, ec)) {
        try {
            Clip cached = readOggVorbis(file, stop);
            if (cached.channels == 2 && cached.sampleRate == kSampleRate && cached.frames() == music::trackFrames(design)) {
                track.clip->deliver(std::move(cached.samples));
                return false;
            }
            engine::log::warning("sound cache: regenerating {}: it does not have the track's length", file.string());
        } catch (const OggVorbisError& e) {
            engine::log::warning("sound cache: regenerating broken file: {}", e.what());
        }
    }
    Clip clip = music::renderTrack(design, stop);
    // Not moved, unlike the cached samples above, because writeOggVorbis() still needs them.
    track.clip->deliver(clip.samples);
    // Heard from now on; the file only spares the next start the rendering.
    const fs::path part = partFileFor(file);
    // Writing under another name and renaming at the end keeps a half-written file from ever
    // appearing under the final one.
    try {
        fs::create_directories(m_cacheDir);
        removeOtherVersions(m_cacheDir, design.name, file.filename().string());
        writeOggVorbis(part, clip, stop);
        fs::rename(part, file);
    } catch (const CodecStopped&) {
        fs::remove(part, ec);
        throw;
    } catch (const std::exception& e) {
        // A failed write costs only the cached copy: the track is already delivered, so the result
        // is still true.
        fs::remove(part, ec);
        engine::log::warning("sound cache: cannot keep track '{}': {}", design.name, e.what());
    }
    return true;
}

}  // namespace content::audio
