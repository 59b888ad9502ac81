#pragma once
// Our own adverts, for the desktop: the advertising network's three calls
// served with pictures of the game's own cars and tracks.
//
// Loading: both types become loaded `firstLoad` seconds after the first
// initialise, and a type again `reload` seconds after each of its shows.
//
// Showing takes over the screen with the "rewards/AdvertOverlay" template (a
// root kept across scene loads) and stops the game: time scale 0 and master
// volume 0. An interstitial offers its close button after `interstitialClose`
// seconds; a rewarded video first plays its clip (the picture slowly pans and
// zooms, a bar fills) for `rewardedClip` seconds. Closing puts the time
// scale and volume back to exactly what they were and removes the overlay.
//
//   idle --show(type), type loaded--> showing --close button, once offered--> idle
//
// While one shows it holds the keys: no behaviour beneath sees a press, and
// the back key (Escape, a phone's back, pad B) closes it once closing is
// offered and otherwise does nothing.
//
// All timing is real time, since game time stands still while one shows.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/services/advert_service.hpp"

namespace engine {
class GameObject;
}

namespace content::rewards {

struct HouseAdvert {
    std::string picture;   ///< image path for the overlay's picture (a generated PNG)
    /// Makes the picture's file when it is not there yet; throws when it cannot.
    std::function<void()> makePicture;
    std::string headline;  ///< big caption: the car's or the track's name
    std::string line;      ///< smaller caption under it
};

struct HouseAdvertTimings {
    float firstLoad = 3.0f;          ///< s after the first initialise until both types are loaded
    float reload = 30.0f;            ///< s after a show until that type is loaded again
    float interstitialClose = 3.0f;  ///< s before an interstitial can be closed
    float rewardedClip = 10.0f;      ///< s of clip before a rewarded video can be closed
};

class HouseAdverts final : public engine::AdvertService, public engine::EngineSystem {
public:
    static constexpr const char* kOverlayTemplate = "rewards/AdvertOverlay";

    /// `adverts` are shown in turn; with none, nothing ever loads.
    HouseAdverts(engine::Engine& engine, std::vector<HouseAdvert> adverts, HouseAdvertTimings timings = {});

    void initialise(const std::string& appKey, int advertTypes) override;
    bool isLoaded(int advertType) override;
    bool show(int advertType) override;

    void frameBegin(engine::Engine& engine) override;
    void frame(engine::Engine& engine) override;

    bool showing() const { return m_showing.has_value(); }
    /// The close button's action: ends the advert once closing is offered.
    void close();

private:
    struct Slot {
        int type;
        bool wanted = false;
        double loadedAt = -1.0;  ///< real time from which it is loaded; < 0 while none is on its way
    };
    struct Showing {
        int type;
        double startedAt;       ///< real time, s
        float closeAfter;       ///< s
        float savedTimeScale;
        float savedVolume;
        engine::Ref<engine::GameObject> overlay;
    };

    Slot* slot(int advertType);
    void openOverlay(const HouseAdvert& advert, int advertType);
    void animate(float elapsed);
    double now() const;

    engine::Engine& m_engine;
    std::vector<HouseAdvert> m_adverts;
    HouseAdvertTimings m_timings;
    std::vector<Slot> m_slots;
    bool m_initialised = false;
    std::size_t m_next = 0;
    std::optional<Showing> m_showing;
};

}  // namespace content::rewards
