/*
 * Runs the movement, camera, number-plate and input components under a real engine, stepped by
 * hand and fed scripted input. A test builds its objects in the active scene, sets public fields
 * on the component, plays input into the engine, and then advances frames of 0.02 s. Results are
 * read back from transforms, component fields, the text field or the preferences store. Expected
 * figures are worked out from speed times frame time, so a changed step or default speed shifts
 * them. The input handler test is the exception: it reads the axes without running a frame.
 */
#include <cctype>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/components/camera_component.hpp"
#include "engine/render/components/render_types.hpp"
#include "engine/store/prefs_store.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "game/props/airplane_movement.hpp"
#include "game/props/car_movement.hpp"
#include "game/props/car_registration_number.hpp"
#include "game/props/drone_mobile.hpp"
#include "game/props/fly_cam.hpp"
#include "game/props/free_camera_control.hpp"
#include "game/props/input_handler.hpp"
#include "game/props/register_types.hpp"

namespace game {
namespace {

// GoogleTest builds a new fixture for each test, so scene objects, held keys and saved values do
// not carry over from one test to the next.
class Props : public ::testing::Test {
protected:
    // The store is attached and the component types registered here, before a test creates its
    // first object.
    Props() : engine({COUNTERSTEER_CONTENT_DIR, 5}), store(engine::PrefsStore::inMemory()) {
        engine.setPrefs(store.get());
        engine::render::registerRenderTypes(engine.types());
        engine::ui::registerUiTypes(engine.types());
        registerPropTypes(engine.types());
    }

    // The scene owns the object. Tests put its address into waypoint lists and startPoint, so it
    // has to stay in the scene for as long as the component that points at it.
    engine::GameObject& point(engine::Vec3 at) {
        engine::GameObject& object = engine.activeScene().createObject("Waypoint");
        object.transform().setPosition(at);
        return object;
    }
    // The starting field of view of 30 lies inside the 5 to 60 range that the zoom test checks, so
    // the first pinch can move it either way.
    engine::render::CameraComponent& camera() {
        engine::GameObject& object = engine.activeScene().createObject("Main Camera");
        object.tag = "MainCamera";
        auto* c = object.addComponent<engine::render::CameraComponent>();
        c->fieldOfView = 30.0f;
        return *c;
    }
    // With the default step 50 frames make one second, which is how the frame counts in the tests
    // turn into times.
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }

    engine::Engine engine;
    // Held in memory, so a plate number saved by one test cannot be found by another.
    std::unique_ptr<engine::PrefsStore> store;
};

// The waypoint lies 5 m from the origin (3, 4, 5 triangle) and 60 frames give 1.2 s, so the
// default speed has to cover it in that time. With a single waypoint the next one is the same one:
// the index stays 0 and the car must rest exactly on the point, without jitter.
TEST_F(Props, CarMovement_OneWaypointLoop_TravelsThereAndStays) {
    engine::GameObject& car = engine.activeScene().createObject("Traffic");
    auto* movement = car.addComponent<CarMovement>();
    movement->waypoints = {&point({3.0f, 0.0f, 4.0f})};
    frames(60);
    EXPECT_EQ(car.transform().position(), engine::Vec3(3.0f, 0.0f, 4.0f));
    EXPECT_EQ(movement->currentWaypointIndex, 0);
}

// Steps of 0.2 m towards a point at 0.3 m: frame 1 reaches 0.2, frame 2 has only 0.1 left and
// stops exactly on 0.3 with the index still 0, and frame 3 moves the index to 1 and drives on to
// 0.5. The unused part of frame 2 is dropped, not carried past the waypoint.
TEST_F(Props, CarMovement_LandsExactlyOnAWaypoint_AndTurnsToTheNextOnTheFollowingFrame) {
    engine::GameObject& car = engine.activeScene().createObject("Traffic");
    auto* movement = car.addComponent<CarMovement>();
    movement->moveSpeed = 10.0f;  // 0.2 m a frame
    movement->waypoints = {&point({0.0f, 0.0f, 0.3f}), &point({0.0f, 0.0f, 1.0f})};
    frames(1);
    EXPECT_NEAR(car.transform().position().z, 0.2f, 1e-5f);
    frames(1);
    EXPECT_EQ(car.transform().position(), engine::Vec3(0.0f, 0.0f, 0.3f));
    EXPECT_EQ(movement->currentWaypointIndex, 0);
    frames(1);
    EXPECT_EQ(movement->currentWaypointIndex, 1);
    EXPECT_NEAR(car.transform().position().z, 0.5f, 1e-5f);
}

TEST_F(Props, AirplaneMovement_KeepsItsNoseOnStartPoint_FlyingTailFirstAwayFromIt) {
    engine::GameObject& plane = engine.activeScene().createObject("Plane");
    auto* movement = plane.addComponent<AirplaneMovement>();
    movement->moveSpeed = 20.0f;
    movement->startPoint = &point({0.0f, 100.0f, 0.0f} );
    // This replaces the position given a line earlier. The point ends up 500 m behind the plane
    // while the waypoint is 400 m ahead, so the direction of flight and the direction of the nose
    // are opposite.
    movement->startPoint->transform().setPosition({0.0f, 100.0f, -500.0f});
    movement->waypoints = {&point({0.0f, 100.0f, 400.0f})};
    plane.transform().setPosition({0.0f, 100.0f, 0.0f});
    // 2 s at 20 m/s is about 40 m, and the check below asks for more than 30, which leaves room
    // for a slower start.
    frames(100);
    EXPECT_GT(plane.transform().position().z, 30.0f) << "it flies away from the point";
    EXPECT_LT(plane.transform().forward().z, -0.99f) << "its nose points back at it";
}

// Covers both ways of zooming and the limits they share. The pinch part checks the range after
// every frame, as a clamp applied late would show for one frame only.
TEST_F(Props, FreeCameraControl_PinchNeverLeavesTheZoomRange_AndAWheelNotchNarrowsBy50) {
    engine::render::CameraComponent& view = camera();
    engine::GameObject& rig = engine.activeScene().createObject("Rig");
    rig.addComponent<FreeCameraControl>();
    // Fingers sweeping apart fast, then together fast.
    for (float direction : {1.0f, -1.0f}) {
        for (int i = 0; i < 20; ++i) {
            // Position minus delta gives where a finger was before. For direction 1 the fingers
            // are at x 400 and 900 and came from 800 and 500, so their gap grows from 300 to 500;
            // for direction -1 it shrinks from 500 to 300.
            engine.input().setTouches({{0, {600.0f - 200.0f * direction, 300.0f}, {-400.0f * direction, 0.0f}, engine::TouchPhase::Moved},
                                       {1, {700.0f + 200.0f * direction, 300.0f}, {400.0f * direction, 0.0f}, engine::TouchPhase::Moved}});
            frames(1);
            EXPECT_GE(view.fieldOfView, 5.0f);
            EXPECT_LE(view.fieldOfView, 60.0f);
        }
    }
    // The fingers are lifted and the view set to 60, so that the wheel alone accounts for the
    // numbers that follow.
    engine.input().setTouches({});
    view.fieldOfView = 60.0f;
    engine.input().holdAxis("Mouse ScrollWheel", 0.5f);
    frames(1);
    // Half a notch takes off 0.5 * 50 = 25 degrees, from 60 to 35. The full notch after it would
    // give 35 - 50 = -15 and is held at 5.
    EXPECT_NEAR(view.fieldOfView, 35.0f, 1e-4f);
    engine.input().holdAxis("Mouse ScrollWheel", 1.0f);
    frames(1);
    EXPECT_EQ(view.fieldOfView, 5.0f);
}

// A twist is measured against the finger vector of the frame before. On the first frame with two
// fingers there is none, so the control may only remember the current vector; turning against a
// stale one would make the view jump.
TEST_F(Props, FreeCameraControl_FirstTwoFingerFrameTurnsNothing) {
    camera();
    engine::GameObject& rig = engine.activeScene().createObject("Rig");
    auto* control = rig.addComponent<FreeCameraControl>();
    engine.input().setTouches({{0, {100.0f, 100.0f}, {0.0f, 0.0f}, engine::TouchPhase::Stationary},
                               {1, {300.0f, 250.0f}, {0.0f, 0.0f}, engine::TouchPhase::Stationary}});
    frames(1);
    EXPECT_NEAR(glm::angle(rig.transform().rotation()), 0.0f, 1e-5f);
    // The vector is the first finger minus the second: 100 - 300 = -200 and 100 - 250 = -150.
    EXPECT_EQ(control->previousTouchDelta, engine::Vec2(-200.0f, -150.0f));
    // The sign matters as well as the size: from the x axis towards the y axis counts as positive,
    // the other way as negative.
    EXPECT_NEAR(FreeCameraControl::signedAngle({1.0f, 0.0f}, {0.0f, 1.0f}), 90.0f, 1e-3f);
    EXPECT_NEAR(FreeCameraControl::signedAngle({1.0f, 0.0f}, {0.0f, -1.0f}), -90.0f, 1e-3f);
}

// Follows actSpeed up its ramp, through the hold at 1 and down again, then checks that the cursor
// comes back when the component goes.
TEST_F(Props, FlyCam_ReachesFullSpeedInAQuarterSecond_AndWAndSCancelIntoAGlide) {
    engine::GameObject& rig = engine.activeScene().createObject("Rig");
    auto* fly = rig.addComponent<FlyCam>();
    // No frame has run yet, so adding the component is enough to hide the cursor.
    EXPECT_FALSE(engine.input().cursorVisible());
    engine.input().setMousePosition({640.0f, 360.0f});  // the screen's centre holds the view
    engine.input().setKey(engine::Key::W, true);
    frames(12);
    // 12 frames are 0.24 s, just short of the quarter second, and 14 are 0.28 s, just past it.
    // Frame 14 may stand above 1, but a frame later the value has to be exactly 1.
    EXPECT_LT(fly->actSpeed, 1.0f);
    frames(2);
    EXPECT_GE(fly->actSpeed, 1.0f);
    frames(1);
    EXPECT_EQ(fly->actSpeed, 1.0f);
    // W is still held, so the two keys cancel. The speed has to fall gradually while the rig keeps
    // moving along the last direction; a zero direction taken over at once would stop it dead.
    engine.input().setKey(engine::Key::S, true);
    const float z = rig.transform().position().z;
    frames(5);
    EXPECT_LT(fly->actSpeed, 1.0f);
    EXPECT_GT(rig.transform().position().z, z) << "gliding on along the last direction";
    EXPECT_NEAR(glm::angle(rig.transform().rotation()), 0.0f, 1e-4f);
    // The object is gone after the next frame, so the cursor is checked only once that frame has
    // run.
    engine.destroy(rig);
    frames(1);
    EXPECT_TRUE(engine.input().cursorVisible());
}

TEST_F(Props, FlyCam_APadTurnsWithTheRightStick_StrafesWithTheLeft_AndLiftsOnTheShoulder) {
    engine::GameObject& rig = engine.activeScene().createObject("Rig");
    rig.addComponent<FlyCam>();
    // Checked before any frame: the pointer is centred when the component is added. As the centre
    // holds the view still, the turn measured below comes from the stick alone.
    EXPECT_EQ(engine.input().mousePosition(), engine.input().screenSize() * 0.5f) << "it starts with the pointer at the centre";
    engine.input().setControllerAxis("Look X", 1.0f);
    frames(10);
    const float yaw = rig.transform().eulerAngles().y;
    EXPECT_GT(yaw, 1.0f);
    // Yaw is reported from 0 to 360, so a turn to the left would read close to 360 and fail this
    // bound.
    EXPECT_LT(yaw, 180.0f) << "turned right";
    engine.input().setControllerAxis("Look X", 0.0f);
    frames(30);  // the turn eases out
    // Taken only after the turn has died out. Were the rig still turning, the displacement below
    // would be measured against the wrong heading.
    const engine::Quat heading = rig.transform().rotation();
    engine.input().setControllerAxis("Horizontal", 1.0f);
    engine.input().setKey(engine::Key::LeftShift, true);
    const engine::Vec3 from = rig.transform().position();
    frames(20);
    // Undoing the heading turns the world displacement into the rig's own axes: x to its right, y
    // up, z forward. The near-zero z shows that strafing does not leak into forward motion.
    const engine::Vec3 moved = glm::inverse(heading) * (rig.transform().position() - from);
    EXPECT_GT(moved.x, 0.1f) << "to its right";
    EXPECT_GT(moved.y, 0.05f) << "and up";
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
}

// Pitch and travel are separate: the pitch is applied to the child camera, while the drone itself
// moves straight along z however far the camera looks down.
TEST_F(Props, DroneMobile_FullForwardLowersThePitchADegreeAFrame_DownTo80_AndKeepsAdvancing) {
    engine::render::CameraComponent& view = camera();
    engine::GameObject& drone = engine.activeScene().createObject("Drone");
    view.gameObject().setParent(&drone, false);
    auto* control = drone.addComponent<DroneMobile>();
    engine.input().holdAxis("Vertical", 1.0f);
    frames(10);
    EXPECT_FLOAT_EQ(control->rotationX, -10.0f);
    frames(100);
    // 110 frames in all would give -110 degrees; the pitch stops at -80.
    EXPECT_FLOAT_EQ(control->rotationX, -80.0f);
    // Euler angles read back from 0 to 360, so -80 appears as 360 - 80 = 280.
    EXPECT_NEAR(view.gameObject().transform().localEulerAngles().x, 280.0f, 1e-3f);
    // All 110 frames count at 5 m/s and 0.02 s, 11 m in total, including those after the pitch
    // reached its limit.
    EXPECT_NEAR(drone.transform().position().z, 110 * 5.0f * 0.02f, 1e-3f);
}

// Follows the number between its three places: the component, the input field and the store. What
// the field holds wins over drawing a new number.
TEST_F(Props, RegistrationNumber_DrawsThreeLettersAndThreeDigits_IntoTheFieldAndTheSavedKey) {
    engine::GameObject& car = engine.activeScene().createObject("Car");
    engine::GameObject& fieldObject = engine.activeScene().createObject("Plate field");
    auto* field = fieldObject.addComponent<engine::ui::InputField>();
    auto* plate = car.addComponent<CarRegistrationNumber>();
    plate->inputField.reset(field);
    plate->storedKey = "RegistrationNumber";
    frames(1);
    const std::string number = plate->registrationNumber;
    ASSERT_EQ(number.size(), 6u);
    // The cast is needed because the cctype functions are undefined for negative char values.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isupper(static_cast<unsigned char>(number[i]))) << number;
    for (int i = 3; i < 6; ++i) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(number[i]))) << number;
    EXPECT_EQ(field->text(), number);
    EXPECT_EQ(store->getString("RegistrationNumber"), number);

    // The player types one letter: the plate shows just that.
    field->setText("Q");
    // Copies the field into the component and the store; it does not insist on the three letters
    // and three digits of a drawn number.
    plate->SetRegistrationNumber();
    EXPECT_EQ(plate->registrationNumber, "Q");
    EXPECT_EQ(store->getString("RegistrationNumber"), "Q");
    plate->GenerateRegistrationNumber();
    EXPECT_EQ(plate->registrationNumber, "Q") << "a number in the field is kept";

    // Cleared (and not saved), a new random number is drawn.
    field->setText("");
    plate->storedKey.clear();
    std::set<std::string> drawn;
    for (int i = 0; i < 5; ++i) {
        // Each draw writes its result into the field, and a filled field is kept, so without this
        // every pass after the first would return the same number.
        field->setText("");
        plate->GenerateRegistrationNumber();
        drawn.insert(plate->registrationNumber);
        EXPECT_EQ(plate->registrationNumber.size(), 6u);
    }
    // Only some variation is required, as two of five random draws may happen to match.
    EXPECT_GT(drawn.size(), 1u);
}

// No input field is set here, so the number can only come from the store. "DRIFT 1" has a space
// and seven characters, which shows that a saved number is taken as it is and not checked against
// the drawn pattern.
TEST_F(Props, RegistrationNumber_ACarInALevelShowsTheSavedNumber) {
    store->setString("RegistrationNumber", "DRIFT 1");
    engine::GameObject& car = engine.activeScene().createObject("Car");
    auto* plate = car.addComponent<CarRegistrationNumber>();
    plate->storedKey = "RegistrationNumber";
    frames(1);
    EXPECT_EQ(plate->registrationNumber, "DRIFT 1");
}

TEST_F(Props, InputHandler_ReadsTheNamedAxes) {
    // Asked of a handler that belongs to no game object, so the answer must not depend on a scene.
    EXPECT_TRUE(inputHandler().canMove());
    engine::GameObject& object = engine.activeScene().createObject("Player");
    auto* handler = object.addComponent<inputHandler>();
    // Ties an axis name field to the literal it must hold and to the getter that must read it, so
    // a getter wired to the wrong axis fails under its own name.
    struct Case {
        const std::string* name;
        const char* expected;
        float (inputHandler::*getter)() const;
    };
    const inputConstants& c = handler->c;
    const Case cases[] = {
        {&c.horizontal, "Horizontal", &inputHandler::getHorizontal}, {&c.vertical, "Vertical", &inputHandler::getVertical},
        {&c.leftClick, "Fire1", &inputHandler::getleftClick},        {&c.rightClick, "Fire2", &inputHandler::getRightClick},
        {&c.jump, "Jump", &inputHandler::getJump},                   {&c.mouseY, "Mouse Y", &inputHandler::getMouseY},
        {&c.mouseX, "Mouse X", &inputHandler::getMouseX},            {&c.reload, "Reload", &inputHandler::getReload},
        {&c.crouch, "Crouch", &inputHandler::getCrouch},             {&c.leftShift, "LShift", &inputHandler::getLeftShift},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(*test.name, test.expected);
        // 0.75 differs from both a released axis and a pressed key, so a getter that reads another
        // source cannot match by chance.
        engine.input().holdAxis(test.expected, 0.75f);
        EXPECT_EQ((handler->*test.getter)(), 0.75f) << test.expected;
        // Released before the next case, so that a getter reading this axis by mistake would not
        // find a value left behind.
        engine.input().releaseAxis(test.expected);
    }
    // Every name is an axis of the engine's input: the keys behind the buttons move them.
    for (auto [key, getter] : {std::pair{engine::Key::Space, &inputHandler::getJump}, std::pair{engine::Key::R, &inputHandler::getReload},
                               std::pair{engine::Key::C, &inputHandler::getCrouch},
                               std::pair{engine::Key::LeftShift, &inputHandler::getLeftShift},
                               std::pair{engine::Key::LeftControl, &inputHandler::getleftClick}}) {
        engine.input().setKey(key, true);
        // No frame runs between the key press and the read, so the getter has to ask the input
        // directly and not return a value stored during an update.
        EXPECT_EQ((handler->*getter)(), 1.0f) << engine::keyName(key);
        engine.input().setKey(key, false);
    }
    engine.input().setMouseButton(1, true);
    EXPECT_EQ(handler->getRightClick(), 1.0f);
}

}  // namespace
}  // namespace game
