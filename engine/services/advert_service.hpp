#pragma once
// The advertising network as the game sees it: three calls, whoever serves
// them. On the desktop our house adverts do (content/rewards/house_adverts);
// a phone build puts a real network's SDK behind the same interface.
//
// Types are bit flags: initialise takes the set the game will ask for,
// is-loaded and show take one of them.

#include <string>

namespace engine {

inline constexpr int kAdvertInterstitial = 1;
inline constexpr int kAdvertRewardedVideo = 128;

class AdvertService {
public:
    virtual ~AdvertService() = default;
    /// `appKey` is the application's key with the network, passed as the game has it.
    virtual void initialise(const std::string& appKey, int advertTypes) = 0;
    virtual bool isLoaded(int advertType) = 0;
    /// Takes over the screen for the advert and gives it back afterwards;
    /// false when none of that type could be shown.
    virtual bool show(int advertType) = 0;
};

}  // namespace engine
