// The five car templates carry everything a player tells them apart by, and
// their liveries are generated from their paths.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/cars/livery_textures.hpp"
#include "game/vehicle/rim_asset.hpp"
#include "tests/game/vehicle/driving_fixture.hpp"

namespace game::testing {
namespace {

// What one template must contain. driveTrain is 1 for rear drive, 0 for front drive and in between
// for a split.
struct TemplateCase {
    CarCase car;
    float driveTrain;
    bool turbo;
    std::size_t gears;
};

// Names each instance after its car; the test framework needs these names to be unique and free of
// spaces.
std::string templateCaseName(const ::testing::TestParamInfo<TemplateCase>& info) { return info.param.car.name; }
// Found by argument-dependent lookup, so a failure prints the car's name instead of the struct's
// raw bytes.
void PrintTo(const TemplateCase& c, std::ostream* out) { *out << c.car.name; }

class CarTemplates : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(CarTemplates, CarryTheirDrivetrainEnginesPartsAndLiveries) {
    const TemplateCase& expected = GetParam();
    DrivingFixture drive(expected.car.index);
    const Car& car = drive.car();
    // The prefix is the template name plus the suffix of an instantiated copy, such as
    // "Kestrel(Clone)", so renaming a template changes it too.
    EXPECT_EQ(car.keyPrefix(), std::string(expected.car.name) + "(Clone)");
    EXPECT_EQ(car.gameObject().tag, "Player");
    EXPECT_FLOAT_EQ(car.DriveTrain, expected.driveTrain);
    EXPECT_EQ(car.Turbo, expected.turbo);
    EXPECT_TRUE(car.AutoGearBox);

    // This has to stop the test on a mismatch, since front() and back() below need a non-empty
    // list.
    ASSERT_EQ(car.gears.size(), expected.gears);
    EXPECT_GE(car.gears.front(), 3.4f);
    EXPECT_LE(car.gears.front(), 3.8f);
    EXPECT_GE(car.gears.back(), 0.8f);
    EXPECT_LE(car.gears.back(), 0.95f);
    // Ratios must fall strictly from gear to gear; two equal neighbours fail as well.
    for (std::size_t i = 1; i < car.gears.size(); ++i) EXPECT_LT(car.gears[i], car.gears[i - 1]);
    if (!car.Turbo) {
        EXPECT_EQ(car.FullBoostSound->volume(), 0.0f) << "its volume enters the torque";
    }

    EXPECT_GE(car.Engines.size(), 3u);
    EXPECT_LE(car.Engines.size(), 4u);
    // The engine lists run in parallel: entry i of each describes the engine named in Engines[i],
    // so adding an engine means extending all of them.
    EXPECT_EQ(car.EnginePowers.size(), car.Engines.size());
    EXPECT_EQ(car.EnginePrices.size(), car.Engines.size());
    EXPECT_EQ(car.EngineSounds.size(), car.Engines.size());
    EXPECT_EQ(car.EngineCurves.size(), car.Engines.size());
    EXPECT_EQ(car.CurrentEngine, car.Engines.front());
    EXPECT_EQ(car.EnginePrices.front(), 0) << "the stock engine comes with the car";
    // A set drops duplicates, so equal sizes mean that no engine name occurs twice.
    EXPECT_EQ(std::set<std::string>(car.Engines.begin(), car.Engines.end()).size(), car.Engines.size());
    for (std::size_t i = 0; i < car.Engines.size(); ++i) {
        EXPECT_NE(car.EngineSounds[i], nullptr) << car.Engines[i];
        EXPECT_FALSE(car.EngineCurves[i].empty()) << car.Engines[i];
    }

    // The children of a group are its interchangeable parts, picked by index as SetWing does, so a
    // group needs at least three.
    for (const engine::Transform* group : {car.FrontBumpers, car.RearBumpers, car.SideSkirts, car.Wings, car.Exhaust}) {
        ASSERT_NE(group, nullptr);
        EXPECT_GE(group->gameObject().children().size(), 3u) << group->gameObject().name;
        EXPECT_LE(group->gameObject().children().size(), 5u) << group->gameObject().name;
    }
    ASSERT_EQ(car.liveries.size(), 3u);
    for (const auto& livery : car.liveries) {
        // The pointer is checked with an assertion because the next line dereferences it.
        ASSERT_NE(livery, nullptr);
        EXPECT_NE(livery->texture(), nullptr);
    }
    ASSERT_NE(car.rim_asset, nullptr);
    EXPECT_EQ(rimSetChildCount(*car.rim_asset), 7) << "six designs, then the tyre";
    // Index 0 is the starter car, which is left out of the price check.
    if (expected.car.index > 0) {
        EXPECT_GT(car.Price, 0) << "only the starter car is free";
    }
}

// Each row pairs a car with its drive split, turbo and gear count: Monsoon is 0.6, turbocharged,
// with six gears, and Halcyon alone has seven.
INSTANTIATE_TEST_SUITE_P(EveryCar, CarTemplates,
                         ::testing::Values(TemplateCase{kCars[0], 1.0f, false, 6}, TemplateCase{kCars[1], 1.0f, true, 6},
                                           TemplateCase{kCars[2], 0.6f, true, 6}, TemplateCase{kCars[3], 0.0f, false, 6},
                                           TemplateCase{kCars[4], 1.0f, false, 7}),
                         templateCaseName);

TEST(Liveries, DesignsPaintTheirTwoColours) {
    // The path reads design, base colour, second colour, with each colour as six hex digits: black
    // under red here.
    const engine::render::Image stripes = content::cars::liveryImage("stripes/000000/ff0000");
    ASSERT_EQ(stripes.width, content::cars::kLiverySize);
    EXPECT_EQ(stripes.at(10, 10), glm::u8vec4(0, 0, 0, 255)) << "base at the edge";
    EXPECT_EQ(stripes.at(128 + 20, 10), glm::u8vec4(255, 0, 0, 255)) << "a stripe beside the centre line";
    EXPECT_EQ(stripes.at(128, 10), glm::u8vec4(0, 0, 0, 255)) << "the gap between the stripes";
    const engine::render::Image fade = content::cars::liveryImage("fade/0000ff/00ff00");
    // Both fade comparisons are exact, so the blend must already have reached the pure colour five
    // pixels from either end.
    EXPECT_EQ(fade.at(5, 5), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(fade.at(5, 250), glm::u8vec4(0, 255, 0, 255));
}

TEST(Liveries, BadPaths_NameThePathAndTheFault) {
    struct Case {
        const char* path;
        const char* fault;
    };
    // One case for each way a path can fail: an unknown design, a digit outside hex, a three-digit
    // colour and a missing part.
    for (const Case& c : {Case{"zigzag/000000/ffffff", "no design 'zigzag'"}, Case{"stripes/00000g/ffffff", "not a hex"},
                          Case{"stripes/fff/ffffff", "six-digit"}, Case{"stripes/ffffff", "expected <design>"}}) {
        // The exception is caught by hand because its text is examined: it must contain both the
        // whole path and the specific fault.
        try {
            (void)content::cars::liveryImage(c.path);
            ADD_FAILURE() << c.path << " was accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace game::testing
