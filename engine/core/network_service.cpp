/*
 * Answers network requests on this device alone by passing them to the engine: objects and levels
 * are created locally, and remote calls become direct calls through type information.
 */
#include "engine/core/network_service.hpp"

#include "engine/core/engine.hpp"

namespace engine {

GameObject* OfflineNetwork::instantiate(std::string_view templatePath, const Vec3& position, const Quat& rotation,
                                        int /*group*/) {
    return &m_engine.instantiate(templatePath, position, rotation);
}

void OfflineNetwork::call(GameObject& object, std::string_view type, std::string_view method, RemoteTarget target,
                          const ValueArray& args) {
    // With no room there are no other devices; "All" still runs it here.
    if (target != RemoteTarget::All) return;
    const TypeInfo* info = m_engine.types().find(type);
    // An unknown type, absent component or unknown method ends the call silently; callers get no
    // sign of it.
    if (!info) return;
    Component* component = object.getComponent(*info);
    const MethodInfo* operation = info->findMethod(method);
    if (!component || !operation) return;
    operation->invoke(component, args);
}

void OfflineNetwork::loadLevel(std::string_view sceneName) { m_engine.loadScene(sceneName); }

}  // namespace engine
