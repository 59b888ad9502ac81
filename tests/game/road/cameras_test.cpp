// The level cameras on a bare engine: the follow camera trailing a "CAM"
// pivot and the switch to the in-car view.

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/components/camera_component.hpp"
#include "game/road/cam.hpp"
#include "game/road/cam_manager.hpp"
#include "game/road/camera_move.hpp"
#include "game/road/follow_yaw.hpp"
#include "game/road/look_at_cam.hpp"
#include "game/road/move_cam.hpp"
#include "game/road/register_types.hpp"

namespace game {
namespace {

class Cameras : public ::testing::Test {
protected:
    // The types have to be registered before a test adds a road component or loads one.
    Cameras() : engine(options()) { registerRoadTypes(engine.types()); }
    static engine::EngineOptions options() {
        engine::EngineOptions o;
        o.contentDir = COUNTERSTEER_CONTENT_DIR;
        return o;
    }

    /// A camera with the follow behaviour, its fields set before it wakes.
    CAM& followCamera(const std::function<void(CAM&)>& configure = {}) {
        engine::GameObject& camera = engine.activeScene().createObject("Main Camera");
        // Held inactive while components are added and configured, since the behaviour reads its
        // settings when it wakes, which happens at the setActive(true) below.
        camera.setActive(false);
        camera.addComponent<engine::render::CameraComponent>();
        CAM* follow = camera.addComponent<CAM>();
        if (configure) configure(*follow);
        camera.setActive(true);
        return *follow;
    }
    engine::GameObject& pivot(const engine::Vec3& at) {
        engine::GameObject& p = engine.activeScene().createObject("CAM");
        p.tag = "CAM";
        p.transform().setPosition(at);
        return p;
    }
    // A fixed step of 0.02 seconds keeps the results repeatable. Several expected values count
    // steps, not seconds.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(0.02f);
    }

    engine::Engine engine;
};

TEST_F(Cameras, Follow_WithoutAPivotTheCameraStaysPut) {
    CAM& follow = followCamera();
    follow.transform().setPosition({3.0f, 4.0f, 5.0f});
    // Five steps, so that a slow drift would show as well as a jump.
    step(5);
    EXPECT_EQ(follow.transform().position(), (engine::Vec3{3.0f, 4.0f, 5.0f}));
}

// Each call covers damping / 50 of the shorter angle, with the share held between 0 and 1. From 0
// to 190 the shorter way is −170, and 3 / 50 of that is −10.2.
TEST(FollowYaw, SwingsTheShorterWayByTheDampedShare) {
    struct Case {
        float current, wanted, damping, expected;
    };
    for (const Case c : {
             Case{0.0f, 180.0f, 3.0f, 10.8f},    // exactly opposite: the positive way
             Case{0.0f, 190.0f, 3.0f, 349.8f},   // 170° the other way round
             Case{350.0f, 10.0f, 3.0f, 351.2f},  // across north
             Case{0.0f, 90.0f, 50.0f, 90.0f},    // snaps
             Case{0.0f, 90.0f, 120.0f, 90.0f},   // never overshoots
             Case{30.0f, 90.0f, 0.0f, 30.0f},    // never turns
         }) {
        // The result is wrapped before comparing, so −10.2 counts as 349.8.
        EXPECT_NEAR(engine::wrapDegrees(dampedYaw(c.current, c.wanted, c.damping)), c.expected, 1e-3f)
            << c.current << " to " << c.wanted << " at " << c.damping;
    }
}

TEST_F(Cameras, Follow_TrailsThePivotAtItsDistanceEasingTheHeightAndLooksAtIt) {
    engine::GameObject& target = pivot({10.0f, 1.0f, 20.0f});
    // Presets the yaw that the first step steers towards. The pivot itself faces yaw 0, so without
    // this the camera would have nothing to turn.
    CAM& follow = followCamera([](CAM& c) { c.rotationVector.y = 180.0f; });
    follow.transform().setPosition({10.0f, 10.0f, 0.0f});  // yaw 0, looking north
    step();
    EXPECT_EQ(follow.car.get(), &target.transform());
    const engine::Vec3 at = follow.transform().position();
    // Yaw 10.8 (a sixth of 180 × 3 / 50); 4 % of the height gap to 1 + 1.4.
    const float yaw = glm::radians(10.8f);
    // The camera stands 6.4 behind the pivot, measured along the ground in the direction of the
    // new yaw. That gives about 8.80 for x and 13.71 for z.
    EXPECT_NEAR(at.x, 10.0f - std::sin(yaw) * 6.4f, 1e-3f);
    EXPECT_NEAR(at.z, 20.0f - std::cos(yaw) * 6.4f, 1e-3f);
    EXPECT_NEAR(at.y, 10.0f + (2.4f - 10.0f) * 0.04f, 1e-3f);
    // It aims at the pivot itself, at height 1, not at the raised height of 2.4 that it is easing
    // towards.
    EXPECT_NEAR(engine::angleBetween(follow.transform().forward(), target.transform().position() - at), 0.0f, 0.01f);
    // The step used the preset 180 and then stored the pivot's yaw, so the camera follows a turn
    // one step late.
    EXPECT_FLOAT_EQ(follow.rotationVector.y, 0.0f) << "the pivot's own yaw, for the next step";
}

TEST_F(Cameras, Follow_KeepsItsPivotUntilItIsDestroyedThenFindsTheNext) {
    engine::GameObject& first = pivot({0.0f, 0.0f, 0.0f});
    CAM& follow = followCamera();
    step();
    engine::GameObject& second = pivot({50.0f, 0.0f, 0.0f});
    step();
    // A second pivot now exists, but the camera must not switch while its first one lives.
    EXPECT_EQ(follow.car.get(), &first.transform());
    engine.destroy(first);
    // Two steps are allowed for dropping the destroyed pivot and picking up the next.
    step(2);
    EXPECT_EQ(follow.car.get(), &second.transform());
}

TEST_F(Cameras, Follow_AsksForItsFrameRateOnlyWhenPositive) {
    for (const int fps : {0, -1, 30}) {
        // Reset on each pass, so that a value left by an earlier camera cannot pass for this
        // one's.
        engine.time().targetFrameRate = 60;
        followCamera([fps](CAM& c) { c.targetFPS = fps; });
        // No frame has run yet: the rate is taken over while the camera wakes inside
        // followCamera().
        EXPECT_EQ(engine.time().targetFrameRate, fps > 0 ? fps : 60) << fps;
    }
}

TEST_F(Cameras, ViewSwitch_CTwiceReturnsToTheFollowViewAtItsFieldOfView) {
    engine::GameObject& car = engine.activeScene().createObject("Car");
    car.tag = "Player";
    car.transform().setPosition({5.0f, 0.0f, 5.0f});
    engine::GameObject& eye = engine.activeScene().createObject("FPS", &car);
    eye.transform().setLocalPosition({-0.36f, 1.06f, -0.5f});
    // The pivot rides on the car, as the eye does, so both views belong to the same car.
    pivot({5.0f, 1.5f, 5.0f}).setParent(&car);

    CAM& follow = followCamera();
    auto* manager = follow.gameObject().addComponent<CamManager>();
    manager->cam_script = &follow;
    auto* camera = follow.gameObject().getComponent<engine::render::CameraComponent>();
    // Lets the follow camera and the manager run before the first switch.
    step(3);
    // The key is down for one step and up for the next, so a second call counts as a new press and
    // not as a key still held.
    const auto pressC = [this] {
        engine.input().setKey(engine::Key::C, true);
        step();
        engine.input().setKey(engine::Key::C, false);
        step();
    };

    pressC();
    EXPECT_TRUE(manager->inside);
    EXPECT_EQ(follow.gameObject().parent(), &eye);
    // A zero local position under the eye puts the camera exactly where the eye is.
    EXPECT_EQ(follow.transform().localPosition(), engine::Vec3{0.0f});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    // The follow behaviour has to be off in the car, or it would go on pulling the camera back
    // behind the pivot.
    EXPECT_FALSE(follow.enabled());

    // Remembered so the last check can show that the camera really moves away, not just that the
    // flags have changed back.
    const engine::Vec3 inCar = follow.transform().position();
    pressC();
    EXPECT_FALSE(manager->inside);
    EXPECT_EQ(follow.gameObject().parent(), nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
    EXPECT_TRUE(follow.enabled());
    EXPECT_GT(glm::distance(follow.transform().position(), inCar), 0.1f) << "the follow camera takes over again";
}

TEST_F(Cameras, ViewSwitch_WithoutACarToSitInKeepsTheFollowView) {
    CAM& follow = followCamera();
    auto* manager = follow.gameObject().addComponent<CamManager>();
    manager->cam_script = &follow;
    step();
    // Called directly instead of through the key. With no car in the scene, the camera must be
    // neither switched off nor attached to anything.
    manager->ChangeView();
    EXPECT_FALSE(manager->inside);
    EXPECT_TRUE(follow.enabled());
    EXPECT_EQ(follow.gameObject().parent(), nullptr);
}

TEST_F(Cameras, FreeCamera_MovesAlongItsOwnAxesByTheInputAxes) {
    engine::GameObject& free = engine.activeScene().createObject("Free");
    free.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // forward is world +X, right is world −Z
    free.addComponent<Camera_Move>()->speed = 2.0f;
    engine.input().holdAxis("Vertical", 1.0f);
    engine.input().holdAxis("Horizontal", -0.5f);
    step(3);
    // Speed counts per step, not per second: three steps at 2 give 6 along +X. Half of that to the
    // left is 3 along +Z, because right is −Z here.
    EXPECT_LT(glm::distance(free.transform().position(), engine::Vec3{6.0f, 0.0f, 3.0f}), 1e-4f);
    EXPECT_NEAR(free.transform().eulerAngles().y, 90.0f, 1e-3f) << "it does not turn";
}

TEST_F(Cameras, Sign_TurnsToFaceTheMainCamera) {
    CAM& camera = followCamera();
    // Turning off the follow behaviour leaves the camera where the next line puts it, while the
    // sign can still find it.
    camera.setEnabled(false);  // held still
    camera.transform().setPosition({10.0f, 5.0f, -10.0f});
    engine::GameObject& sign = engine.activeScene().createObject("Sign");
    sign.transform().setPosition({0.0f, 2.0f, 0.0f});
    sign.addComponent<look_at_cam>();
    step();
    // Subtracting the sign's own position gives the direction to the camera, which the sign's
    // forward axis has to match.
    EXPECT_NEAR(engine::angleBetween(sign.transform().forward(), camera.transform().position() - engine::Vec3{0, 2, 0}),
                0.0f, 0.01f);
}

TEST_F(Cameras, IdleCamera_WandersWithinItsBoxAroundTheStartWhileLookingAtItsTarget) {
    engine::GameObject& target = engine.activeScene().createObject("Car on display");
    engine::GameObject& idle = engine.activeScene().createObject("Backdrop Camera");
    // Kept inactive until position and target are set, because waking stores the position as the
    // centre of the wandering.
    idle.setActive(false);
    idle.transform().setPosition({0.0f, 2.0f, -8.0f});
    idle.addComponent<engine::render::CameraComponent>();
    MoveCam* wander = idle.addComponent<MoveCam>();
    wander->lookAt = &target.transform();
    idle.setActive(true);
    // Checked before any step, so the start must have been stored during activation.
    EXPECT_EQ(wander->originalPos, (engine::Vec3{0.0f, 2.0f, -8.0f}));
    // 1500 steps are 30 seconds of engine time, long enough for many goals to be drawn.
    for (int i = 0; i < 1500; ++i) {
        step();
        // The goal's offset from the start. Across and up it takes whole numbers from −2 to 1; in
        // depth it may be any value from −1 to 0.
        const engine::Vec3 goal = wander->randomPos - wander->originalPos;
        ASSERT_TRUE(goal.x == std::round(goal.x) && goal.x >= -2.0f && goal.x <= 1.0f) << goal.x;
        ASSERT_TRUE(goal.y == std::round(goal.y) && goal.y >= -2.0f && goal.y <= 1.0f) << goal.y;
        ASSERT_TRUE(goal.z >= -1.0f && goal.z <= 0.0f) << goal.z;
    }
    const engine::Vec3 from = idle.transform().position();
    // The farthest goal is 2, 2 and 1 away along the axes, a distance of 3, so 3.5 leaves some
    // slack.
    EXPECT_LT(glm::distance(from, wander->originalPos), 3.5f);
    EXPECT_NEAR(engine::angleBetween(idle.transform().forward(), target.transform().position() - from), 0.0f, 0.01f);
}

}  // namespace
}  // namespace game
