#pragma once
// The game's side of online rooms: the NetworkService that talks to
// countersteer-server. The game installs it with Engine::setNetwork and
// calls service() between frames (a frame-end hook); every report and every
// relayed message is delivered there, on the main thread.
//
// Outgoing messages are batched and sent at the send rate (30 per second by
// default), one packet per channel. What the server relays is checked as
// the server checks it: the sender must own the view, the operation must be
// marked remotely callable, a creation must name a template of the level,
// string arguments are cut to 32 characters. A message that fails is dropped,
// logged and counted; a server that keeps sending them is left.
//
// A random join may be answered with a redirect to another server of the
// same fleet (one that shares the room directory). The client follows it
// once per join: it connects there while staying in this lobby, and only
// once the other server has welcomed it does it leave this one and join
// again there. A redirect that cannot be followed, or a second one, is
// reported as a failed random join, with this server's lobby still usable.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/network_service.hpp"
#include "engine/net/client_views.hpp"
#include "engine/net/enet_host.hpp"
#include "engine/net/level_catalogue.hpp"
#include "engine/net/protocol.hpp"

namespace engine::net {


struct RoomClientOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = kDefaultPort;
    /// A server that has not welcomed us by then counts as unreachable.
    std::chrono::milliseconds connectTimeout{5000};
};

/// "HOST", "HOST:PORT" or ":PORT"; nullopt for a port outside 1..65535 or an empty host.
std::optional<RoomClientOptions> parseServerAddress(std::string_view text);

class RoomClient final : public NetworkService {
public:
    RoomClient(Engine& engine, RoomClientOptions options);
    ~RoomClient() override;

    void connect(std::string_view gameVersion) override;
    void setReceivingGroup(int group, bool enabled) override;
    void setSendRate(int perSecond) override;
    void setOfflineMode(bool offline) override;
    void joinRandomRoom() override;
    void createRoom() override;

    /// Welcomed by the server: in its lobby or in a room.
    bool connected() const override;
    GameObject* instantiate(std::string_view templatePath, const Vec3& position, const Quat& rotation,
                            int group) override;
    bool isMine(const GameObject& object) const override;
    void call(GameObject& object, std::string_view type, std::string_view method, RemoteTarget target,
              const ValueArray& args) override;
    void callPlayer(GameObject& object, std::string_view type, std::string_view method, int playerId,
                    const ValueArray& args) override;
    void loadLevel(std::string_view sceneName) override;
    std::string viewName(const GameObject& object) const override;

    /// From now on each connect() goes where `savedAddress` says then
    /// ("HOST[:PORT]", as parseServerAddress reads it), so a setting changed
    /// in the game is used the next time it goes online. An empty answer
    /// means this machine on the default port; one that does not parse is
    /// logged and treated the same.
    void followSavedAddress(std::function<std::string()> savedAddress);

    /// Receives, delivers and sends what is due. Call once between frames.
    void service();

    /// This device's player in the room, 0 before the server's welcome.
    std::uint32_t localPlayer() const { return m_player; }
    bool inRoom() const { return m_state == State::InRoom; }
    /// Messages from the server that were malformed or broke a rule.
    int rejectedMessages() const { return m_rejected; }

private:
    enum class State { Idle, Connecting, Lobby, InRoom };

    void queue(const Message& message, std::uint8_t channel);
    void flush();
    void receive(std::span<const std::uint8_t> packet);
    void handle(const Message& message);
    void handleCreate(const Create& message);
    void handleCall(const Call& message);
    void handleLoadLevel(const LoadLevel& message);
    void handlePlayerLeft(const PlayerLeft& message);
    void handleRedirect(const Redirect& message);
    void redirectEvent(const HostEvent& event);
    /// Gives up the redirect's connection and reports the random join as failed.
    void abandonRedirect(const std::string& why);
    /// Forgets the redirect's connection, if there is one, without a word.
    void dropRedirect();
    void sendHello(PeerHandle peer);
    void reject(const std::string& reason);
    /// Drops the connection without waiting and forgets the room.
    void leave();
    void fail(const std::string& reason);
    void sendCall(GameObject& object, std::string_view type, std::string_view method, CallTarget target,
                  std::uint32_t player, const ValueArray& args);
    bool levelLoadPending() const;

    /// The host and port the next connection goes to.
    void chooseServer();

    Engine& m_engine;
    RoomClientOptions m_options;
    std::function<std::string()> m_savedAddress;
    LevelCatalogue m_levels;
    std::unique_ptr<EnetHost> m_host;
    PeerHandle m_peer = nullptr;
    State m_state = State::Idle;
    bool m_offline = false;
    std::string m_gameVersion;
    std::uint32_t m_player = 0;
    std::uint16_t m_nextView = 1;
    std::string m_level;
    ClientViews m_views;
    std::chrono::steady_clock::time_point m_connectStarted;
    std::chrono::steady_clock::time_point m_lastFlush;
    std::chrono::microseconds m_sendInterval{1000000 / 30};
    Batch m_outgoing[kChannelCount];
    /// Messages that came while the room's level was loading; delivered once it has.
    std::deque<Message> m_held;
    /// The scene that was active when a level load was asked for; messages
    /// wait while it still is.
    const void* m_sceneBeforeLoad = nullptr;
    /// The networked object being created right now. Its awake runs before
    /// it is registered, so isMine(), viewName() and calls it makes then
    /// refer to this view; those calls go out after its creation message.
    struct Creation {
        ViewId view;
        std::vector<std::pair<Message, std::uint8_t>> deferredCalls;
    };
    std::optional<Creation> m_creating;
    std::optional<ViewId> viewOrCreation(const GameObject& object) const;
    int m_rejected = 0;
    bool m_joinRandomAsked = false;  ///< a random join waits for its answer
    bool m_redirected = false;       ///< this random join has already followed a redirect
    /// The other server a redirect sent us to, until it welcomes us.
    struct Redirection {
        PeerHandle peer = nullptr;
        std::string where;
        std::chrono::steady_clock::time_point started;
    };
    std::optional<Redirection> m_redirect;
    /// The interest groups asked for, told again to a server we move to.
    std::map<std::uint8_t, bool> m_groupChoices;
};

}  // namespace engine::net
