#pragma once
// The music tracks as clips made in the background. Each track's clip is
// announced at once (its name and length follow from its design); worker
// threads read it from its Ogg Vorbis file in the sound cache or, when that
// is missing, stale or broken, render it, hand the samples over and then
// write the file for the next start. Work begins with the first track a
// source wants and goes on with the rest, so the menu never waits for music
// and the first track plays as soon as it exists.
//
// Threads: clip(), want() and the destructor are for the main thread; the
// samples arrive from the workers (AudioClip::deliver is safe for that).

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "content/audio/clip_cache.hpp"
#include "content/audio/music_sequencer.hpp"
#include "engine/audio/audio_clip.hpp"

namespace content::audio {

/// Bumped when the music's output changes, so that cached tracks are made again.
inline constexpr int kMusicVersion = 6;

/// "<name>.v<shared>-<music version>.ogg".
std::string musicCacheFileName(const music::TrackDesign& design);

/// Worker threads for the music: every core but one (the game's), at least
/// one, at most one per track.
unsigned defaultMusicWorkers();

class MusicLibrary {
public:
    /// Nothing starts until a track is wanted. With 0 workers tracks are
    /// announced but never made (runs that nobody hears).
    MusicLibrary(std::filesystem::path cacheDir, unsigned workers);
    /// Drops the tracks not begun; running ones give up at their next bar or
    /// chunk, leaving no partial file.
    ~MusicLibrary();
    MusicLibrary(const MusicLibrary&) = delete;
    MusicLibrary& operator=(const MusicLibrary&) = delete;

    /// The track's clip (the same object each time), or null for a name that
    /// is not a track.
    std::shared_ptr<engine::audio::AudioClip> clip(std::string_view name);

    /// Moves the track to the front of the queue and starts the work if it
    /// has not begun.
    void want(std::string_view name);

    /// Makes every track not made yet and waits for all of them (tools,
    /// tests). Throws std::logic_error with 0 workers.
    CacheReport makeAll();

private:
    struct Track {
        const music::TrackDesign* design;
        std::shared_ptr<engine::audio::AudioClip> clip;
        bool done = false;
        bool rendered = false;  ///< made by rendering rather than read from the cache
    };

    void startLocked();
    void work(std::stop_token stop);
    /// Reads or renders one track and delivers it; false when it could not be made.
    bool make(Track& track, std::stop_token stop);

    /// How a clip reaches its library to say it is wanted; cut when the
    /// library goes (a clip may outlive it in an asset cache).
    struct Link {
        MusicLibrary* library;
    };

    std::filesystem::path m_cacheDir;
    std::shared_ptr<Link> m_link;
    unsigned m_workerCount;
    std::vector<Track> m_tracks;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::size_t> m_queue;  ///< tracks not begun, the next first
    bool m_started = false;
    std::vector<std::jthread> m_workers;  ///< last: joined before the rest goes
};

}  // namespace content::audio
