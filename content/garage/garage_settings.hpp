#pragma once
// What the garage offers, read from content/garage/garage.json: the car
// list, the base price of each part category, the track list, the daily
// bonus amounts and colours, the console codes, the community page, the
// race stakes and the version string under which the game goes online. A price below zero, a
// missing member or one of the wrong kind is an AssetError naming the file
// and the JSON pointer.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "content/garage/ui_builder.hpp"

namespace content::garage {

/// The part categories in viewpoint order: category index i is entry i − 1.
inline constexpr std::array<const char*, 9> kCategories{"Car",        "Paint", "Wheel",   "FrontBumper", "RearBumper",
                                                        "SideSkirts", "Wing",  "Exhaust", "Vinyls"};

struct Track {
    std::string scene;
    int price = 0;  ///< credits
};

struct GarageSettings {
    std::string gameVersion;
    std::vector<std::string> cars;                   ///< template paths, in "Car" order
    std::array<int, kCategories.size()> partPrices{};  ///< credits, by category
    std::vector<Track> tracks;
    std::vector<int> dailyBonus;  ///< credits per slot, rising
    Rgba highlightedColour;
    Rgba disabledColour;
    std::string cashCode;
    std::string cashCode2;
    std::string cooldownCode;
    std::string communityUrl;  ///< the community channel page the main menu links to
    std::vector<int> prizeStakes;  ///< credits
};

GarageSettings readGarageSettings(const std::filesystem::path& file);

}  // namespace content::garage
