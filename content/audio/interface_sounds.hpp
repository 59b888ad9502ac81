#pragma once
// Interface and pickup sounds. The three clicks differ by meaning: moving
// around is soft, buying is bright, a refusal is low and dull.

#include "content/audio/clip.hpp"

namespace content::audio {

Clip generateClickSimple();  ///< "Click_Simple": soft 40 ms tick for navigation
Clip generateClickBuy();     ///< "Click_Buy": bright two-note chime for a purchase
Clip generateClickError();   ///< "Click_Error": low, dull double buzz for a refusal
Clip generateHorn();         ///< "Horn": two-tone car horn, a seamless 1 s loop (held while the button is)
Clip generatePickupChime();  ///< "Pickup": rising bell arpeggio for collecting an item

}  // namespace content::audio
