/*
 * Keeps the fixed table of tracks, built on the first call and handed out by reference, and finds
 * a track's kind by exact scene name, giving nullopt when none matches.
 */
#include "content/tracks/track_catalogue.hpp"

namespace content::tracks {

const std::vector<TrackEntry>& trackCatalogue() {
    static const std::vector<TrackEntry> kTracks = {
        {"MountainPass", TrackKind::MountainPass, 15000, false},
        {"SnowCourse", TrackKind::SnowCourse, 25000, false},
        {"NightHarbour", TrackKind::NightHarbour, 35000, false},
        {"RaceStrip", TrackKind::RaceStrip, 20000, true},
    };
    return kTracks;
}

std::optional<TrackKind> trackByName(std::string_view scene) {
    for (const TrackEntry& entry : trackCatalogue()) {
        if (entry.scene == scene) return entry.kind;
    }
    return std::nullopt;
}

}  // namespace content::tracks
