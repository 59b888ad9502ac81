/*
 * Checks the torque curve both as a function of pitch and as level data. Evaluation draws straight
 * lines between keys, and the field codec turns JSON pairs into keys, refusing bad ones with a
 * ValueError that names the key.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/vehicle/torque_curve.hpp"

namespace game {
namespace {

TEST(TorqueCurve, Evaluate_JoinsKeysByLinesAndIsFlatBeyondThem) {
    const TorqueCurve curve({{0.2f, 0.5f}, {0.6f, 1.0f}, {1.0f, 0.8f}});
    EXPECT_FLOAT_EQ(curve.evaluate(0.0f), 0.5f);
    // Halfway between 0.2 and 0.6, so halfway between factors 0.5 and 1.0.
    EXPECT_FLOAT_EQ(curve.evaluate(0.4f), 0.75f);
    EXPECT_FLOAT_EQ(curve.evaluate(0.6f), 1.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(0.8f), 0.9f);
    EXPECT_FLOAT_EQ(curve.evaluate(1.5f), 0.8f);
    // A curve without keys yields no torque instead of failing.
    EXPECT_FLOAT_EQ(TorqueCurve().evaluate(0.5f), 0.0f);
}

TEST(TorqueCurve, Decode_ReadsPairsAndRoundTrips) {
    const engine::Value file = engine::Value::fromJson(nlohmann::json::parse("[[0.1, 0.6], [0.9, 1.1]]"));
    const TorqueCurve curve = engine::FieldCodec<TorqueCurve>::decode(file, nullptr);
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_FLOAT_EQ(curve.keys()[1].factor, 1.1f);
    // Encoding and decoding again must give an equal curve, so a saved curve loads back unchanged.
    EXPECT_EQ(engine::FieldCodec<TorqueCurve>::decode(engine::FieldCodec<TorqueCurve>::encode(curve), nullptr), curve);
}

TEST(TorqueCurve, Decode_RejectsBadKeysNamingThem) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Pitches must strictly increase, so a repeated 0.5 is refused. The short pair [0.2] is also
    // out of order, yet its shape is what gets reported, so shape is checked before order.
    const Case cases[] = {
        {"[[0.5, 1.0], [0.5, 0.9]]", "curve key 1 does not follow key 0"},
        {"[[0.5, 1.0], [0.2]]", "curve key 1 must be a [pitch, factor] pair"},
        {"[[0.5, -0.1]]", "curve key 0 has a negative factor"},
        {"[[0.5, \"x\"]]", ""},
        {"{\"a\": 1}", ""},
    };
    for (const Case& c : cases) {
        const engine::Value v = engine::Value::fromJson(nlohmann::json::parse(c.json));
        try {
            (void)engine::FieldCodec<TorqueCurve>::decode(v, nullptr);
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const engine::ValueError& e) {
            // Only a ValueError counts as a refusal. Any other exception type escapes this handler
            // and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace game
