/*
 * Turns one JSON file into a filled settings struct or throws at the first value that does not
 * fit, so a caller gets a complete result or an exception. readGarageSettings parses the file,
 * wraps it in a Reader and walks the members in a fixed order. Getters that take a member name
 * look it up through member, and failed checks end in fail. The JSON pointer of the enclosing
 * object is handed along on each call, which lets the message name the exact spot.
 */
#include "content/garage/garage_settings.hpp"

#include <fmt/format.h>

#include "engine/core/asset.hpp"

namespace content::garage {
namespace {

class Reader {
public:
    Reader(const std::filesystem::path& file, const Json& json) : m_file(file.string()), m_json(json) {}

    [[noreturn]] void fail(const std::string& pointer, const std::string& reason) const {
        throw engine::AssetError(fmt::format("{} at {}: {}", m_file, pointer, reason));
    }

    // A parent that is no object counts as lacking the member, so a bare number as the first track
    // is reported at /tracks/0/scene. The result refers into the parsed document and is valid only
    // as long as that is.
    const Json& member(const Json& object, const std::string& pointer, const char* name) const {
        if (!object.is_object() || !object.contains(name)) fail(pointer + "/" + name, "missing");
        return object.at(name);
    }

    std::string text(const Json& object, const std::string& pointer, const char* name) const {
        const Json& value = member(object, pointer, name);
        if (!value.is_string()) fail(pointer + "/" + name, "expected a string");
        return value.get<std::string>();
    }

    // Takes the value itself, not a member name, so it serves single prices and list entries
    // alike. 5.0 is refused because the parser keeps it as a floating-point number; 0 passes.
    int price(const Json& value, const std::string& pointer) const {
        if (!value.is_number_integer()) fail(pointer, "expected a whole number of credits");
        // Read wide and narrowed only after both range checks: 3000000000 hits the upper bound
        // instead of being squeezed into an int.
        const auto amount = value.get<long long>();
        if (amount < 0) fail(pointer, fmt::format("a price cannot be negative ({})", amount));
        if (amount > 100'000'000) fail(pointer, fmt::format("{} credits is more than a price can be", amount));
        return static_cast<int>(amount);
    }

    std::vector<int> prices(const Json& object, const std::string& pointer, const char* name) const {
        const Json& list = member(object, pointer, name);
        if (!list.is_array() || list.empty()) fail(pointer + "/" + name, "expected a list of prices");
        std::vector<int> out;
        for (std::size_t i = 0; i < list.size(); ++i) out.push_back(price(list[i], fmt::format("{}/{}/{}", pointer, name, i)));
        return out;
    }

    Rgba colour(const Json& object, const std::string& pointer, const char* name) const {
        const Json& value = member(object, pointer, name);
        if (!value.is_array() || value.size() != 4) fail(pointer + "/" + name, "expected [r, g, b, a]");
        Rgba c;
        float* channels[] = {&c.r, &c.g, &c.b, &c.a};
        for (std::size_t i = 0; i < 4; ++i) {
            // The type test must come first, because get<double> on a string would throw the
            // library's own error, without file or pointer.
            if (!value[i].is_number() || value[i].get<double>() < 0.0 || value[i].get<double>() > 1.0) {
                fail(fmt::format("{}/{}/{}", pointer, name, i), "expected a number from 0 to 1");
            }
            *channels[i] = value[i].get<float>();
        }
        return c;
    }

    const Json& root() const { return m_json; }

private:
    std::string m_file;
    // Refers to the caller's document, which must outlive the Reader.
    const Json& m_json;
};

}  // namespace

GarageSettings readGarageSettings(const std::filesystem::path& file) {
    const Json json = engine::readJsonFile(file);
    const Reader read(file, json);
    if (!json.is_object()) read.fail("", "expected an object");
    GarageSettings settings;
    settings.gameVersion = read.text(json, "", "game_version");
    const Json& cars = read.member(json, "", "cars");
    if (!cars.is_array() || cars.empty()) read.fail("/cars", "expected a list of car templates");
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (!cars[i].is_string()) read.fail(fmt::format("/cars/{}", i), "expected a template path");
        settings.cars.push_back(cars[i].get<std::string>());
    }
    const Json& partPrices = read.member(json, "", "part_prices");
    // Filled in kCategories order, whatever the order in the file; members with other names are
    // ignored.
    for (std::size_t i = 0; i < kCategories.size(); ++i) {
        settings.partPrices[i] = read.price(read.member(partPrices, "/part_prices", kCategories[i]),
                                            fmt::format("/part_prices/{}", kCategories[i]));
    }
    const Json& tracks = read.member(json, "", "tracks");
    if (!tracks.is_array() || tracks.size() < 2) read.fail("/tracks", "expected at least the two free tracks");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const std::string at = fmt::format("/tracks/{}", i);
        // Braces evaluate left to right, so a track lacking both members is reported for its
        // scene.
        settings.tracks.push_back({read.text(tracks[i], at, "scene"), read.price(read.member(tracks[i], at, "price"), at + "/price")});
    }
    settings.dailyBonus = read.prices(json, "", "daily_bonus");
    settings.highlightedColour = read.colour(json, "", "highlighted_color");
    settings.disabledColour = read.colour(json, "", "disabled_color");
    settings.cashCode = read.text(json, "", "cash_code");
    settings.cashCode2 = read.text(json, "", "cash_code2");
    settings.cooldownCode = read.text(json, "", "cooldown_code");
    settings.communityUrl = read.text(json, "", "community_url");
    settings.prizeStakes = read.prices(json, "", "prize_stakes");
    return settings;
}

}  // namespace content::garage
