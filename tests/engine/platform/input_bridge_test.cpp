/*
 * Checks how controller, keyboard, mouse and touch events become the key, axis, pointer and touch
 * state read from Input. Events go in through apply, each time with a fresh Input and InputBridge
 * per scenario, so no held key leaks from one to the next. Keys, axes and the mouse are read
 * straight after apply, while touches are read after beginFrame, which publishes their phase for
 * that frame. The two sizes passed to apply are the window's size in its own units and in pixels;
 * they differ only in the high-DPI check.
 */
#include <gtest/gtest.h>

#include "engine/platform/input_bridge.hpp"

namespace engine::platform {
namespace {

constexpr glm::ivec2 kWindow{1280, 720};

TEST(InputBridge_Pad, DrivesTheSameKeysAndAxesAsTheKeyboard) {
    Input input;
    InputBridge bridge;
    bridge.apply(ControllerAxisEvent{0, ControllerAxis::RightTrigger, 0.8f}, input, kWindow, kWindow);
    bridge.apply(ControllerAxisEvent{0, ControllerAxis::LeftX, -0.6f}, input, kWindow, kWindow);
    bridge.apply(ControllerButtonEvent{0, ControllerButton::A, true}, input, kWindow, kWindow);
    EXPECT_TRUE(input.getKey(engine::Key::W));
    EXPECT_TRUE(input.getKey(engine::Key::Space));
    // Beyond the dead zone the stick's value passes through unscaled: -0.6 stays -0.6.
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -0.6f);
    // A stick seldom rests at exactly zero, so a small value must read as 0 and also replace the
    // earlier -0.6.
    bridge.apply(ControllerAxisEvent{0, ControllerAxis::LeftX, 0.05f}, input, kWindow, kWindow);
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f) << "dead zone";
}

TEST(InputBridge_Pad, RightStickIsTheLookAxesWithUpPositive) {
    Input input;
    InputBridge bridge;
    bridge.apply(ControllerAxisEvent{0, ControllerAxis::RightX, 0.7f}, input, kWindow, kWindow);
    // The controller reports up as negative and the look axis wants it positive, so -0.5 has to
    // come out as 0.5.
    bridge.apply(ControllerAxisEvent{0, ControllerAxis::RightY, -0.5f}, input, kWindow, kWindow);  // pushed up
    EXPECT_FLOAT_EQ(input.getAxis("Look X"), 0.7f);
    EXPECT_FLOAT_EQ(input.getAxis("Look Y"), 0.5f);
    bridge.apply(ControllerAxisEvent{0, ControllerAxis::RightX, 0.05f}, input, kWindow, kWindow);
    EXPECT_FLOAT_EQ(input.getAxis("Look X"), 0.0f) << "dead zone";
}

TEST(InputBridge_Pad, ButtonsPressTheKeysOfTheirActions) {
    const std::pair<ControllerButton, engine::Key> cases[] = {
        {ControllerButton::A, engine::Key::Space},          {ControllerButton::B, engine::Key::C},
        {ControllerButton::X, engine::Key::L},              {ControllerButton::Y, engine::Key::G},
        {ControllerButton::RightShoulder, engine::Key::LeftShift}, {ControllerButton::RightStick, engine::Key::M},
        {ControllerButton::LeftStick, engine::Key::Tab},
        {ControllerButton::Back, engine::Key::Escape},
    };
    for (const auto& [button, key] : cases) {
        // A new pair for each case means the key can only have come from this one button.
        Input input;
        InputBridge bridge;
        bridge.apply(ControllerButtonEvent{0, button, true}, input, kWindow, kWindow);
        EXPECT_TRUE(input.getKeyDown(key)) << static_cast<int>(button);
    }
}

// Space is held by two sources at once, and the key must stay down until the last one lets go. A
// single flag per key would drop it at the first release.
TEST(InputBridge_Keys, ReleasingOneSourceKeepsTheOtherHeld) {
    Input input;
    InputBridge bridge;
    bridge.apply(KeyEvent{platform::Key::Space, true, false}, input, kWindow, kWindow);
    bridge.apply(ControllerButtonEvent{0, ControllerButton::A, true}, input, kWindow, kWindow);
    bridge.apply(KeyEvent{platform::Key::Space, false, false}, input, kWindow, kWindow);
    EXPECT_TRUE(input.getKey(engine::Key::Space));
    bridge.apply(ControllerButtonEvent{0, ControllerButton::A, false}, input, kWindow, kWindow);
    EXPECT_FALSE(input.getKey(engine::Key::Space));
}

TEST(InputBridge_Touch, PhasesAcrossFramesAndPixelsFromBottomLeft) {
    Input input;
    InputBridge bridge;
    // Touch positions are fractions of the window measured from the top left; the ids 7 and 8 tell
    // the fingers apart in later events.
    bridge.apply(TouchEvent{7, TouchPhase::Began, {0.25f, 0.25f}, {0, 0}, 1.0f}, input, kWindow, kWindow);
    bridge.apply(TouchEvent{8, TouchPhase::Began, {0.75f, 0.5f}, {0, 0}, 1.0f}, input, kWindow, kWindow);
    bridge.beginFrame(input);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].phase, engine::TouchPhase::Began);
    // Pixels count from the bottom left: x is 0.25 * 1280 = 320 and y is (1 - 0.25) * 720 = 540.
    EXPECT_FLOAT_EQ(input.touches()[0].position.x, 320.0f);
    EXPECT_FLOAT_EQ(input.touches()[0].position.y, 540.0f);

    bridge.apply(TouchEvent{7, TouchPhase::Moved, {0.30f, 0.25f}, {0.05f, 0}, 1.0f}, input, kWindow, kWindow);
    bridge.beginFrame(input);
    EXPECT_EQ(input.touches()[0].phase, engine::TouchPhase::Moved);
    // The move of 0.05 of the width is 0.05 * 1280 = 64 pixels.
    EXPECT_NEAR(input.touches()[0].deltaPosition.x, 64.0f, 1e-3f);
    // Finger 8 sent nothing since the last frame, so it is still listed, but as resting.
    EXPECT_EQ(input.touches()[1].phase, engine::TouchPhase::Stationary);

    bridge.apply(TouchEvent{7, TouchPhase::Ended, {0.30f, 0.25f}, {0, 0}, 0.0f}, input, kWindow, kWindow);
    bridge.beginFrame(input);
    EXPECT_EQ(input.touches()[0].phase, engine::TouchPhase::Ended);
    // An ended touch stays visible for one frame and is dropped at the next beginFrame, which
    // leaves finger 8.
    bridge.beginFrame(input);
    EXPECT_EQ(input.touchCount(), 1);
}

TEST(InputBridge_Mouse, HighDpiPixelsFromBottomLeftAndTouchCopiesIgnored) {
    Input input;
    InputBridge bridge;
    // The pixel size is twice the window size, so the point becomes (200, 100) from the top.
    // Flipped within a height of 1440, y is 1440 - 100 = 1340.
    bridge.apply(MouseMoveEvent{{100, 50}, {0, 0}, false}, input, kWindow, kWindow * 2);
    EXPECT_FLOAT_EQ(input.mousePosition().x, 200.0f);
    EXPECT_FLOAT_EQ(input.mousePosition().y, 1340.0f);
    // The last flag marks a click that the platform made up from a touch. Letting it through would
    // report one finger twice, as a touch and as a mouse button.
    bridge.apply(MouseButtonEvent{MouseButton::Left, true, {10, 10}, true}, input, kWindow, kWindow);
    EXPECT_FALSE(input.getMouseButton(0));
}

// Both events arrive before the first beginFrame. The end has to wait a frame, or code that looks
// for Began would miss the tap.
TEST(InputBridge_Touch, QuickTapShowsBeganThenEnded) {
    Input input;
    InputBridge bridge;
    bridge.apply(TouchEvent{1, TouchPhase::Began, {0.5f, 0.5f}, {0, 0}, 1.0f}, input, kWindow, kWindow);
    bridge.apply(TouchEvent{1, TouchPhase::Ended, {0.5f, 0.5f}, {0, 0}, 0.0f}, input, kWindow, kWindow);
    bridge.beginFrame(input);
    // Using at() makes an empty list throw, which fails the test, where an index would read out of
    // bounds.
    EXPECT_EQ(input.touches().at(0).phase, engine::TouchPhase::Began);
    bridge.beginFrame(input);
    EXPECT_EQ(input.touches().at(0).phase, engine::TouchPhase::Ended);
    bridge.beginFrame(input);
    EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace
}  // namespace engine::platform
