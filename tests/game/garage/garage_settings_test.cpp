/*
 * Tests the reader of the garage settings, once on the shipped JSON and then on copies with a
 * single member spoiled. The broken cases load the shipped file, overwrite one place, write the
 * result to the temporary directory and expect readGarageSettings to throw an AssetError that
 * names both the file and the JSON pointer. The cases share one temporary file name, so each
 * overwrites what the one before it left.
 */
#include <cctype>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/garage/garage_settings.hpp"
#include "engine/core/asset.hpp"

namespace content::garage {
namespace {

const std::filesystem::path kShipped = std::filesystem::path(COUNTERSTEER_CONTENT_DIR) / "garage" / "garage.json";

TEST(GarageSettings, ShippedFile_OffersTwoFreeTracksAndPricesEveryCategory) {
    const GarageSettings settings = readGarageSettings(kShipped);
    ASSERT_GE(settings.tracks.size(), 4u);
    EXPECT_EQ(settings.tracks[0].scene, "City1");
    EXPECT_GT(settings.tracks[2].price, 0);
    EXPECT_GT(settings.tracks[3].price, settings.tracks[2].price);
    EXPECT_EQ(settings.dailyBonus.size(), 4u);
    EXPECT_TRUE(std::is_sorted(settings.dailyBonus.begin(), settings.dailyBonus.end())) << "the bonus rises by the day";
    EXPECT_NE(settings.cashCode, settings.cashCode2);
    EXPECT_EQ(settings.cars, (std::vector<std::string>{"cars/Kestrel", "cars/Brawler", "cars/Monsoon", "cars/Wren",
                                                        "cars/Halcyon"}))
        << "the garage's car order is every level's spawn order";
}

struct BrokenCase {
    const char* pointer;      ///< the member broken
    nlohmann::json value;     ///< what it is set to
    const char* reported;     ///< the place the error names
};

class BrokenSettings : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSettings, NamesTheFileAndThePlace) {
    nlohmann::json json;
    std::ifstream(kShipped) >> json;
    // The pointer may step through arrays as well as objects: "/tracks/2/price" is the price of
    // the third track. Everything else keeps its shipped value, so the error can only come from
    // this member.
    json[nlohmann::json::json_pointer(GetParam().pointer)] = GetParam().value;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "countersteer-broken-garage.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the reader opens the file.
    std::ofstream(file) << json.dump();
    try {
        readGarageSettings(file);
        // FAIL leaves the test body here. An exception of another type passes the catch below and
        // fails the test too.
        FAIL() << "accepted";
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().reported), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(GarageSettings, BrokenSettings,
                         ::testing::Values(BrokenCase{"/part_prices/Wing", -5, "/part_prices/Wing"},
                                           BrokenCase{"/tracks/2/price", -1, "/tracks/2/price"},
                                           BrokenCase{"/daily_bonus/1", "lots", "/daily_bonus/1"},
                                           BrokenCase{"/cash_code", 5000, "/cash_code"},
                                           BrokenCase{"/highlighted_color", nlohmann::json::array({1, 2}), "/highlighted_color"}),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in a test name,
                             // so "/tracks/2/price" becomes "_tracks_2_price".
                             std::string name;
                             for (char c : std::string(info.param.pointer)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
}  // namespace content::garage
