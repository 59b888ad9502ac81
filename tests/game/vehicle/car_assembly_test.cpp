// Creating a car: its parts, its first appearance in the saved state, the
// stored tuning it applies, and each tuning setter.

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/network_service.hpp"
#include "game/vehicle/car_keys.hpp"
#include "tests/game/vehicle/driving_fixture.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/game/vehicle/others_network.hpp"

namespace game::testing {
namespace {

constexpr int kKestrel = 0;
constexpr int kHalcyon = 4;
// Every extra car is put on this same spot. A test that spawns several in turn removes each one
// before the next.
const engine::Vec3 kBeside{10.0f, 0.05f, -250.0f};

// Starts each test with a Kestrel on a fresh store that has already been through its creation
// steps. Tests of stored values write to the store first and then spawn a further car, since the
// values are read while a car is being created.
class CarAssembly : public ::testing::Test {
protected:
    CarAssembly() : drive(kKestrel) { drive.step(3); }  // past the creation sequence
    Car& car() { return drive.car(); }
    engine::PrefsStore& store() { return drive.store(); }
    // Builds the full store key, for example "Kestrel(Clone)BodyColorR". Cars of the same template
    // share the prefix and therefore the stored tuning.
    std::string key(const char* word) { return car().keyPrefix() + word; }
    engine::render::Material& paint() { return *car().BodyColorMaterial->material(); }
    engine::GameObject& wheelMount(int wheel) {
        // The order front left, front right, rear left, rear right is also the order of the wheels
        // in rims_paints.
        engine::Transform* wheels[4] = {car().FLWheel, car().FRWheel, car().RLWheel, car().RRWheel};
        return *wheels[wheel]->gameObject().child("WHEEL");
    }
    DrivingFixture drive;
};

TEST_F(CarAssembly, FreshStore_FirstAppearanceWritesTheStarterKeys) {
    EXPECT_EQ(car().keyPrefix(), "Kestrel(Clone)");
    for (const char* channel : {"BodyColorR", "BodyColorG", "BodyColorB"}) EXPECT_EQ(store().getFloat(key(channel)), 1.0f);
    for (const char* channel : {"RimsColorR", "RimsColorG", "RimsColorB"}) {
        // A missing key reads as 0 as well, so only hasKey can tell that the black was really
        // written. The same goes for "Wheel" below.
        EXPECT_TRUE(store().hasKey(key(channel)));
        EXPECT_EQ(store().getFloat(key(channel)), 0.0f);
    }
    EXPECT_EQ(store().getString(key("Engine")), "KT16 Twin Cam");
    EXPECT_EQ(store().getInt(key("Engine0")), 1);
    EXPECT_FALSE(store().hasKey(key("Engine1")));
    EXPECT_TRUE(store().hasKey(key("Wheel")));
    EXPECT_EQ(store().getInt(key("Wheel")), 0);
    for (int g = 1; g <= 6; ++g) {
        // The keys count gears from 1 while the vector counts from 0.
        EXPECT_FLOAT_EQ(store().getFloat(key(("Gear" + std::to_string(g)).c_str())), car().gears[g - 1]);
    }
    EXPECT_FALSE(store().hasKey(key("Gear7"))) << "six gears";
    EXPECT_EQ(store().getInt(key("NewCar")), 1);
    // The last entry is a complete key, the bare prefix, and is looked up as it stands. The others
    // are words that need the prefix. Comparing with a std::string compares the characters and not
    // the pointers.
    for (const char* untouched : {"BodyColorGlossR", "FrontBumper", "Vinyls", "Drop", "Kestrel(Clone)"}) {
        EXPECT_FALSE(store().hasKey(untouched == std::string("Kestrel(Clone)") ? untouched : key(untouched)))
            << untouched;
    }
}

TEST_F(CarAssembly, FreshStore_ShowsAWhiteNonMetallicBodyBlackRimsStockParts) {
    EXPECT_EQ(paint().color, glm::vec4(1.0f));
    EXPECT_EQ(paint().metallic, 0.0f) << "the unwritten gloss reads as opaque black";
    EXPECT_EQ(paint().mainTexture, nullptr);
    EXPECT_EQ(car().RimsColor, (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    for (engine::Transform* group : {car().FrontBumpers, car().RearBumpers, car().SideSkirts, car().Wings, car().Exhaust}) {
        const auto& variants = group->gameObject().children();
        // Exactly the first variant of each group is on.
        for (std::size_t i = 0; i < variants.size(); ++i) EXPECT_EQ(variants[i]->activeSelf(), i == 0);
    }
    EXPECT_EQ(car().SHP, 170);
}

TEST_F(CarAssembly, SevenGearCar_StoresItsSeventhRatio) {
    // A second fixture with a store of its own, so the ratio has to be read through supercar and
    // not through store().
    DrivingFixture supercar(kHalcyon);
    const std::string prefix = supercar.car().keyPrefix();
    EXPECT_FLOAT_EQ(supercar.store().getFloat(prefix + "Gear7"), supercar.car().gears[6]);
}

TEST_F(CarAssembly, SecondCopy_KeepsTheColoursChosenInTheGarage) {
    // The first car has already set "NewCar" to 1. The second copy shares the prefix, so it must
    // load this value instead of writing the starter colours over it.
    store().setFloat(key("BodyColorR"), 0.3f);
    Car& again = drive.spawnCar("cars/Kestrel", kBeside);
    drive.step(2);
    EXPECT_EQ(store().getFloat(key("BodyColorR")), 0.3f);
    EXPECT_FLOAT_EQ(again.BodyColor.r, 0.3f);
    EXPECT_FLOAT_EQ(again.BodyColorMaterial->material()->color.r, 0.3f);
}

TEST_F(CarAssembly, EachCopyPaintsItsOwnBody) {
    Car& other = drive.spawnCar("cars/Kestrel", kBeside);
    drive.step(2);
    other.SetBodyColor({0.1f, 0.2f, 0.9f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(paint().color, glm::vec4(1.0f)) << "painting one car leaves the other of its template alone";
    auto* body = other.gameObject().find("Model/Body")->getComponent<MeshRendererComponent>();
    // Without this the setter could colour a material that no renderer draws.
    EXPECT_EQ(body->sharedMaterial(0), other.BodyColorMaterial->material()) << "the body draws the car's own paint";
}

TEST_F(CarAssembly, RandomCar_SkipsItsFirstAppearanceAndKeepsTheTemplateRatios) {
    // Marks the template's first appearance as still to come. A normal car would now write its
    // starter keys, so their absence shows that random_car skips that part.
    store().setInt("Halcyon(Clone)NewCar", 0);
    // The callback sets random_car before the car goes through its creation steps, which is when
    // the flag matters.
    Car& random = drive.spawnCar("cars/Halcyon", kBeside, [](Car& c) { c.random_car = true; });
    // Copied before the first step, because stored tuning is applied only after that.
    const std::vector<float> stock = random.gears;
    drive.step(3);
    EXPECT_FALSE(store().hasKey("Halcyon(Clone)BodyColorR"));
    EXPECT_EQ(random.gears, stock) << "ratios that were never stored read 0 and are not used";
    EXPECT_EQ(random.gear, 0) << "still shifting into first";
    drive.step(2);
    EXPECT_EQ(random.gear, 1);
}

TEST_F(CarAssembly, Creation_MountsTheRimSetAndFindsItsParts) {
    for (int w = 0; w < 4; ++w) {
        engine::GameObject& mount = wheelMount(w);
        EXPECT_EQ(mount.child("front1"), nullptr);
        engine::GameObject* rims = mount.child("Rims");
        // Stops the test here if the set is missing, since the next line dereferences it.
        ASSERT_NE(rims, nullptr);
        EXPECT_EQ(rims->children().size(), 7u) << "six designs and the tyre";
        // 0.0006 m along the disc's own x; the wheel pivot scales x by 0.82.
        EXPECT_NEAR(mount.child("g_Brake_Disk_LF")->transform().localPosition().x * 0.82f, 0.0006f, 1e-7f);
    }
    ASSERT_EQ(car().rims_paints.size(), 24u) << "six paintable designs on each of four wheels";
    // The list runs wheel by wheel, six designs each: index 2 × 6 + 4 = 16 is design 4 of the rear
    // left wheel.
    EXPECT_EQ(&car().rims_paints[2 * 6 + 4]->gameObject(), wheelMount(2).child("Rims")->children()[4].get());
    EXPECT_FLOAT_EQ(car().front_offset, -0.78f);
    EXPECT_FLOAT_EQ(car().rear_offset, -0.78f);
    ASSERT_NE(car().Cam, nullptr);
    EXPECT_EQ(car().Cam->gameObject().name, "CAM");
    EXPECT_EQ(car().CamTargetPos, (engine::Vec3{0.0f, 0.65f, -5.2f})) << "the pivot's place in the template";
    const WheelColliderComponent* wheels[4] = {car().FL, car().FR, car().RL, car().RR};
    for (int w = 0; w < 4; ++w) {
        engine::GameObject* smoke = wheels[w]->gameObject().child("smoke");
        ASSERT_NE(smoke, nullptr);
        EXPECT_EQ(smoke->activeSelf(), w >= 2) << "only the rear wheels smoke";
    }
}

TEST_F(CarAssembly, Creation_MovesTheCentreOfMassLowerAndForward) {
    const auto* body = car().gameObject().getComponent<engine::physics::RigidBodyComponent>();
    // The body box of the template is centred at (0, 0.6, -0.175).
    const engine::Vec3 com = body->centerOfMass();
    // Compared with the centre of the box, the centre of mass lies 0.25 m lower (0.6 to 0.35) and
    // 0.2 m further forward (-0.175 to 0.025).
    EXPECT_NEAR(com.x, 0.0f, 1e-4f);
    EXPECT_NEAR(com.y, 0.35f, 1e-4f);
    EXPECT_NEAR(com.z, 0.025f, 1e-4f);
}

TEST_F(CarAssembly, StoredTuning_IsAppliedShortlyAfterCreation) {
    const std::string p = "Kestrel(Clone)";
    store().setInt(p + "FrontBumper", 2);
    store().setInt(p + "Wing", 3);
    store().setInt(p + "Wheel", 3);
    store().setInt(p + "Vinyls", 2);
    store().setString(p + "Engine", "Twin Rotor 13");
    store().setFloat(p + "Drop", 0.04f);
    store().setFloat(p + "Camber", 2.3f);
    store().setFloat(p + "Radius", 0.03f);
    store().setFloat(p + "Gear1", 3.9f);
    store().setFloat(p + "BodyColorGlossR", 0.7f);
    // The values above are stored before the spawn, because the new car reads them only once its
    // short wait is over. Until then it shows stock parts.
    Car& tuned = drive.spawnCar("cars/Kestrel", kBeside);
    EXPECT_FALSE(tuned.FrontBumpers->gameObject().children()[2]->activeSelf()) << "stock until the wait ends";
    drive.step(1);
    EXPECT_TRUE(tuned.FrontBumpers->gameObject().children()[2]->activeSelf());
    EXPECT_TRUE(tuned.Wings->gameObject().children()[3]->activeSelf());
    EXPECT_EQ(tuned.CurrentEngine, "Twin Rotor 13");
    EXPECT_EQ(tuned.SHP, 210);
    EXPECT_EQ(tuned.RevEngineSound->clip(), tuned.EngineSounds[2]);
    EXPECT_FLOAT_EQ(tuned.gears[0], 3.9f);
    // The travel is 0.21 m plus the stored drop: 0.21 + 0.04 = 0.25.
    EXPECT_FLOAT_EQ(tuned.FL->suspensionDistance(), 0.25f);
    // Camber moves the pivot outwards by camber / 230, here 0.01 m, and a fixed 0.017 m goes back
    // inwards. The result is -0.773.
    EXPECT_NEAR(Car::pivotOf(*tuned.FL).localPosition().x, -0.78f - 2.3f / 230.0f + 0.017f, 1e-6f);
    EXPECT_FLOAT_EQ(Car::pivotOf(*tuned.RR).localScale().y, 0.82f);
    // Livery numbers start at 1 because 0 means none, so the stored 2 selects liveries[1].
    EXPECT_EQ(tuned.BodyColorMaterial->material()->mainTexture, tuned.liveries[1]->texture());
    EXPECT_FLOAT_EQ(tuned.BodyColorMaterial->material()->metallic, 0.9f) << "a gloss colour is stored";
}

TEST_F(CarAssembly, PartGroups_SwitchOneVariantAndAnIndexOutsideSwitchesAllOff) {
    car().SetSideSkirts(1);
    const auto& skirts = car().SideSkirts->gameObject().children();
    for (std::size_t i = 0; i < skirts.size(); ++i) EXPECT_EQ(skirts[i]->activeSelf(), i == 1);
    // The indices just below and just above the valid range. Neither may fall back to a
    // neighbouring variant.
    for (int outside : {-1, static_cast<int>(skirts.size())}) {
        car().SetSideSkirts(outside);
        for (const auto& variant : skirts) EXPECT_FALSE(variant->activeSelf()) << outside;
    }
}

TEST_F(CarAssembly, SetRim_SwitchesTheDesignOnEveryWheelAndNeverTheTyre) {
    car().SetRim(4);
    for (int w = 0; w < 4; ++w) {
        const auto& children = wheelMount(w).child("Rims")->children();
        // The bound leaves out the last child, which is the tyre and is checked by itself. Writing
        // i + 1 avoids subtracting from an unsigned size.
        for (std::size_t i = 0; i + 1 < children.size(); ++i) EXPECT_EQ(children[i]->activeSelf(), i == 4);
        EXPECT_TRUE(children.back()->activeSelf());
    }
    // No design has this index, so all six go off, and the tyre must still not be treated as one
    // of them.
    car().SetRim(6);  // the tyre's own index
    for (const auto& child : wheelMount(0).child("Rims")->children()) {
        EXPECT_EQ(child->activeSelf(), child->name == "Tyre");
    }
}

TEST_F(CarAssembly, SetCamber_TiltsAndMirrorsThePivots) {
    struct Case {
        float camber;
        // Expected x of the left pivots. The right ones must have the same value with the opposite
        // sign.
        float leftX;
    };
    for (const Case& c : {Case{0.0f, -0.78f + 0.017f}, Case{4.6f, -0.78f - 0.02f + 0.017f}}) {
        car().SetCamber(c.camber);
        const engine::Transform& fl = Car::pivotOf(*car().FL);
        const engine::Transform& fr = Car::pivotOf(*car().FR);
        EXPECT_NEAR(fl.localPosition().x, c.leftX, 1e-6f);
        EXPECT_NEAR(fr.localPosition().x, -c.leftX, 1e-6f);
        EXPECT_NEAR(Car::pivotOf(*car().RL).localPosition().x, c.leftX, 1e-6f);
        // The tilt is the camber plus one degree, negative on the left. Angles are read back as 0
        // to 360, so for a camber of 4.6 the left wheel shows 354.4 and the right one 5.6.
        EXPECT_NEAR(fl.localEulerAngles().z, 360.0f - c.camber - 1.0f, 1e-3f);
        EXPECT_NEAR(fr.localEulerAngles().z, c.camber + 1.0f, 1e-3f);
        EXPECT_FLOAT_EQ(fl.localPosition().y, 0.366f) << "height stays";
    }
}

TEST_F(CarAssembly, SetRadiusAndSetDrop_ScaleThePivotsAndSetTheTravel) {
    car().SetRadius(0.03f);
    car().SetDrop(-0.03f);
    for (WheelColliderComponent* wheel : {car().FL, car().FR, car().RL, car().RR}) {
        const engine::Vec3 scale = Car::pivotOf(*wheel).localScale();
        EXPECT_FLOAT_EQ(scale.x, 0.82f);
        EXPECT_FLOAT_EQ(scale.y, 0.82f);
        EXPECT_FLOAT_EQ(scale.z, 0.82f);
        // 0.21 m of travel minus 0.03 m.
        EXPECT_FLOAT_EQ(wheel->suspensionDistance(), 0.18f);
    }
    car().SetDrop(-5.0f);  // beyond the slider: its lowest setting
    // The drop is held at -0.10, which leaves 0.21 - 0.10 = 0.11 m.
    EXPECT_FLOAT_EQ(car().FL->suspensionDistance(), 0.11f);
}

TEST_F(CarAssembly, BrokenSavedSuspension_IsTakenIntoTheSliderRangeWithOneWarningNamingTheKey) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* key;
        float stored;
    };
    // Covers values that are not finite, huge ones, and finite ones that merely lie outside the
    // slider, such as a camber of 90.
    const Case cases[] = {{"Radius", 1e30f}, {"Radius", -5.0f}, {"Camber", kNaN}, {"Camber", kInf}, {"Camber", 1e30f},
                          {"Camber", 90.0f}, {"Drop", -5.0f},   {"Drop", 1e30f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        const std::string key = std::string("Wren(Clone)") + c.key;
        store().setFloat(key, c.stored);
        // Created before the spawn and renewed for each case, so the count holds the warnings of
        // this car alone.
        test_support::LogCapture log;
        Car& wren = drive.spawnCar("cars/Wren", kBeside);
        drive.seconds(1.0f);
        std::size_t warnings = 0;
        // The comparison is evaluated first and adds 1 for a line that contains the key, otherwise
        // 0.
        for (const std::string& line : log.lines) warnings += line.find(key) != std::string::npos;
        EXPECT_EQ(warnings, 1u) << ::testing::PrintToString(log.lines);
        const engine::Vec3 at = wren.transform().position();
        // After a second of simulation, a car that fell through the ground or was thrown into the
        // air by its suspension would be outside these limits.
        EXPECT_TRUE(std::isfinite(at.y) && at.y > -0.5f && at.y < 2.0f) << "stands on its wheels at " << at.y;
        for (WheelColliderComponent* wheel : {wren.FL, wren.RR}) {
            EXPECT_GT(Car::pivotOf(*wheel).localScale().y, 0.5f);
            EXPECT_GT(wheel->suspensionDistance(), 0.0f);
        }
        // Put back to 0 so that the next case meets only its own bad value: the three keys belong
        // to the same template and are all read by the next Wren.
        store().setFloat(key, 0.0f);
        drive.engine().destroy(wren.gameObject());
        drive.step(1);
    }
}

TEST_F(CarAssembly, SetEngine_InstallsByNameAndIgnoresUnknownNames) {
    car().SetEngine("Silk Six 25");
    EXPECT_EQ(car().CurrentEngine, "Silk Six 25");
    EXPECT_EQ(car().SHP, 235);
    // The curve and the sound are picked by the same index as the engine, so the two must change
    // together.
    EXPECT_EQ(car().HP, car().EngineCurves[3]);
    EXPECT_EQ(car().RevEngineSound->clip(), car().EngineSounds[3]);
    EXPECT_TRUE(car().RevEngineSound->isPlaying());
    // An unknown or empty name leaves the previous engine fully in place, with its name and its
    // power.
    for (const char* unknown : {"", "V12 Dream"}) {
        car().SetEngine(unknown);
        EXPECT_EQ(car().CurrentEngine, "Silk Six 25");
        EXPECT_EQ(car().SHP, 235);
    }
}

TEST_F(CarAssembly, SetBodyColor_GlossMakesThePaintMetallicWithAFaintGlow) {
    // Alpha separates the first two cases: opaque black means no gloss, while transparent black
    // differs from it and makes the paint metallic. The glow is the gloss divided by 3.5, so 0.7
    // gives 0.2 and 0.35 gives 0.1.
    struct Case {
        engine::Color gloss;
        float metallic;
        glm::vec3 emission;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f, 1.0f}, 0.0f, glm::vec3(0.0f)},
        {{0.0f, 0.0f, 0.0f, 0.0f}, 0.9f, glm::vec3(0.0f)},  // transparent black counts as a colour
        {{0.7f, 0.35f, 0.0f, 1.0f}, 0.9f, glm::vec3(0.2f, 0.1f, 0.0f)},
    };
    for (const Case& c : cases) {
        car().SetBodyColor({0.5f, 0.1f, 0.1f, 1.0f}, c.gloss);
        EXPECT_EQ(paint().color, glm::vec4(0.5f, 0.1f, 0.1f, 1.0f));
        EXPECT_FLOAT_EQ(paint().metallic, c.metallic);
        // The length of the difference covers all three channels in one check.
        EXPECT_NEAR(glm::length(paint().emissionColor - c.emission), 0.0f, 1e-6f);
    }
    EXPECT_EQ(car().BodyColor, (engine::Color{0.5f, 0.1f, 0.1f, 1.0f}));
}

TEST_F(CarAssembly, SetDecal_ShowsALiveryOverWhiteAndZeroRestoresThePaint) {
    car().SetBodyColor({0.2f, 0.6f, 0.3f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    car().SetDecal(2);
    EXPECT_EQ(paint().mainTexture, car().liveries[1]->texture());
    EXPECT_EQ(paint().color, glm::vec4(1.0f));
    // Zero means no livery, and 4 and -1 lie outside the list. All three have to act the same.
    for (int none : {0, 4, -1}) {
        // Puts a livery on again first, so that each value has something to take off.
        car().SetDecal(2);
        car().SetDecal(none);
        EXPECT_EQ(paint().mainTexture, nullptr) << none;
        // The paint chosen before the livery comes back, so the car must remember it while the
        // material is white.
        EXPECT_EQ(paint().color, glm::vec4(0.2f, 0.6f, 0.3f, 1.0f)) << none;
    }
}

TEST_F(CarAssembly, SetRimsColor_PaintsEachRimsOwnMaterial) {
    auto rimAsset = std::dynamic_pointer_cast<MaterialAsset>(drive.engine().assets().find("materials/cars/Rim"));
    ASSERT_NE(rimAsset, nullptr);
    // A copy and not a reference, so that it still holds the old colour after the rims are
    // painted.
    const glm::vec4 stock = rimAsset->material()->color;
    car().SetRimsColor({0.9f, 0.7f, 0.1f, 1.0f});
    for (MeshRendererComponent* rim : car().rims_paints) {
        // A rim with several materials (the generated ones: polished lip, painted spokes) is painted in its second.
        const std::size_t slot = rim->materialCount() == 1 ? 0 : 1;
        EXPECT_TRUE(rim->hasOwnMaterial(slot));
        EXPECT_EQ(rim->material(slot)->color, glm::vec4(0.9f, 0.7f, 0.1f, 1.0f));
    }
    EXPECT_EQ(rimAsset->material()->color, stock) << "the shared rim material is untouched";
    EXPECT_EQ(car().RimsColor, (engine::Color{0.9f, 0.7f, 0.1f, 1.0f}));
}

TEST_F(CarAssembly, Bot_DiffersALittleInGearingAndLook) {
    const std::vector<float> stock = car().gears;
    // AI is set in the callback because gearing and look are varied during creation. The fixture's
    // own car, of the same template, supplies the stock ratios to compare with.
    Car& bot = drive.spawnCar("cars/Kestrel", kBeside, [](Car& c) { c.AI = true; });
    drive.step(1);
    EXPECT_TRUE(bot.AutoGearBox);
    ASSERT_EQ(bot.gears.size(), stock.size());
    for (std::size_t i = 0; i < stock.size(); ++i) {
        // Each ratio may differ by up to 7% either way. The small extra margin allows for float
        // rounding.
        EXPECT_GE(bot.gears[i], stock[i] * 0.93f - 1e-5f);
        EXPECT_LE(bot.gears[i], stock[i] * 1.07f + 1e-5f);
    }
    int shown = 0;
    for (const auto& variant : bot.FrontBumpers->gameObject().children()) shown += variant->activeSelf() ? 1 : 0;
    // Which bumper the bot gets is left open, but exactly one must be on.
    EXPECT_EQ(shown, 1);
}

TEST_F(CarAssembly, OtherPlayersCar_IsNeitherTunedNorDrivenHere) {
    // Installed before the spawn, so the new car counts as another player's from its first step.
    drive.engine().setNetwork(std::make_unique<OthersNetwork>(drive.engine()));
    store().setInt("Wren(Clone)FrontBumper", 1);
    Car& copy = drive.spawnCar("cars/Wren", kBeside);
    // Twice the five steps after which a car driven here is in first gear, so a gear of 0 is not
    // just a shift that is still under way.
    drive.step(10);
    EXPECT_FALSE(copy.isMine);
    EXPECT_TRUE(copy.isOnline);
    EXPECT_EQ(copy.gear, 0) << "no upshift into first";
    // The store asks for bumper 1, yet the stock one stays on because stored tuning is not applied
    // to this copy.
    EXPECT_TRUE(copy.FrontBumpers->gameObject().children()[0]->activeSelf()) << "dressed by replication, not here";
    EXPECT_EQ(copy.Speed, 0.0f) << "the driving step does not run";
    EXPECT_EQ(store().getInt("Wren(Clone)NewCar"), 1) << "its first appearance is written on this device too";
}

TEST_F(CarAssembly, CarMissingItsParts_SaysWhatItLacksAndStaysStill) {
    std::string logged;
    const int listener = engine::log::addListener([&](engine::log::Level level, std::string_view line) {
        // The line is copied into the string, because the view may not outlast the call. Only the
        // latest error is kept.
        if (level == engine::log::Level::Error) logged = line;
    });
    engine::GameObject& bare = drive.engine().activeScene().createObject("Bare");
    Car* broken = bare.addComponent<Car>();
    drive.step(5);
    // The listener refers to a local variable, so it has to be removed before the test ends.
    engine::log::removeListener(listener);
    EXPECT_NE(logged.find("Bare cannot drive"), std::string::npos) << logged;
    EXPECT_NE(logged.find("FL/Collider"), std::string::npos) << logged;
    EXPECT_EQ(broken->gear, 0);
    // These calls have no expected result. The test passes if none of them crashes on a car whose
    // sounds, smoke and wheels were never found.
    broken->ShotBackFire();
    broken->BOV();
    broken->SetRim(1);
}

TEST_F(CarAssembly, TemplateValuesThatCrossClampBounds_AreRaisedWithAWarningNamingTheTemplate) {
    // Has to exist before the spawn, or warnings given during creation would be missed.
    test_support::LogCapture log;
    Car& odd = drive.spawnCar("cars/Wren", kBeside, [](Car& c) {
        c.turbo_bar = -2.0f;
        c.MaxRPM = 100;
    });
    drive.step(3);
    // Both values are raised to the lowest one allowed, 0 for the boost field and 630 for MaxRPM,
    // and the car goes on with them.
    EXPECT_EQ(odd.turbo_bar, 0.0f);
    EXPECT_EQ(odd.MaxRPM, 630);
    EXPECT_TRUE(log.mentions("Wren(Clone): turbo_bar")) << ::testing::PrintToString(log.lines);
    EXPECT_TRUE(log.mentions("Wren(Clone): MaxRPM")) << ::testing::PrintToString(log.lines);
}

TEST(CarKeys, NamesArePrefixWordAndPlainIndex) {
    const CarKeys keys("Wren(Clone)");
    EXPECT_EQ(keys.key("FrontBumper"), "Wren(Clone)FrontBumper");
    // The index is appended without padding or separator, so 10 becomes "Engine10".
    EXPECT_EQ(keys.indexed("Engine", 10), "Wren(Clone)Engine10");
    EXPECT_EQ(storedGearCount(6), 6);
    EXPECT_EQ(storedGearCount(7), 7);
    EXPECT_EQ(storedGearCount(4), 4);
}

}  // namespace
}  // namespace game::testing
