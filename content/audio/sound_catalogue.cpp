/*
 * Lists the short clips as recipes and the music tracks by name. Building the list runs no
 * generator: each recipe carries a callable that makes its clip when invoked. Both functions build
 * a fresh vector on every call, so callers may keep or change what they get.
 */
#include "content/audio/sound_catalogue.hpp"

#include "content/audio/effect_sounds.hpp"
#include "content/audio/engine_sound.hpp"
#include "content/audio/interface_sounds.hpp"
#include "content/audio/music_tracks.hpp"
#include "content/audio/tyre_sounds.hpp"

namespace content::audio {

std::vector<ClipRecipe> soundCatalogue() {
    std::vector<ClipRecipe> recipes;
    // The kind is captured by value, as the recipe outlives this loop.
    for (EngineKind kind : kEngineKinds)
        recipes.push_back({engineClipName(kind), 2, [kind] { return generateEngineLoop(kind); }});
    recipes.push_back({"Turbo", 7, generateTurboWhistle});
    recipes.push_back({"FullBoost", 8, generateFullBoost});
    recipes.push_back({"BlowOff", 5, [] { return generateBlowOff(false); }});
    recipes.push_back({"BlowOff_FullBoost", 5, [] { return generateBlowOff(true); }});
    // Names count from 1 but generators from 0: "Crash_1" calls generateCrash(0) and "Crash_3"
    // calls generateCrash(2). Capturing v by value gives each recipe its own variant.
    for (int v = 0; v < 3; ++v) {
        recipes.push_back({"Backfire_" + std::to_string(v + 1), 2, [v] { return generateBackfire(v); }});
        recipes.push_back({"Crash_" + std::to_string(v + 1), 2, [v] { return generateCrash(v); }});
        recipes.push_back({"Impact_" + std::to_string(v + 1), 1, [v] { return generateImpact(v); }});
    }
    recipes.push_back({"TyreSqueal", 3, generateTyreSqueal});
    recipes.push_back({"TyreScrub", 1, generateTyreScrub});
    recipes.push_back({"Click_Simple", 1, generateClickSimple});
    recipes.push_back({"Click_Buy", 1, generateClickBuy});
    recipes.push_back({"Click_Error", 1, generateClickError});
    recipes.push_back({"Horn", 1, generateHorn});
    recipes.push_back({"Pickup", 1, generatePickupChime});
    return recipes;
}

// Keeps the order of musicTracks().
std::vector<std::string> musicTrackNames() {
    std::vector<std::string> names;
    for (const music::TrackDesign& track : musicTracks()) names.push_back(track.name);
    return names;
}

}  // namespace content::audio
