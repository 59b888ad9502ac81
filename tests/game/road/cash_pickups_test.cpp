/*
 * Checks the cash pickups end to end: how CityItems places them on markers, what a CashItem is
 * worth, and what happens when one is collected. World builds a headless engine with in-memory
 * prefs, and the payout checks read the "Cash" integer stored there. The scatter tests run one
 * frame and inspect what appeared, the item tests call GetPrize directly, and the driving test
 * lets a moving car trigger the collection. Time advances only through explicit frames or fixture
 * calls, so delays are counted in steps.
 */
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "content/audio/sound_assets.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/components/physics_system.hpp"
#include "engine/render/components/camera_component.hpp"
#include "engine/render/components/render_assets.hpp"
#include "engine/render/components/render_types.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/road/cash_item.hpp"
#include "game/road/city_items.hpp"
#include "game/road/register_types.hpp"
#include "tests/game/vehicle/driving_fixture.hpp"

namespace game {
namespace {

/// A headless engine over the game's content, with an empty scene.
class World {
public:
    // The generator is seeded before any object exists, so draws from it repeat on each run with
    // the same seed. Types and asset loaders are registered here because scatter and the test
    // bodies load templates straight away.
    explicit World(std::uint64_t seed = 1) : engine(options()), store(engine::PrefsStore::inMemory()) {
        engine.random().seed(seed);
        engine.setPrefs(store.get());
        engine::physics::PhysicsSystem::registerTypes(engine.types());
        engine::audio::AudioSystem::registerTypes(engine.types());
        engine::render::registerRenderTypes(engine.types());
        engine::render::registerRenderAssets(engine.assets());
        content::audio::registerSoundAssets(engine.assets(),
                                            std::filesystem::temp_directory_path() / "countersteer-test-sounds");
        registerRoadTypes(engine.types());
    }
    static engine::EngineOptions options() {
        engine::EngineOptions o;
        o.contentDir = COUNTERSTEER_CONTENT_DIR;
        return o;
    }

    /// A CityItems object with `markers` children 1 m apart, scattered by one frame.
    std::vector<engine::GameObject*> scatter(int markers, std::vector<std::string> templates) {
        // Markers sit at x = 0, 1, 2 and so on with y = 1, and the component joins only once they
        // all exist. Expects an empty scene: every root other than the container is returned as a
        // placed object.
        engine::GameObject& root = engine.activeScene().createObject("CityItems");
        for (int i = 0; i < markers; ++i) {
            engine::GameObject& marker = engine.activeScene().createObject("CashMarker", &root);
            marker.transform().setLocalPosition({static_cast<float>(i), 1.0f, 0.0f});
        }
        auto* items = root.addComponent<CityItems>();
        for (const std::string& path : templates) items->items.push_back(engine.assets().loadTemplate(path));
        engine.frame(0.02f);
        std::vector<engine::GameObject*> made;
        for (const auto& object : engine.activeScene().roots()) {
            if (object.get() != &root) made.push_back(object.get());
        }
        return made;
    }

    engine::Engine engine;
    std::unique_ptr<engine::PrefsStore> store;
};

class Pickups : public ::testing::Test, public World {};

// At one in five, 100 markers give 20 pickups on average with a standard deviation of 4, and the
// five seeds together give 100 with about 9. The bounds lie at least three deviations out, and the
// fixed seeds keep the outcome repeatable.
TEST(CityItems, OneMarkerInFiveGetsAPickupAtItsPlace) {
    int total = 0;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        World world(seed);
        const std::vector<engine::GameObject*> made = world.scatter(100, {"props/CashItem"});
        int pickups = 0;
        for (engine::GameObject* o : made) {
            if (o->name != "CashItem(Clone)") continue;
            ++pickups;
            const engine::Vec3 at = o->transform().position();
            EXPECT_FLOAT_EQ(at.x, std::round(at.x)) << "on a marker";
            EXPECT_FLOAT_EQ(at.y, 1.0f);
            EXPECT_NE(o->getComponent<CashItem>(), nullptr);
        }
        EXPECT_GE(pickups, 8) << "seed " << seed;
        EXPECT_LE(pickups, 34) << "seed " << seed;
        total += pickups;
    }
    EXPECT_GT(total, 70);
    EXPECT_LT(total, 130);
}

TEST(CityItems, ChoosesAmongTemplatesUniformly_AndWithoutAnyPlacesNothing) {
    std::map<std::string, int> chosen;
    World world;
    for (engine::GameObject* o : world.scatter(1000, {"props/CashItem", "props/notification_fx"})) ++chosen[o->name];
    // The size is checked before the lookups below, because operator[] inserts a missing name with
    // a count of 0 and could raise the size to 2 by itself.
    EXPECT_EQ(chosen.size(), 2u);
    const int items = chosen["CashItem(Clone)"];
    const int sounds = chosen["notification_fx(Clone)"];
    // A fifth of 1000 markers is 200, so about 100 of each are expected, and the two counts may
    // differ by up to 45.
    EXPECT_GT(items + sounds, 150);
    EXPECT_LT(items + sounds, 250);
    EXPECT_NEAR(items, sounds, 45);

    World bare;
    EXPECT_TRUE(bare.scatter(50, {}).empty());
}

// No frame runs, so the amount must be set by the time instantiate returns. If the nine values are
// equally likely, 400 draws practically cannot miss one, so comparing the whole set checks both
// the range and that each value occurs.
TEST_F(Pickups, CashItem_AmountIsAWholeHundredFrom100To900) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        engine::GameObject& item = engine.instantiate("props/CashItem", {0, 1, 0}, engine::kIdentity);
        const CashItem& cash = *item.getComponent<CashItem>();
        EXPECT_TRUE(cash.active);
        EXPECT_EQ(cash.amount % 100, 0) << cash.amount;
        seen.insert(cash.amount);
    }
    EXPECT_EQ(seen, (std::set<int>{100, 200, 300, 400, 500, 600, 700, 800, 900}));
}

TEST_F(Pickups, CashItem_FacesTheCamera_CollectedItRisesFadesAndGoes) {
    engine::GameObject& camera = engine.activeScene().createObject("Main Camera");
    camera.tag = "MainCamera";
    camera.addComponent<engine::render::CameraComponent>();
    camera.transform().setPosition({0, 2, -10});
    engine::GameObject& fx = engine.instantiate("props/notification_fx", {0, 0, 0}, engine::kIdentity);
    fx.name = "notification_fx";
    engine::GameObject& item = engine.instantiate("props/CashItem", {4, 1, 0}, engine::kIdentity);
    CashItem& cash = *item.getComponent<CashItem>();
    // A Ref turns false once its object is destroyed, which lets the end of the test ask about the
    // label and the item after their removal.
    engine::Ref<engine::render::TextMesh> label = cash.info;
    ASSERT_TRUE(label);
    engine.frame(0.02f);

    const engine::Vec3 toCamera = glm::normalize(camera.transform().position() - item.transform().position());
    EXPECT_GT(glm::dot(item.transform().forward(), toCamera), 0.999f);
    EXPECT_EQ(label->text, "");

    store->setInt("Cash", 1000);
    cash.GetPrize();
    EXPECT_EQ(store->getInt("Cash"), 1000 + cash.amount);
    EXPECT_FALSE(cash.active);
    EXPECT_TRUE(fx.getComponent<engine::audio::AudioSource>()->isPlaying());
    EXPECT_EQ(label->gameObject().parent(), &camera) << "the label travels with the view";
    cash.GetPrize();
    EXPECT_EQ(store->getInt("Cash"), 1000 + cash.amount) << "paid once";

    // The smallest amount is 100, more than the 50 left below the limit, so this item reaches the
    // cap whatever it drew.
    engine::GameObject& another = engine.instantiate("props/CashItem", {8, 1, 0}, engine::kIdentity);
    store->setInt("Cash", std::numeric_limits<std::int32_t>::max() - 50);
    another.getComponent<CashItem>()->GetPrize();
    EXPECT_EQ(store->getInt("Cash"), std::numeric_limits<std::int32_t>::max()) << "saturates, never wraps";
    store->setInt("Cash", 1000 + cash.amount);

    const engine::Vec3 labelStart = label->transform().position();
    auto* coin = item.child("Coin")->getComponent<engine::render::MeshRenderer>();
    // Each frame multiplies the alpha by 0.9, giving 0.9 and then 0.81, while the label climbs
    // 0.02 over the two frames.
    engine.frame(0.02f);
    EXPECT_EQ(label->text, std::to_string(cash.amount) + "$");
    EXPECT_NEAR(coin->material(0)->tintColor.a, 0.9f, 1e-5f);
    EXPECT_NEAR(coin->material(0)->tintColor.r, 0.5f, 1e-5f);
    engine.frame(0.02f);
    EXPECT_NEAR(coin->material(0)->tintColor.a, 0.81f, 1e-5f);
    EXPECT_NEAR(label->transform().position().y - labelStart.y, 0.02f, 1e-4f);

    engine::Ref<engine::GameObject> pickup(&item);
    // Two frames have already run since GetPrize, so these make 148; the four after them reach
    // 3.04 s.
    for (int i = 0; i < 146; ++i) engine.frame(0.02f);  // 2.96 s after collection
    EXPECT_TRUE(pickup);
    EXPECT_TRUE(label);
    for (int i = 0; i < 4; ++i) engine.frame(0.02f);
    EXPECT_FALSE(pickup) << "removed 3 s after collection";
    EXPECT_FALSE(label);
    // The label was a child of the camera, so its removal must not take the camera along.
    EXPECT_NE(engine.find("Main Camera"), nullptr);
}

// The game's car on the proving ground, driven straight through a pickup.
class DriveThrough : public ::testing::Test {
protected:
    DriveThrough() : drive(0) { registerRoadTypes(drive.engine().types()); }
    testing::DrivingFixture drive;
};

TEST_F(DriveThrough, PaysOnceEvenWhenTheCarPassesTwiceWithinThreeSeconds) {
    drive.store().setInt("Cash", 1000);
    const engine::Vec3 ahead = drive.position() + drive.car().transform().forward() * 30.0f;
    engine::GameObject& item = drive.engine().instantiate("props/CashItem", {ahead.x, 1.0f, ahead.z}, engine::kIdentity);
    const int amount = item.getComponent<CashItem>()->amount;
    engine::Ref<engine::GameObject> pickup(&item);

    ASSERT_TRUE(drive.accelerateTo(60.0f));
    // The bound ends the loop if the car misses the pickup, and the assertion after it then fails.
    int steps = 0;
    while (drive.store().getInt("Cash") == 1000 && steps++ < 250) drive.step();
    ASSERT_EQ(drive.store().getInt("Cash"), 1000 + amount) << "the car reached the pickup";

    // Back before the pickup at the same speed, and through it again.
    engine::Transform& car = drive.car().transform();
    car.setPosition(car.position() - car.forward() * 12.0f);
    drive.seconds(1.0f);
    // Without this check, an unchanged balance could also mean that the car had stopped short of
    // the pickup.
    EXPECT_GT(glm::dot(drive.position() - ahead, car.forward()), 3.0f) << "passed the pickup a second time";
    EXPECT_EQ(drive.store().getInt("Cash"), 1000 + amount);
    EXPECT_TRUE(pickup);
    // Together with the second above this is 3.2 s after the car was set back, past the item's 3 s
    // lifetime.
    drive.seconds(2.2f);
    EXPECT_FALSE(pickup);
    EXPECT_EQ(drive.store().getInt("Cash"), 1000 + amount);
}

}  // namespace
}  // namespace game
