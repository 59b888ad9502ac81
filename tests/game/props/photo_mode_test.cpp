/*
 * Runs photo mode in a small scene with the clock stopped: a camera under a car, canvases to be
 * hidden, and the photo controls. Enter hands the camera to a drone steered by input axes, Fly
 * passes it on to a flight steered by keys and pointer, and Tab gives it back to the drone. Exit
 * works from the drone or from the flight and has to restore the camera's parent and local pose,
 * the following component and the pointer. Held input lasts over frames until a test releases it.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/components/camera_component.hpp"
#include "engine/render/components/render_types.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "game/props/face_travel.hpp"
#include "game/props/photo_mode.hpp"
#include "game/props/register_types.hpp"

namespace game {
namespace {

// Builds the scene as it stands when a player opens photo mode from the pause menu. Tests call
// Enter first, then step the engine with frames().
class PhotoModeTest : public ::testing::Test {
protected:
    PhotoModeTest() : engine({COUNTERSTEER_CONTENT_DIR, 1}) {
        engine::render::registerRenderTypes(engine.types());
        engine::ui::registerUiTypes(engine.types());
        registerPropTypes(engine.types());
        engine::Scene& scene = engine.activeScene();

        engine::GameObject& car = scene.createObject("Car");
        cameraObject = &scene.createObject("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->setParent(&car, false);
        cameraObject->transform().setLocalPosition({0.0f, 2.0f, -5.0f});
        // A tilted, offset pose under a parent, so that restoring world values as local ones, or
        // resetting to zero, would be noticed.
        cameraObject->transform().setLocalEulerAngles({12.0f, 30.0f, 0.0f});
        view = cameraObject->addComponent<engine::render::CameraComponent>();
        view->fieldOfView = 50.0f;
        follow = cameraObject->addComponent<FaceTravel>();

        hud = &canvas("Hud");
        pauseMenu = &canvas("PauseMenu");
        engine::GameObject& screen = scene.createObject("DrivingScreen");
        photoControls = &canvas("PhotoControls");
        photoControls->setParent(&screen, false);
        photoControls->setActive(false);
        photo = screen.addComponent<PhotoMode>();
        // Photo mode is handed the pause menu and its own controls but not the HUD, so hiding the
        // HUD depends on Enter finding that canvas itself.
        photo->pauseMenu = pauseMenu;
        photo->photoInterface = photoControls;
        // This frame runs while time still passes, so the components have had an ordinary frame
        // before the pause.
        engine.frame(0.02f);
        // From here on scaled time stands still. Whatever moves the camera in the tests has to run
        // on unscaled time.
        engine.time().timeScale = 0.0f;  // the pause menu is up
    }

    engine::GameObject& canvas(const char* name) {
        engine::GameObject& object = engine.activeScene().createObject(name);
        object.addComponent<engine::ui::Canvas>();
        return object;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.02f);
    }

    engine::Engine engine;
    engine::GameObject* cameraObject = nullptr;
    engine::render::CameraComponent* view = nullptr;
    FaceTravel* follow = nullptr;
    engine::GameObject* hud = nullptr;
    engine::GameObject* pauseMenu = nullptr;
    engine::GameObject* photoControls = nullptr;
    PhotoMode* photo = nullptr;
};

TEST_F(PhotoModeTest, FliesWhilePaused_WithOnlyThePhotoControlsShowing) {
    const engine::Vec3 start = cameraObject->transform().position();
    photo->Enter();
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(pauseMenu->activeSelf());
    EXPECT_TRUE(photoControls->activeSelf());
    EXPECT_FALSE(follow->enabled());
    EXPECT_NEAR(glm::distance(cameraObject->transform().position(), start), 0.0f, 1e-4f) << "it starts where the camera was";
    engine.input().holdAxis("Vertical", 1.0f);
    frames(20);
    // Twenty frames make 0.4 s, so this asks for an average above 2.5 units per second.
    EXPECT_GT(glm::distance(cameraObject->transform().position(), start), 1.0f);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
}

TEST_F(PhotoModeTest, Exit_PutsTheCameraAndTheInterfaceBackAsTheyWere) {
    // Local values are recorded, because Exit must put the camera back relative to the car.
    const engine::Vec3 position = cameraObject->transform().localPosition();
    const engine::Quat rotation = cameraObject->transform().localRotation();
    engine::GameObject* parent = cameraObject->parent();
    photo->Enter();
    engine.input().holdAxis("Vertical", 1.0f);
    engine.input().holdAxis("Mouse ScrollWheel", 0.2f);
    frames(10);
    photo->Exit();
    engine.input().releaseAxis("Vertical");
    engine.input().releaseAxis("Mouse ScrollWheel");
    // The input is released first, so these frames show that the restored pose also holds once the
    // following component is back on.
    frames(2);
    EXPECT_EQ(cameraObject->parent(), parent);
    EXPECT_NEAR(glm::distance(cameraObject->transform().localPosition(), position), 0.0f, 1e-5f);
    // Without an absolute value this also rejects the negated quaternion, although that is the
    // same rotation.
    EXPECT_NEAR(glm::dot(cameraObject->transform().localRotation(), rotation), 1.0f, 1e-5f);
    EXPECT_EQ(view->fieldOfView, 50.0f);
    EXPECT_TRUE(follow->enabled());
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_TRUE(pauseMenu->activeSelf());
    EXPECT_FALSE(photoControls->activeSelf());
    EXPECT_FALSE(engine.find("PhotoRig"));
}

TEST_F(PhotoModeTest, Fly_TakesOffWhereTheCameraStood_FliesOnTheKeys_AndTabLandsItWithItsView) {
    photo->Enter();
    // Turning first makes the drone's view differ from the one before Enter, so a flight that took
    // off from the original pose would fail the checks below.
    engine.input().holdAxis("Horizontal", 0.5f);  // the drone turns the view a little first
    frames(5);
    engine.input().releaseAxis("Horizontal");
    // Taken after the axis is released and right before Fly, as the pose the flight has to start
    // from.
    const engine::Vec3 position = cameraObject->transform().position();
    const engine::Vec3 forward = cameraObject->transform().forward();
    photo->Fly();
    ASSERT_TRUE(photo->flying());
    EXPECT_FALSE(engine.input().cursorVisible());
    EXPECT_NEAR(glm::distance(cameraObject->transform().position(), position), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(cameraObject->transform().forward(), forward), 1.0f, 1e-4f);

    engine.input().setKey(engine::Key::W, true);
    frames(25);
    engine.input().setKey(engine::Key::W, false);
    const engine::Vec3 flown = cameraObject->transform().position() - position;
    // 25 frames make 0.5 s, so the part of the path along the view must average more than 6 units
    // per second.
    EXPECT_GT(glm::dot(flown, forward), 3.0f) << "ahead, at the flight's speed";
    // Taking away the part along the view leaves the sideways drift, which must be close to
    // nothing.
    EXPECT_NEAR(glm::length(flown - forward * glm::dot(flown, forward)), 0.0f, 1e-3f) << "the pointer at the centre holds the view";
    EXPECT_EQ(engine.time().timeScale, 0.0f);

    engine.input().setKey(engine::Key::Tab, true);
    // One frame sees Tab down and the next sees it up; the landing is checked after both.
    frames(1);
    engine.input().setKey(engine::Key::Tab, false);
    frames(1);
    EXPECT_FALSE(photo->flying());
    EXPECT_TRUE(engine.input().cursorVisible());
    EXPECT_FALSE(engine.find("PhotoFlight"));
    EXPECT_NEAR(glm::dot(cameraObject->transform().forward(), forward), 1.0f, 1e-3f) << "the drone keeps the flight's view";
    // Measured anew after landing, so the distance below comes from the drone's axis input and not
    // from the flight.
    const engine::Vec3 landed = cameraObject->transform().position();
    engine.input().holdAxis("Vertical", 1.0f);
    frames(5);
    EXPECT_GT(glm::distance(cameraObject->transform().position(), landed), 0.1f) << "the drone flies again";
}

TEST_F(PhotoModeTest, ExitInFlight_PutsTheCameraBack_AndThePointer) {
    engine::GameObject* parent = cameraObject->parent();
    const engine::Vec3 position = cameraObject->transform().localPosition();
    photo->Enter();
    photo->Fly();
    engine.input().setKey(engine::Key::W, true);
    frames(10);
    photo->Exit();
    // W is still held during this frame, so a flight that outlived Exit would push the camera off
    // its restored position.
    frames(1);
    EXPECT_EQ(cameraObject->parent(), parent);
    EXPECT_NEAR(glm::distance(cameraObject->transform().localPosition(), position), 0.0f, 1e-5f);
    EXPECT_TRUE(follow->enabled());
    EXPECT_TRUE(engine.input().cursorVisible());
    // Leaving straight from the flight must clear both objects, since Tab never landed it on the
    // drone first.
    EXPECT_FALSE(engine.find("PhotoFlight"));
    EXPECT_FALSE(engine.find("PhotoRig"));
}

TEST_F(PhotoModeTest, HideForPhoto_KeepsTheControlsOutOfOneFrame) {
    // The controls start out inactive, so without Enter the first check below would pass without
    // HideForPhoto doing anything.
    photo->Enter();
    photo->HideForPhoto();
    EXPECT_FALSE(photoControls->activeSelf());
    // They vanish at the call itself and are back once a single frame has run, with no second call
    // needed.
    frames(1);
    EXPECT_TRUE(photoControls->activeSelf());
}

}  // namespace
}  // namespace game
