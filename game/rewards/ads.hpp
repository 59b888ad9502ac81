#pragma once
// `Ads`: the advert controller of a scene. 0.01 s after it is created it
// initialises the advertising network with `appKey` and both advert types,
// shows its free-cash button with 4 chances in 10 and, once the game has run
// for 100 s of game time, asks for an advert unasked on half of the scene
// entries.
//
//   no advert due (Showed) --creation draw / RewardAd / ShowAd--> advert due
//   advert due --a rewarded video, else an interstitial, is loaded: show it--> no advert due
//
// A due advert waits, checked every physics step, until the network has one
// loaded. The reward is paid when the button is pressed, before any advert,
// whether or not one is ever shown.

#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/ui/text.hpp"

namespace game {

class Ads : public engine::Reflected<Ads, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "Ads";
    static void reflect(engine::TypeBuilder<Ads>& t);

    static constexpr int kReward = 500;            ///< "Cash" paid per reward
    static constexpr double kUnaskedAfter = 100.0;  ///< s of game time before an advert may come unasked
    static constexpr float kCaptionPeriod = 2.0f;   ///< s between the reward button's captions
    static constexpr const char* kCaptionWatch = "WATCH\nVIDEO";
    static constexpr const char* kCaptionFree = "FREE\n500 CR!";

    /// The application's key with the advertising network, passed on unchanged.
    std::string appKey;
    /// True while no advert is due; clearing it asks for one.
    bool Showed = true;
    engine::GameObject* reward_button = nullptr;  ///< the free-cash button
    engine::Ref<engine::ui::Text> bank;          ///< the cash readout
    engine::Ref<engine::ui::Text> reward_text;   ///< the button's caption
    float timer_1 = 0.0f;                        ///< s since the caption last changed

    void start() override;
    void fixedUpdate() override;

    /// Pays the reward, shows the new cash, hides the button and asks for an advert.
    void RewardAd();
    /// Asks for an advert.
    void ShowAd();

private:
    engine::Routine initialise();
    void showLoadedAdvert();
    void pulseRewardButton();
};

}  // namespace game
