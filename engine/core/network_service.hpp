#pragma once
// The seam to online play. Everything that creates a networked object, asks
// who owns one, calls an operation on other devices or loads a level for a
// room goes through this interface. Offline, a local implementation answers.

#include <string_view>

#include "engine/core/math.hpp"
#include "engine/core/value.hpp"

namespace engine {

class Engine;
class GameObject;

enum class RemoteTarget { Others, All };

class NetworkService {
public:
    virtual ~NetworkService() = default;

    virtual bool connected() const = 0;
    /// Creates an object from the template at `templatePath` on every device
    /// in the room (interest `group`); here it returns the local copy.
    virtual GameObject* instantiate(std::string_view templatePath, const Vec3& position, const Quat& rotation,
                                    int group) = 0;
    /// Whether this device controls `object`.
    virtual bool isMine(const GameObject& object) const = 0;
    /// Runs the public operation `method` of the object's behaviour `type` on
    /// the other devices (or all, this one included), with `args`.
    virtual void call(GameObject& object, std::string_view type, std::string_view method, RemoteTarget target,
                      const ValueArray& args) = 0;
    /// Loads a scene for every device in the room.
    virtual void loadLevel(std::string_view sceneName) = 0;
};

/// Offline play: no room, every object is ours, levels load locally.
class OfflineNetwork final : public NetworkService {
public:
    explicit OfflineNetwork(Engine& engine) : m_engine(engine) {}

    bool connected() const override { return false; }
    GameObject* instantiate(std::string_view templatePath, const Vec3& position, const Quat& rotation,
                            int group) override;
    bool isMine(const GameObject&) const override { return true; }
    void call(GameObject& object, std::string_view type, std::string_view method, RemoteTarget target,
              const ValueArray& args) override;
    void loadLevel(std::string_view sceneName) override;

private:
    Engine& m_engine;
};

}  // namespace engine
