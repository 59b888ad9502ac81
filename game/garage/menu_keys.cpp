/*
 * Merges arrow keys, keys and stick deflection into one set of presses per frame, keeping the last
 * stick position so that a held stick counts once.
 */
#include "game/garage/menu_keys.hpp"

namespace game {
namespace {
constexpr float kStickPress = 0.5f;  ///< stick deflection that counts as one press
}  // namespace

MenuPresses MenuKeys::read(const engine::Input& input) {
    const float stick = input.getAxisRaw("Horizontal");
    // If the last reading was 0.3, a reading of 0.6 is a right press; 0.7 on the next call is
    // none, since the stored value is already past 0.5.
    const bool stickLeft = stick <= -kStickPress && m_stickX > -kStickPress;
    const bool stickRight = stick >= kStickPress && m_stickX < kStickPress;
    m_stickX = stick;
    const float stickY = input.getAxisRaw("Vertical");
    const bool stickUp = stickY >= kStickPress && m_stickY < kStickPress;
    const bool stickDown = stickY <= -kStickPress && m_stickY > -kStickPress;
    m_stickY = stickY;
    MenuPresses presses;
    presses.left = input.getKeyDown(engine::Key::Left) || stickLeft;
    presses.right = input.getKeyDown(engine::Key::Right) || stickRight;
    presses.up = input.getKeyDown(engine::Key::Up) || stickUp;
    presses.down = input.getKeyDown(engine::Key::Down) || stickDown;
    presses.use = input.getKeyDown(engine::Key::Return) || input.getKeyDown(engine::Key::Space);
    presses.back = input.getKeyDown(engine::Key::Escape) || input.getKeyDown(engine::Key::C);
    return presses;
}

}  // namespace game
