#pragma once
// `WatchVideo`: a second free-cash button. It pulses, alternates its caption
// between "GET\n500$" and "WATCH\nVIDEO" every 1.5 s and, pressed, pays the
// reward, asks the scene's `Ads` for an advert and hides itself until the
// scene is entered again.

#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/ui/text.hpp"
#include "game/rewards/ads.hpp"

namespace game {

class WatchVideo : public engine::Reflected<WatchVideo, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "WatchVideo";
    static void reflect(engine::TypeBuilder<WatchVideo>& t);

    static constexpr float kCaptionPeriod = 1.5f;  ///< s
    static constexpr const char* kCaptionGet = "GET\n500$";
    static constexpr const char* kCaptionWatch = "WATCH\nVIDEO";

    engine::Ref<Ads> ads_manager;       ///< asked for the advert
    engine::Ref<engine::ui::Text> Bank;  ///< the cash readout
    engine::Ref<engine::ui::Text> text;  ///< the button's caption
    float bounce = 0.0f;                 ///< current pulse, 0..0.1
    float timer = kCaptionPeriod;        ///< s until the caption changes

    void start() override;
    void fixedUpdate() override;

    void ShowAd();
};

}  // namespace game
