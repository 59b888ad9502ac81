// What the room server relays is checked again by the game: a test server on
// loopback sends a room with one car of another player's and then hostile
// messages, and the client runs only what the rules allow.

#include "engine/net/room_client.hpp"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/net/enet_host.hpp"

namespace {

using namespace engine::net;

/// A behaviour with one operation other devices may run and one they may not.
class Pinged : public engine::Reflected<Pinged, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "Pinged";
    static void reflect(engine::TypeBuilder<Pinged>& t) {
        // Secret is registered as well, so a refused call to it is due to the missing remote mark
        // and not to an unknown name.
        t.field("car", &Pinged::car)
            .remoteMethod("Ping", &Pinged::Ping, engine::RemoteDelivery::Reliable)
            .method("Secret", &Pinged::Secret);
    }
    std::shared_ptr<engine::ObjectTemplate> car;
    // Keeps each text it was called with, so a test can see both how often it ran and what
    // arrived.
    void Ping(std::string name) { names.push_back(std::move(name)); }
    void Secret(int) { ++secrets; }
    std::vector<std::string> names;
    int secrets = 0;
};

engine::EngineOptions options() {
    engine::EngineOptions o;
    o.contentDir = COUNTERSTEER_TEST_DATA_DIR;
    return o;
}

// Runs a real client and a bare server host on one thread over loopback. The server side has no
// rules of its own: tests send whatever messages they like and then look at what the client did
// with them.
class RoomClientRules : public ::testing::Test {
protected:
    RoomClientRules() {
        engine::log::setConsoleLevel(engine::log::Level::Error);
        engine.types().add<Pinged>();
        engine.loadSceneNow("Lobby");
        // The server was created by its member initialiser before this body runs, so its port can
        // be read here.
        RoomClientOptions where;
        where.port = server->port();
        client = std::make_unique<RoomClient>(engine, where);
        // Ties the client to the engine: each engine.frame() also services the network, so pump
        // needs no separate call for it.
        engine.addFrameEndHook([this] { client->service(); });
    }

    /// Frames and server turns until `done` holds (at most 5 s).
    template <class Done>
    bool pump(Done done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            HostEvent event;
            // Handles what is waiting before the frame runs. Client and server share the thread,
            // so they must take turns; waiting for one side alone would starve the other.
            while (server->service(event, 1)) {
                // Remembers the connection that send() writes to, so a test has to pump until the
                // client has connected before it sends.
                if (event.type == HostEvent::Type::Connected) peer = event.peer;
                if (event.type == HostEvent::Type::Received) {
                    for (auto bytes : splitBatch(event.data)) received.push_back(decode(bytes));
                }
            }
            engine.frame(0.02f);
            // Tested after a server turn and a frame, so at least one full round is made even if
            // the condition holds from the start.
            if (done()) return true;
        }
        return false;
    }

    // Puts the messages into one packet on the reliable channel, so they reach the client together
    // and in the order given.
    void send(const std::vector<Message>& messages) {
        Batch batch;
        for (const Message& m : messages) batch.add(encode(m));
        const std::vector<std::uint8_t> packet = batch.take();
        server->send(peer, kReliableChannel, packet, true);
        // Sends the packet now instead of at the server's next turn in pump.
        server->flush();
    }

    /// Connected, in a room playing "Arena" with player 8's car in it.
    Pinged& inArena() {
        client->connect("v1");
        // The client's first message shows that the connection stands and that peer is set, which
        // the send below relies on.
        EXPECT_TRUE(pump([&] { return !received.empty(); }));
        // Makes the client player 7; ids that start with 8 therefore belong to somebody else.
        send({Welcome{7}});
        EXPECT_TRUE(pump([&] { return client->connected(); }));
        // The order matters: the room names player 8 as present, the level brings the objects that
        // may be created, and then the car is placed in it.
        send({RoomJoined{"room-1", {8}}, LoadLevel{"Arena"},
              Create{{8, 1}, "things/Box", {1, 0, 0}, engine::kIdentity, 0}});
        EXPECT_TRUE(pump([&] { return engine.find("Box(Clone)") != nullptr; }));
        return *engine.find("Box(Clone)")->getComponent<Pinged>();
    }

    // Builds a call on player 8's car as the server would relay it, with the sender open so that a
    // test can claim another one.
    Call ping(std::uint32_t sender, std::string text) {
        return Call{{8, 1}, "Pinged", "Ping", CallTarget::Others, sender, {engine::Value(std::move(text))}};
    }

    engine::Engine engine{options()};
    // Port 0 lets the system pick a free port, so test runs side by side do not collide.
    std::unique_ptr<EnetHost> server = EnetHost::listen("127.0.0.1", 0, 4, kChannelCount);
    PeerHandle peer = nullptr;
    std::vector<Message> received;
    // Declared last and so destroyed first, while the engine it refers to still exists.
    std::unique_ptr<RoomClient> client;
};

TEST_F(RoomClientRules, RunsTheOwnersRemoteCallsAndNothingElse) {
    Pinged& car = inArena();
    EXPECT_FALSE(client->isMine(car.gameObject()));
    // The name is made of the owner's number and the object's number.
    EXPECT_EQ(client->viewName(car.gameObject()), "8/1");
    send({ping(8, std::string(40, 'n')),                                             // the owner: runs, name cut
          ping(9, "spoofed"),                                                         // not the owner
          Call{{8, 1}, "Pinged", "Secret", CallTarget::Others, 8, {engine::Value(1)}},  // not remotely callable
          Create{{8, 2}, "things/Unknown", {}, engine::kIdentity, 0},                 // not in the level
          Create{{7, 3}, "things/Box", {}, engine::kIdentity, 0},                     // in our own name
          LoadLevel{"Nowhere"}});                                                     // not in the build
    // Of the six messages the first is accepted and five are refused. The last one sent is among
    // the refused, so a count of 5 means the whole batch has been handled and the checks below are
    // not too early.
    EXPECT_TRUE(pump([&] { return client->rejectedMessages() == 5; }));
    ASSERT_EQ(car.names.size(), 1u);
    // 40 letters were sent and 32 are kept: an overlong name is shortened, not refused.
    EXPECT_EQ(car.names.front(), std::string(32, 'n'));
    EXPECT_EQ(car.secrets, 0);
    EXPECT_EQ(engine.activeScene().name(), "Arena");
}

TEST_F(RoomClientRules, ALeaversCarVanishesAndALostServerIsReported) {
    struct Reports : engine::NetworkListener {
        void onPlayerLeft(int player) override { left = player; }
        void onConnectionFailed(const std::string& why) override { reason = why; }
        int left = 0;
        std::string reason;
    } reports;
    client->addListener(reports);
    inArena();
    send({PlayerLeft{8}});
    // Waits for both effects, the listener's report and the removal of the car, as they need not
    // show in the same frame.
    EXPECT_TRUE(pump([&] { return reports.left == 8 && engine.find("Box(Clone)") == nullptr; }));
    server->disconnectNow(peer);
    server->flush();
    EXPECT_TRUE(pump([&] { return !reports.reason.empty(); }));
    EXPECT_FALSE(client->connected());
    // The client belongs to the fixture and outlives this local listener, so the listener has to
    // be taken off before it goes out of scope.
    client->removeListener(reports);
}

TEST_F(RoomClientRules, AServerThatNeverAnswersIsReportedAfterTheTimeout) {
    RoomClientOptions nowhere;
    nowhere.port = server->port();
    nowhere.connectTimeout = std::chrono::milliseconds(300);
    // Must come after the port has been read.
    server.reset();  // nobody listens there any more
    RoomClient silent(engine, nowhere);
    struct Reports : engine::NetworkListener {
        void onConnectionFailed(const std::string& why) override { reason = why; }
        std::string reason;
    } reports;
    silent.addListener(reports);
    silent.connect("v1");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (reports.reason.empty() && std::chrono::steady_clock::now() < until) {
        // This client is not on the engine's frame hook, so the loop services it by hand; the
        // timeout of 300 ms is noticed in these calls, well within the 5 s limit.
        silent.service();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(reports.reason.empty());
    EXPECT_FALSE(silent.connected());
    silent.removeListener(reports);
}

TEST_F(RoomClientRules, EachConnectionGoesWhereTheSavedAddressSaysThen) {
    RoomClientOptions elsewhere;
    elsewhere.port = 1;  // nobody listens there
    RoomClient following(engine, elsewhere);
    std::string saved = "not a server";
    // Hands over a function instead of a text. At this point it would give an unusable address, so
    // reading it now would not lead to the server.
    following.followSavedAddress([&] { return saved; });
    saved = "127.0.0.1:" + std::to_string(server->port());  // changed after the client was made
    following.connect("v1");
    bool reached = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!reached && std::chrono::steady_clock::now() < until) {
        following.service();
        // The server has to take its turns as well for the connection to be completed, and its
        // Connected event is the proof that the client used the new address.
        HostEvent event;
        while (server->service(event, 1)) reached = reached || event.type == HostEvent::Type::Connected;
    }
    EXPECT_TRUE(reached);
}

}  // namespace
