#pragma once
// The seam to online play. Everything that creates a networked object, asks
// who owns one, calls an operation on other devices or loads a level for a
// room goes through this interface. Offline, a local implementation answers.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/value.hpp"

namespace engine {

class Engine;
class GameObject;

enum class RemoteTarget { Others, All };

/// Reports of the room service, delivered on the main thread between frames.
/// A listener overrides the ones it handles.
class NetworkListener {
public:
    virtual void onJoinedLobby() {}
    virtual void onJoinRandomFailed() {}
    virtual void onUserLimitReached() {}
    virtual void onCreatedRoom() {}
    virtual void onJoinedRoom() {}
    virtual void onPlayerJoined(int /*playerId*/) {}
    virtual void onPlayerLeft(int /*playerId*/) {}
    /// The service could not be reached, or the connection was lost; `reason`
    /// is a short sentence a player can read.
    virtual void onConnectionFailed(const std::string& /*reason*/) {}

protected:
    ~NetworkListener() = default;
};

class NetworkService {
public:
    virtual ~NetworkService() = default;

    /// Starts connecting under `gameVersion`; only clients with the same
    /// string meet. Once connected the client enters the lobby on its own.
    virtual void connect(std::string_view gameVersion) = 0;
    virtual void setReceivingGroup(int group, bool enabled) = 0;
    virtual void setSendRate(int perSecond) = 0;
    virtual void setOfflineMode(bool offline) = 0;
    virtual void joinRandomRoom() = 0;
    /// Creates a room whose name the service picks.
    virtual void createRoom() = 0;

    /// Listeners are not owned; remove one before it is destroyed.
    void addListener(NetworkListener& listener);
    void removeListener(NetworkListener& listener);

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
    /// Runs the operation on the device of one player of the room only.
    /// Without a room there is no other player, so nothing happens.
    virtual void callPlayer(GameObject& /*object*/, std::string_view /*type*/, std::string_view /*method*/,
                            int /*playerId*/, const ValueArray& /*args*/) {}
    /// The object's network view ("3/1": its owner and number), or empty
    /// for an object that was not created through a room.
    virtual std::string viewName(const GameObject& /*object*/) const { return {}; }

protected:
    /// Calls `report` on every listener; a listener removed by an earlier one
    /// in the same report is skipped.
    template <class Report>
    void notify(Report&& report) {
        const std::vector<NetworkListener*> snapshot = m_listeners;
        for (NetworkListener* listener : snapshot) {
            if (isListening(listener)) report(*listener);
        }
    }

private:
    bool isListening(const NetworkListener* listener) const;

    std::vector<NetworkListener*> m_listeners;
};

/// Offline play: no room, every object is ours, levels load locally.
class OfflineNetwork final : public NetworkService {
public:
    explicit OfflineNetwork(Engine& engine) : m_engine(engine) {}

    /// There is no room service offline: a connection attempt fails at once.
    void connect(std::string_view gameVersion) override;
    void setReceivingGroup(int, bool) override {}
    void setSendRate(int) override {}
    void setOfflineMode(bool) override {}
    void joinRandomRoom() override {}
    void createRoom() override {}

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
