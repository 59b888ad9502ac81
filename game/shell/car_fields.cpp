/*
 * Finds the type, the component and the field by name, each lookup relying on the one before, so a
 * miss at any stage reaches the same warning and nothing is written.
 */
#include "game/shell/car_fields.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace game {

void setCarField(engine::GameObject& car, std::string_view field, const engine::Value& value) {
    const engine::TypeInfo* carType = car.engine().types().find("Car");
    engine::Component* behaviour = carType ? car.getComponent(*carType) : nullptr;
    const engine::FieldInfo* info = behaviour ? carType->findField(field) : nullptr;
    if (!info) {
        engine::log::warning("{} has no Car behaviour with a field {}", car.path(), field);
        return;
    }
    info->set(*behaviour, value, nullptr);
}

}  // namespace game
