#include "game/garage/menu_start.hpp"

#include "engine/core/engine.hpp"

namespace game {

void MenuStart::reflect(engine::TypeBuilder<MenuStart>& t) { t.method("Drive", &MenuStart::Drive); }

void MenuStart::update(float) {
    if (engine().input().getKeyDown(engine::Key::Return)) Drive();
}

void MenuStart::Drive() { engine().loadScene("City1"); }

}  // namespace game
