// Another player's car as this device holds it: a copy that does no physics,
// glides to the states it receives, hides far from the camera and is dressed
// by the paint, parts and name messages.

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/components/camera_component.hpp"
#include "engine/render/components/text_mesh.hpp"
#include "game/online/register_types.hpp"
#include "tests/game/vehicle/driving_fixture.hpp"
#include "tests/game/vehicle/others_network.hpp"

namespace game::testing {
namespace {

class CarReplication : public ::testing::Test {
protected:
    // The order matters: the network has to be in place before the car is spawned, so that the car
    // is made as another player's copy. The type for the name tag is registered before either.
    CarReplication() {
        registerOnlineTypes(drive.engine().types());  // the name tag's behaviour
        auto room = std::make_unique<OthersNetwork>(drive.engine());
        // The plain pointer is taken before the move, because room is empty once the engine owns
        // the network. It is used later to read what was sent.
        network = room.get();
        drive.engine().setNetwork(std::move(room));
        // 20 m from the camera is well inside the 80 m at which a copy hides, so the body starts
        // out visible.
        start = camera() + engine::Vec3{0.0f, 0.0f, 20.0f};
        copy = &drive.spawnCar("cars/Kestrel", start);
        drive.step(2);  // past the creation sequence's wait
    }

    engine::Vec3 camera() {
        return engine::render::findMainCamera(drive.engine())->gameObject().transform().position();
    }
    engine::Vec3 at() const { return copy->transform().position(); }
    // The result is dereferenced unchecked, so the name must be that of an existing child.
    engine::GameObject& child(const char* name) { return *copy->gameObject().child(name); }

    DrivingFixture drive{0};
    OthersNetwork* network = nullptr;
    engine::Vec3 start{0.0f};
    Car* copy = nullptr;
};

TEST_F(CarReplication, ACopyIsStillAndSendsNothing) {
    EXPECT_FALSE(copy->isMine);
    EXPECT_TRUE(copy->isOnline);
    EXPECT_EQ(copy->gameObject().tag, "RemotePlayer");  // the cameras and the scorer follow "Player"
    EXPECT_EQ(child("CAM").tag, "");                     // and the follow camera the pivot "CAM"
    EXPECT_TRUE(copy->gameObject().getComponent<RigidBodyComponent>()->isKinematic());
    EXPECT_FALSE(child("Headlights").activeSelf());
    const engine::Vec3 before = at();
    drive.step(10);
    EXPECT_NEAR(glm::distance(at(), before), 0.0f, 1e-5f);  // no state yet: it stands where it was made
    EXPECT_TRUE(network->sent.empty());
}

TEST_F(CarReplication, ACopyGlidesFifteenPercentAStepAndTakesTheOrientation) {
    const engine::Vec3 target = start + engine::Vec3{10.0f, 0.0f, 0.0f};
    // The values are the position, the rotation in degrees, the engine pitch, the revs and the
    // steering angle, as the checks below read them back.
    copy->SendData(target, {0.0f, 90.0f, 0.0f}, 0.6f, 2500.0f, 12.0f);
    drive.step(1);
    EXPECT_NEAR(at().x, start.x + 1.5f, 1e-3f);
    EXPECT_NEAR(copy->transform().eulerAngles().y, 90.0f, 1e-3f);
    drive.step(1);
    // The step covers 15 percent of what is left, not of the whole way. From a 10 m gap the first
    // step moves 1.5 m, and the second 15 percent of the remaining 8.5 m, 1.275 m, for 2.775 m in
    // all.
    EXPECT_NEAR(at().x, start.x + 1.5f + 8.5f * 0.15f, 1e-3f);
    EXPECT_FLOAT_EQ(copy->rpm, 2500.0f);
    EXPECT_FLOAT_EQ(copy->FR->steerAngle(), 12.0f);
    EXPECT_NEAR(copy->enginePitch(), 0.6f, 1e-6f);
}

TEST_F(CarReplication, AFarCopyHidesItsBodyAndShadowAndShowsThemAgainNearer) {
    const engine::Vec3 forward = glm::normalize(start - camera());
    const auto placeAt = [&](float distance) {
        const engine::Vec3 to = camera() + forward * distance;
        // The copy is moved there and also told that this is its state. With no gap left to glide
        // across, its distance from the camera is the one asked for.
        copy->transform().setPosition(to);
        copy->SendData(to, {0.0f, 0.0f, 0.0f}, 0.5f, 0.0f, 0.0f);
        drive.step(1);
    };
    placeAt(79.9f);
    EXPECT_TRUE(child("Model").activeSelf());
    // The limit itself counts as far: at 79.9 m the body is shown, at 80.0 m it is hidden.
    placeAt(80.0f);
    EXPECT_FALSE(child("Model").activeSelf());
    EXPECT_FALSE(child("shadow").activeSelf());
    placeAt(50.0f);
    EXPECT_TRUE(child("Model").activeSelf());
    EXPECT_TRUE(child("shadow").activeSelf());
}

TEST_F(CarReplication, PaintPartsAndNameDressTheCopy) {
    copy->SendCarInfo({0.9f, 0.1f, 0.2f}, {0.1f, 0.2f, 0.3f}, 0.0f, 1, 0, 1);
    // The message carries three colour components, and the copy's paint gets an alpha of 1.
    EXPECT_EQ(copy->BodyColor, (engine::Color{0.9f, 0.1f, 0.2f, 1.0f}));
    EXPECT_EQ(copy->RimsColor, (engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
    const auto& misc = child("Misc").children();
    // The size is asserted first because the next lines index the first two children.
    ASSERT_GE(misc.size(), 2u);
    EXPECT_FALSE(misc[0]->activeSelf());
    EXPECT_TRUE(misc[1]->activeSelf());

    copy->SendPlayerInfo("Aki");
    copy->SendPlayerInfo("Aki");  // every receipt adds a tag
    int tags = 0;
    for (const auto& c : copy->gameObject().children()) {
        // The tags are counted by the name an instantiated template carries. Other children are
        // skipped, so the text is read only from tags.
        if (c->name != "player_info(Clone)") continue;
        ++tags;
        EXPECT_EQ(c->child("name")->getComponent<engine::render::TextMesh>()->text, "Aki");
    }
    EXPECT_EQ(tags, 2);
}

}  // namespace
}  // namespace game::testing
