/*
 * Keeps a game's connection to a room server and mirrors networked objects over it. The public
 * methods check the state and queue messages into one batch per channel; service() does the rest,
 * taking network events through receive() to handle(), checking timeouts and flushing the batches
 * at the send rate. The state goes from Idle through Connecting and Lobby to InRoom, and leave()
 * brings it back to Idle. While a level loads, incoming messages wait in m_held. A redirect runs
 * as a second connection beside the first until the new server's welcome.
 */
#include "engine/net/room_client.hpp"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/net/enet_host.hpp"
#include "engine/net/utf8.hpp"

namespace engine::net {
namespace {

using Clock = std::chrono::steady_clock;

/// A server that keeps sending what we cannot take is left after this many.
constexpr int kMaxRejected = 20;

std::string viewText(ViewId id) { return fmt::format("{}/{}", id.owner, id.index); }

/// The operation `type.method` if it exists and other devices may run it.
const MethodInfo* remoteOperation(Engine& engine, std::string_view type, std::string_view method) {
    const TypeInfo* info = engine.types().find(type);
    if (!info) return nullptr;
    const MethodInfo* operation = info->findMethod(method);
    // An unknown method and one not marked for remote use give the same null, so callers need a
    // single test for both.
    if (!operation || operation->remote == RemoteDelivery::None) return nullptr;
    return operation;
}

}  // namespace

// The text is split at its last colon. ":7000" leaves the host part empty, so the default host
// stays and only the port changes; "name" keeps the default port; "name:" fails because there are
// no digits to read.
std::optional<RoomClientOptions> parseServerAddress(std::string_view text) {
    RoomClientOptions options;
    const std::size_t colon = text.rfind(':');
    std::string_view host = text;
    if (colon != std::string_view::npos) {
        host = text.substr(0, colon);
        const std::string_view portText = text.substr(colon + 1);
        unsigned port = 0;
        const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        // The end pointer must reach the end of the text, or "80x" would pass as 80. The port is
        // parsed into a wider type so that 70000 is seen as too large instead of wrapping in the
        // cast below.
        if (error != std::errc() || end != portText.data() + portText.size() || port == 0 || port > 65535) {
            return std::nullopt;
        }
        options.port = static_cast<std::uint16_t>(port);
    }
    if (!host.empty()) options.host = std::string(host);
    if (options.host.empty()) return std::nullopt;
    return options;
}

RoomClient::RoomClient(Engine& engine, RoomClientOptions options)
    : m_engine(engine), m_options(std::move(options)), m_levels(engine.assets().contentDir()) {}

RoomClient::~RoomClient() {
    if (m_host && m_peer) {
        // Say goodbye so that the room sees us leave now, not after a timeout.
        m_host->disconnectNow(m_peer);
        m_host->flush();
    }
}

void RoomClient::connect(std::string_view gameVersion) {
    if (m_state != State::Idle) {
        log::warning("room client: connect while already {}", m_state == State::Connecting ? "connecting" : "connected");
        return;
    }
    if (m_offline) {
        notify([](NetworkListener& l) { l.onConnectionFailed("Online play is switched off."); });
        return;
    }
    // Stopped here because the version is encoded only later, in sendHello, which does not catch
    // the WireError that encode can throw.
    if (gameVersion.size() > kMaxVersionBytes) {
        log::error("room client: the game version string is longer than {} bytes", kMaxVersionBytes);
        notify([](NetworkListener& l) { l.onConnectionFailed("This build cannot go online."); });
        return;
    }
    m_gameVersion = std::string(gameVersion);
    chooseServer();
    try {
        // Two peers: a redirect's new server is connected before the old one is left.
        if (!m_host) m_host = EnetHost::client(2, kChannelCount);
        // This only starts the connection. The hello goes out when service() sees the Connected
        // event, and the lobby is reached when handle() gets the welcome.
        m_peer = m_host->connect(m_options.host, m_options.port, kChannelCount);
    } catch (const NetError& e) {
        log::warning("room client: {}", e.what());
        m_peer = nullptr;
        const std::string reason = fmt::format("The room server {} cannot be reached.", m_options.host);
        notify([&reason](NetworkListener& l) { l.onConnectionFailed(reason); });
        return;
    }
    // Set only after the connection attempt has started, so a NetError leaves the state Idle and
    // connect() can be called again.
    m_state = State::Connecting;
    m_connectStarted = Clock::now();
    log::info("room client: connecting to {}:{} as \"{}\"", m_options.host, m_options.port, m_gameVersion);
}

void RoomClient::followSavedAddress(std::function<std::string()> savedAddress) { m_savedAddress = std::move(savedAddress); }

// Without a callback the options from the constructor stay. With one, a fresh RoomClientOptions is
// filled, so an empty or unreadable answer gives the defaults and not the server used last time.
void RoomClient::chooseServer() {
    if (!m_savedAddress) return;
    const std::string saved = m_savedAddress();
    RoomClientOptions chosen;
    if (!saved.empty()) {
        if (const std::optional<RoomClientOptions> parsed = parseServerAddress(saved)) {
            chosen = *parsed;
        } else {
            log::warning("room client: the saved server \"{}\" is not HOST[:PORT]; using this machine", saved);
        }
    }
    // Host and port are copied one by one to keep the connectTimeout given to the constructor.
    m_options.host = chosen.host;
    m_options.port = chosen.port;
}

void RoomClient::setReceivingGroup(int group, bool enabled) {
    if (group < 0 || group > 255) {
        log::warning("room client: interest group {} is outside 0..255", group);
        return;
    }
    // Remembered as well as sent, because redirectEvent repeats these choices to a new server. A
    // later choice for the same group replaces the earlier one.
    m_groupChoices[static_cast<std::uint8_t>(group)] = enabled;
    queue(SetGroup{static_cast<std::uint8_t>(group), enabled}, kReliableChannel);
}

void RoomClient::setSendRate(int perSecond) {
    if (perSecond < 1 || perSecond > 1000) {
        log::warning("room client: send rate {} is outside 1..1000 per second", perSecond);
        return;
    }
    // Whole microseconds between flushes: a rate of 30 gives 33333, a rate of 1000 gives 1000. The
    // lower bound above also keeps 0 out of the division.
    m_sendInterval = std::chrono::microseconds(1000000 / perSecond);
}

// Read only by connect(), so switching it on does not end a connection that is already open.
void RoomClient::setOfflineMode(bool offline) { m_offline = offline; }

void RoomClient::joinRandomRoom() {
    if (m_state != State::Lobby) {
        log::warning("room client: join a random room asked outside the lobby");
        return;
    }
    // handleRedirect accepts a redirect only while this is set. Clearing m_redirected below gives
    // each new join its own single redirect.
    m_joinRandomAsked = true;
    m_redirected = false;
    queue(JoinRandom{}, kReliableChannel);
}

void RoomClient::createRoom() {
    if (m_state != State::Lobby) {
        log::warning("room client: create a room asked outside the lobby");
        return;
    }
    queue(CreateRoom{}, kReliableChannel);
}

bool RoomClient::connected() const { return m_state == State::Lobby || m_state == State::InRoom; }

GameObject* RoomClient::instantiate(std::string_view templatePath, const Vec3& position, const Quat& rotation,
                                    int group) {
    if (m_state != State::InRoom) {
        log::warning("room client: {} created outside a room is only local", templatePath);
        return &m_engine.instantiate(templatePath, position, rotation);
    }
    // The pair of player and counter names the object. The counter moves on even if the creation
    // below throws, so the failed object's number is not handed to the next one.
    const ViewId view{m_player, m_nextView++};
    m_creating = Creation{view, {}};
    GameObject* object = nullptr;
    try {
        object = &m_engine.instantiate(templatePath, position, rotation);
    } catch (...) {
        // If this stayed set, viewOrCreation would go on giving the failed view to unregistered
        // objects, and sendCall would go on deferring their calls.
        m_creating.reset();
        throw;
    }
    Creation created = std::move(*m_creating);
    m_creating.reset();
    m_views.add(view, *object);
    // Queued only once the object exists here, so a failed creation is not announced. A group
    // outside the byte's range is clamped: 300 is sent as 255 and -1 as 0.
    queue(Create{view, std::string(templatePath), position, rotation, static_cast<std::uint8_t>(std::clamp(group, 0, 255))},
          kReliableChannel);
    // Calls made during the awake follow the creation they depend on. That order holds within the
    // reliable channel; a sequenced call can still overtake, and handleCall then drops it.
    for (const auto& [message, channel] : created.deferredCalls) queue(message, channel);
    return object;
}

// A registered view wins. Otherwise an object met while a creation runs is taken to belong to that
// creation, and outside one it has no view.
std::optional<ViewId> RoomClient::viewOrCreation(const GameObject& object) const {
    if (std::optional<ViewId> view = m_views.viewOf(object)) return view;
    if (m_creating) return m_creating->view;
    return std::nullopt;
}

bool RoomClient::isMine(const GameObject& object) const {
    if (const std::optional<ViewId> view = viewOrCreation(object)) return view->owner == m_player;
    return true;  // scene objects belong to every device
}

void RoomClient::call(GameObject& object, std::string_view type, std::string_view method, RemoteTarget target,
                      const ValueArray& args) {
    // The local run comes first and does not depend on the room: outside one, sendCall returns
    // without a word, but the operation has still been invoked here. It gets the arguments as
    // given, while the sent copies have their strings cut.
    if (target == RemoteTarget::All) {
        const TypeInfo* info = m_engine.types().find(type);
        Component* component = info ? object.getComponent(*info) : nullptr;
        const MethodInfo* operation = remoteOperation(m_engine, type, method);
        if (component && operation) operation->invoke(component, args);
    }
    sendCall(object, type, method, CallTarget::Others, 0, args);
}

void RoomClient::callPlayer(GameObject& object, std::string_view type, std::string_view method, int playerId,
                            const ValueArray& args) {
    // Player numbers start above 0, as 0 stands for no player. A negative number would become a
    // huge one in the unsigned cast below.
    if (playerId <= 0) return;
    sendCall(object, type, method, CallTarget::Player, static_cast<std::uint32_t>(playerId), args);
}

void RoomClient::sendCall(GameObject& object, std::string_view type, std::string_view method, CallTarget target,
                          std::uint32_t player, const ValueArray& args) {
    if (m_state != State::InRoom) return;
    const std::optional<ViewId> view = viewOrCreation(object);
    const MethodInfo* operation = remoteOperation(m_engine, type, method);
    if (!view || !operation) {
        log::error("room client: {}.{} on {} cannot be sent ({})", type, method, object.path(),
                   view ? "not remotely callable" : "not a networked object");
        return;
    }
    Call message{*view, std::string(type), std::string(method), target, player, {}};
    message.args.reserve(args.size());
    for (const Value& arg : args) {
        // The same cut is made in handleCall, so a receiver works with the same text whether or
        // not the sender shortened it.
        message.args.push_back(arg.isString() ? Value(cutToCharacters(arg.asString(), kMaxNameCharacters)) : arg);
    }
    const std::uint8_t channel = operation->remote == RemoteDelivery::Sequenced ? kSequencedChannel : kReliableChannel;
    // The others do not know this view until its creation message arrives, so the call is kept
    // with the creation and instantiate() queues it afterwards. Calls on objects already
    // registered go straight to the batch, even during a creation.
    if (m_creating && !m_views.viewOf(object)) {
        m_creating->deferredCalls.emplace_back(std::move(message), channel);
        return;
    }
    queue(message, channel);
}

// This only asks. The scene and m_level change when a LoadLevel message comes back through
// handleLoadLevel, so the comparison below is with the level last received, not the one last asked
// for.
void RoomClient::loadLevel(std::string_view sceneName) {
    if (m_state != State::InRoom) {
        log::warning("room client: load level {} asked outside a room", sceneName);
        return;
    }
    // The room already plays this level (a joiner is sent it on entry).
    if (sceneName == m_level) return;
    queue(LoadLevel{std::string(sceneName)}, kReliableChannel);
}

std::string RoomClient::viewName(const GameObject& object) const {
    const std::optional<ViewId> view = viewOrCreation(object);
    return view ? viewText(*view) : std::string();
}

// A message that cannot be encoded is logged and dropped here, so callers need not handle
// WireError.
void RoomClient::queue(const Message& message, std::uint8_t channel) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = encode(message);
    } catch (const WireError& e) {
        log::error("room client: a {} message cannot be sent: {}", messageName(message), e.what());
        return;
    }
    Batch& batch = m_outgoing[channel];
    // A refused add means that the batch has no room left. Once connected, flush() empties the
    // batches of all channels, not just this one, and the second add starts a new packet.
    if (!batch.add(bytes)) {
        flush();
        batch.add(bytes);
    }
}

void RoomClient::flush() {
    // Set even when nothing can be sent, so service() waits a full interval before it tries again.
    m_lastFlush = Clock::now();
    // Before the welcome only the hello may go; the rest waits.
    if (!m_peer || !connected()) return;
    for (std::uint8_t channel = 0; channel < kChannelCount; ++channel) {
        if (m_outgoing[channel].empty()) continue;
        const std::vector<std::uint8_t> packet = m_outgoing[channel].take();
        m_host->send(m_peer, channel, packet, channel == kReliableChannel);
    }
    m_host->flush();
}

// The order matters: first see whether the level has loaded, then deliver the held messages, then
// read new ones, so that later messages do not overtake earlier ones. Timeouts are judged after
// the events, so an answer that has just arrived still counts. What handlers queued can go out in
// the flush at the end.
void RoomClient::service() {
    if (!m_host) return;
    // Only the address is compared; the old scene may be gone by now and is not touched.
    if (m_sceneBeforeLoad && m_sceneBeforeLoad != &m_engine.activeScene()) m_sceneBeforeLoad = nullptr;
    // Messages held back while a level loaded go first, in their order.
    while (!m_held.empty() && !levelLoadPending()) {
        const Message message = std::move(m_held.front());
        m_held.pop_front();
        handle(message);
    }
    HostEvent event;
    while (m_host && m_host->service(event, 0)) {
        // Two connections can be open during a redirect. The new server's events are taken out
        // here, before the test against m_peer would drop them.
        if (m_redirect && event.peer == m_redirect->peer) {
            redirectEvent(event);
            continue;
        }
        if (event.peer != m_peer) continue;  // a server we have left
        switch (event.type) {
            case HostEvent::Type::Connected: sendHello(m_peer); break;
            case HostEvent::Type::Received: receive(event.data); break;
            case HostEvent::Type::Disconnected:
                // Cleared first, because leave(), called by fail(), would otherwise disconnect a
                // connection that has already ended.
                m_peer = nullptr;
                fail(m_state == State::Connecting ? "The room server refused the connection."
                                                  : "The connection to the room server was lost.");
                break;
            case HostEvent::Type::None: break;
        }
    }
    // Measured from connect() to the welcome, not just to the Connected event: only a Welcome
    // moves the state on to the lobby, so a server that accepts the connection and then stays
    // silent also runs out of time.
    if (m_state == State::Connecting && Clock::now() - m_connectStarted > m_options.connectTimeout) {
        if (m_peer) m_host->reset(m_peer);
        m_peer = nullptr;
        fail(fmt::format("The room server at {}:{} does not answer.", m_options.host, m_options.port));
    }
    if (m_redirect && Clock::now() - m_redirect->started > m_options.connectTimeout) {
        abandonRedirect(fmt::format("{} does not answer", m_redirect->where));
    }
    if (Clock::now() - m_lastFlush >= m_sendInterval) flush();
}

// Goes around queue() and flush(), because flush() sends nothing before the welcome and writes
// only to m_peer, while this also greets the redirect's server.
void RoomClient::sendHello(PeerHandle peer) {
    EnetHost::setTimeout(peer, kPeerTimeoutMs);
    Batch hello;
    hello.add(encode(Hello{kProtocolVersion, m_gameVersion}));
    const std::vector<std::uint8_t> packet = hello.take();
    m_host->send(peer, kReliableChannel, packet, true);
    m_host->flush();
}

void RoomClient::handleRedirect(const Redirect& message) {
    if (m_state != State::Lobby || !m_joinRandomAsked || m_redirect) return reject("a redirect nobody asked for");
    // This server has now given its answer. redirectEvent sets the flag again when it asks the new
    // server.
    m_joinRandomAsked = false;
    const std::string where = fmt::format("{}:{}", message.host, message.port);
    if (m_redirected) {
        log::warning("room client: redirected again, to {}; the random join failed", where);
        notify([](NetworkListener& l) { l.onJoinRandomFailed(); });
        return;
    }
    m_redirected = true;
    try {
        // m_peer and m_state are left alone, so the current lobby keeps working while the second
        // connection is tried.
        m_redirect = Redirection{m_host->connect(message.host, message.port, kChannelCount), where, Clock::now()};
    } catch (const NetError& e) {
        log::warning("room client: the redirect to {} cannot be followed: {}", where, e.what());
        notify([](NetworkListener& l) { l.onJoinRandomFailed(); });
        return;
    }
    log::info("room client: room {} is on {}; going there", message.room, where);
}

void RoomClient::redirectEvent(const HostEvent& event) {
    switch (event.type) {
        case HostEvent::Type::Connected: sendHello(m_redirect->peer); return;
        case HostEvent::Type::Disconnected:
            // The connection is already closed, and dropRedirect resets only a peer that is not
            // null.
            m_redirect->peer = nullptr;
            return abandonRedirect(fmt::format("{} closed the connection", m_redirect->where));
        case HostEvent::Type::None: return;
        case HostEvent::Type::Received: break;
    }
    // Only the welcome is taken from the new server until we have moved there.
    std::optional<Welcome> welcome;
    try {
        const std::vector<std::span<const std::uint8_t>> messages = splitBatch(event.data);
        // The welcome must be alone in its packet. Anything else, including a refusal or bytes
        // that do not decode, leaves welcome empty and ends the redirect below.
        if (messages.size() == 1) {
            const Message message = decode(messages.front());
            if (const auto* w = std::get_if<Welcome>(&message)) welcome = *w;
        }
    } catch (const WireError&) {
    }
    if (!welcome) return abandonRedirect(fmt::format("{} did not welcome us", m_redirect->where));
    log::info("room client: moved to {} as player {}", m_redirect->where, welcome->player);
    m_host->disconnectNow(m_peer);
    // Takes the new peer and clears m_redirect in one step, so from here on its events go through
    // the normal path in service(). The state is still Lobby, so a second welcome would be
    // rejected.
    m_peer = std::exchange(m_redirect, std::nullopt)->peer;
    m_player = welcome->player;
    // m_redirected stays true, so if this server redirects too, handleRedirect reports a failed
    // join instead of following.
    m_joinRandomAsked = true;
    // The new server has not heard these choices, and they are queued ahead of the join so that
    // they reach it first.
    for (const auto& [group, enabled] : m_groupChoices) queue(SetGroup{group, enabled}, kReliableChannel);
    queue(JoinRandom{}, kReliableChannel);
    flush();
}

void RoomClient::abandonRedirect(const std::string& why) {
    log::warning("room client: {}; the random join failed", why);
    // Dropped before the listener is told, so that a new join asked for from the callback does not
    // meet the old redirect.
    dropRedirect();
    notify([](NetworkListener& l) { l.onJoinRandomFailed(); });
}

void RoomClient::dropRedirect() {
    if (m_redirect && m_redirect->peer) m_host->reset(m_redirect->peer);
    m_redirect.reset();
}

// Broken framing costs the whole packet and counts as one rejection, since the message borders are
// unknown. With the framing intact, a message that does not decode is skipped alone and the rest
// are still delivered.
void RoomClient::receive(std::span<const std::uint8_t> packet) {
    std::vector<std::span<const std::uint8_t>> messages;
    try {
        messages = splitBatch(packet);
    } catch (const WireError& e) {
        reject(fmt::format("a packet {}", e.what()));
        return;
    }
    for (std::span<const std::uint8_t> bytes : messages) {
        Message message;
        try {
            message = decode(bytes);
        } catch (const WireError& e) {
            reject(fmt::format("a message {}", e.what()));
            continue;
        }
        // Messages are decoded at once but held while a level loads, and also while earlier ones
        // still wait, which keeps their order.
        if (levelLoadPending() || !m_held.empty()) {
            m_held.push_back(std::move(message));
        } else {
            handle(message);
        }
        if (!m_host) return;  // left the server while handling
    }
}

void RoomClient::handle(const Message& message) {
    if (const auto* welcome = std::get_if<Welcome>(&message)) {
        if (m_state != State::Connecting) return reject("a second welcome");
        m_player = welcome->player;
        m_state = State::Lobby;
        log::info("room client: in the lobby as player {}", m_player);
        // Sends what was queued while connecting, before the listener can add more.
        flush();
        notify([](NetworkListener& l) { l.onJoinedLobby(); });
    } else if (const auto* refused = std::get_if<Refused>(&message)) {
        if (refused->reason == Refusal::UserLimit) {
            log::warning("room client: the server is full");
            // Leaves directly instead of through fail(), which would report a failed connection
            // and not the user limit.
            leave();
            notify([](NetworkListener& l) { l.onUserLimitReached(); });
        } else {
            fail(refused->reason == Refusal::ProtocolMismatch ? "The room server runs another version."
                                                              : "The room is full.");
        }
    } else if (std::holds_alternative<JoinRandomFailed>(message)) {
        m_joinRandomAsked = false;
        notify([](NetworkListener& l) { l.onJoinRandomFailed(); });
    } else if (const auto* created = std::get_if<RoomCreated>(&message)) {
        log::info("room client: created room {}", created->room);
        notify([](NetworkListener& l) { l.onCreatedRoom(); });
    } else if (const auto* joined = std::get_if<RoomJoined>(&message)) {
        // Set before the listener hears of it, so that objects it creates in the callback are
        // networked and not just local.
        m_state = State::InRoom;
        m_joinRandomAsked = false;
        dropRedirect();  // in a room here (one the game created meanwhile): no need to move
        // Forgets the previous room's level, or loadLevel() would ignore a request for the same
        // scene in the new room.
        m_level.clear();
        log::info("room client: joined room {} with {} other player(s)", joined->room, joined->players.size());
        notify([](NetworkListener& l) { l.onJoinedRoom(); });
    } else if (const auto* arrived = std::get_if<PlayerJoined>(&message)) {
        const int player = static_cast<int>(arrived->player);
        notify([player](NetworkListener& l) { l.onPlayerJoined(player); });
    } else if (const auto* left = std::get_if<PlayerLeft>(&message)) {
        handlePlayerLeft(*left);
    } else if (const auto* level = std::get_if<LoadLevel>(&message)) {
        handleLoadLevel(*level);
    } else if (const auto* create = std::get_if<Create>(&message)) {
        handleCreate(*create);
    } else if (const auto* destroy = std::get_if<Destroy>(&message)) {
        // The object may be missing, for instance if its creation was rejected; the view is
        // removed either way.
        if (GameObject* object = m_views.find(destroy->view)) m_engine.destroy(*object);
        m_views.remove(destroy->view);
    } else if (const auto* call = std::get_if<Call>(&message)) {
        handleCall(*call);
    } else if (const auto* redirect = std::get_if<Redirect>(&message)) {
        handleRedirect(*redirect);
    } else {
        // Hello, JoinRandom, CreateRoom and SetGroup end up here: they decode correctly but are
        // not for a client.
        reject(fmt::format("a {} message, which only a client sends", messageName(message)));
    }
}

void RoomClient::handleLoadLevel(const LoadLevel& message) {
    if (m_state != State::InRoom) return reject("a level outside a room");
    if (!m_levels.hasLevel(message.scene)) return reject(fmt::format("the unknown level \"{}\"", message.scene));
    m_level = message.scene;
    // The views belong to the scene being replaced, so they are forgotten before the load is asked
    // for.
    m_views.clear();
    try {
        m_engine.loadScene(message.scene);
    } catch (const SceneError& e) {
        return reject(e.what());
    }
    // Starts the wait: until another scene is active, receive() holds incoming messages. When
    // loadScene throws, this line is not reached, so nothing waits for a scene that will not come.
    m_sceneBeforeLoad = &m_engine.activeScene();
    log::info("room client: loading {} for the room", message.scene);
}

// A creation is taken only in a room, for a view owned by somebody else and not yet in use. Then
// the level's own list decides whether the template is allowed.
void RoomClient::handleCreate(const Create& message) {
    if (m_state != State::InRoom || message.view.owner == m_player || m_views.find(message.view)) {
        return reject(fmt::format("a creation of view {} that is not another player's new one", viewText(message.view)));
    }
    if (!m_levels.allowsTemplate(m_level, message.templatePath)) {
        return reject(fmt::format("a creation of {}, which {} does not use", message.templatePath, m_level));
    }
    m_creating = Creation{message.view, {}};
    try {
        GameObject& object = m_engine.instantiate(message.templatePath, message.position, message.rotation);
        m_views.add(message.view, object);
        log::info("room client: player {}'s {} is here as view {}", message.view.owner, message.templatePath,
                  viewText(message.view));
    } catch (const std::exception& e) {
        // A failure on this side is logged but not counted against the server. The view stays
        // unregistered, so later calls on it are dropped quietly by handleCall.
        log::error("room client: view {} ({}) cannot be created: {}", viewText(message.view), message.templatePath,
                   e.what());
    }
    // Calls deferred during this awake are discarded with it. They concern another player's view,
    // and handleCall accepts calls only from a view's owner.
    m_creating.reset();
}

void RoomClient::handleCall(const Call& message) {
    GameObject* object = m_views.find(message.view);
    // A call for an object not created yet (a state that overtook its
    // creation on the other channel) or already gone is dropped quietly.
    if (!object) return;
    // In a received call the player field names the caller, not an addressee.
    if (message.player != message.view.owner) {
        return reject(fmt::format("a call on view {} from player {}, who does not own it", viewText(message.view),
                                  message.player));
    }
    const MethodInfo* operation = remoteOperation(m_engine, message.type, message.method);
    const TypeInfo* info = m_engine.types().find(message.type);
    Component* component = info ? object->getComponent(*info) : nullptr;
    if (!operation || !component) {
        return reject(fmt::format("a call of {}.{}, which is not remotely callable here", message.type, message.method));
    }
    ValueArray args;
    for (const Value& arg : message.args) {
        args.push_back(arg.isString() ? Value(cutToCharacters(arg.asString(), kMaxNameCharacters)) : arg);
    }
    try {
        operation->invoke(component, args);
    } catch (const ReflectionError& e) {
        // Arguments that do not fit the operation count as a broken message. Exceptions of other
        // types are not caught here.
        reject(fmt::format("a call of {}.{}: {}", message.type, message.method, e.what()));
    }
}

void RoomClient::handlePlayerLeft(const PlayerLeft& message) {
    // The player's objects are destroyed before the listener is told that the player has left.
    for (GameObject* object : m_views.takeOwnedBy(message.player)) m_engine.destroy(*object);
    const int player = static_cast<int>(message.player);
    notify([player](NetworkListener& l) { l.onPlayerLeft(player); });
}

bool RoomClient::levelLoadPending() const { return m_sceneBeforeLoad != nullptr; }

void RoomClient::reject(const std::string& reason) {
    ++m_rejected;
    log::warning("room client: dropped {} from the server", reason);
    // The twentieth rejection ends the connection. leave() clears m_peer, so messages of the same
    // packet rejected afterwards do not report the failure again.
    if (m_rejected >= kMaxRejected && m_peer) {
        fail("The room server sent too many broken messages.");
    }
}

// Unsent batches and held messages are thrown away so that they do not reach the next server or
// room. A second call finds no peer and no redirect to close.
void RoomClient::leave() {
    if (m_peer) m_host->disconnectNow(m_peer);
    m_peer = nullptr;
    dropRedirect();
    m_joinRandomAsked = false;
    m_state = State::Idle;
    m_player = 0;
    m_level.clear();
    m_held.clear();
    m_sceneBeforeLoad = nullptr;
    for (Batch& batch : m_outgoing) batch.take();
}

void RoomClient::fail(const std::string& reason) {
    log::warning("room client: {}", reason);
    // Leaving comes first, so the state is Idle when the listener is told and it can call
    // connect() again from the callback.
    leave();
    notify([&reason](NetworkListener& l) { l.onConnectionFailed(reason); });
}

}  // namespace engine::net
