#pragma once
// The game's music: six tracks made by the sequencer, each with its own name
// and mood. The names are what the player sees when a track starts.

#include <vector>

#include "content/audio/music_sequencer.hpp"

namespace content::audio {

const std::vector<music::TrackDesign>& musicTracks();

}  // namespace content::audio
