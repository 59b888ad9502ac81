/*
 * Holds the listener list that reports go to and answers network requests when there is no room.
 * The same membership test refuses duplicates and lets a running report skip a listener removed
 * meanwhile. Offline, creating objects and loading levels pass straight to the engine, and a call
 * is resolved by name and run in place.
 */
#include "engine/core/network_service.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"

namespace engine {

void NetworkService::addListener(NetworkListener& listener) {
    // A second registration is ignored, so one report reaches a listener once.
    if (!isListening(&listener)) m_listeners.push_back(&listener);
}

void NetworkService::removeListener(NetworkListener& listener) { std::erase(m_listeners, &listener); }

bool NetworkService::isListening(const NetworkListener* listener) const {
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

void OfflineNetwork::connect(std::string_view /*gameVersion*/) {
    notify([](NetworkListener& listener) { listener.onConnectionFailed("This build has no room server to connect to."); });
}

GameObject* OfflineNetwork::instantiate(std::string_view templatePath, const Vec3& position, const Quat& rotation,
                                        int /*group*/) {
    return &m_engine.instantiate(templatePath, position, rotation);
}

void OfflineNetwork::call(GameObject& object, std::string_view type, std::string_view method, RemoteTarget target,
                          const ValueArray& args) {
    // With no room there are no other devices; "All" still runs it here.
    if (target != RemoteTarget::All) return;
    // Type, component and operation must all be found, or the call is dropped silently.
    const TypeInfo* info = m_engine.types().find(type);
    if (!info) return;
    Component* component = object.getComponent(*info);
    const MethodInfo* operation = info->findMethod(method);
    if (!component || !operation) return;
    operation->invoke(component, args);
}

void OfflineNetwork::loadLevel(std::string_view sceneName) { m_engine.loadScene(sceneName); }

}  // namespace engine
