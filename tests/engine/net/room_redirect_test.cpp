// A random join answered with a redirect: the client moves to the other
// server once it has welcomed us, and tells it the interest groups again; a
// redirect it cannot follow, or a second one, is a failed random join and
// leaves it in the first server's lobby.

#include <algorithm>
#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/net/enet_host.hpp"
#include "engine/net/room_client.hpp"

namespace {

using namespace engine::net;
using Clock = std::chrono::steady_clock;

/// A server played by the test: it keeps what its one client sends.
struct FakeServer {
    // Port 0 lets the system pick a free port, so both servers can run at once; the port to reach
    // them is read back with host->port().
    std::unique_ptr<EnetHost> host = EnetHost::listen("127.0.0.1", 0, 4, kChannelCount);
    PeerHandle peer = nullptr;
    std::vector<Message> received;

    void serviceOnce() {
        if (!host) return;  // this server has gone
        HostEvent event;
        while (host->service(event, 1)) {
            if (event.type == HostEvent::Type::Connected) peer = event.peer;
            // Compared with the current peer, so the end of an earlier connection does not clear a
            // newer one.
            if (event.type == HostEvent::Type::Disconnected && event.peer == peer) peer = nullptr;
            if (event.type == HostEvent::Type::Received) {
                // One packet may carry several messages. They are kept one by one in order of
                // arrival, so count() counts messages and not packets.
                for (auto bytes : splitBatch(event.data)) received.push_back(decode(bytes));
            }
        }
    }
    // Needs a live host and a connected peer, so the tests call it only after a Hello has been
    // counted or the peer checked.
    void send(const Message& message) {
        Batch batch;
        batch.add(encode(message));
        const std::vector<std::uint8_t> packet = batch.take();
        host->send(peer, kReliableChannel, packet, true);
        host->flush();
    }
    // Counts over the whole life of this server: received is never emptied, only replaced with the
    // server in restart(). A wait for exactly 1 therefore also fails if the client sends the
    // message twice before it is looked at.
    template <class M>
    int count() const {
        return static_cast<int>(std::count_if(received.begin(), received.end(),
                                              [](const Message& m) { return std::holds_alternative<M>(m); }));
    }
};

struct Reports : engine::NetworkListener {
    void onJoinedLobby() override { ++lobbies; }
    void onJoinRandomFailed() override { ++failedJoins; }
    void onJoinedRoom() override { ++rooms; }
    int lobbies = 0;
    int failedJoins = 0;
    int rooms = 0;
};

// Public: the cases of a table play the servers through it.
class RoomRedirect : public ::testing::Test {
public:
    RoomRedirect() {
        engine::log::setConsoleLevel(engine::log::Level::Error);
        engine.loadSceneNow("Lobby");
        restart();
        // Registered once, yet it reaches whichever client is current, because it reads the member
        // at each frame. This is how every engine frame in pump() also drives the client's network
        // side.
        engine.addFrameEndHook([this] { client->service(); });
    }
    ~RoomRedirect() override { client->removeListener(reports); }

    /// New servers and a new client, for the next case of a table.
    void restart() {
        // There is no client yet when the constructor calls this. On later calls the old client is
        // detached and destroyed before the servers and counters it works with are replaced.
        if (client) client->removeListener(reports);
        client.reset();
        first = {};
        second = {};
        // Assigned in place, so the counters return to zero while the listener keeps its address.
        reports = {};
        RoomClientOptions where;
        where.port = first.host->port();
        where.connectTimeout = std::chrono::milliseconds(500);
        client = std::make_unique<RoomClient>(engine, where);
        client->addListener(reports);
    }

    // Runs servers and client in turn on this one thread until the condition holds, or returns
    // false after five seconds of real time. The condition is looked at after each round, so at
    // least one frame runs even if it was true beforehand.
    template <class Done>
    bool pump(Done done) {
        const auto until = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < until) {
            first.serviceOnce();
            second.serviceOnce();
            engine.frame(0.02f);
            if (done()) return true;
        }
        return false;
    }

    /// In the first server's lobby, a random join asked for and its answer about to come.
    void askingTheFirstServer() {
        client->connect("v1");
        ASSERT_TRUE(pump([&] { return first.count<Hello>() == 1; }));
        // The number is what localPlayer() returns later. The first server gives 7 and the second
        // 3, so a test can tell whose welcome counts.
        first.send(Welcome{7});
        ASSERT_TRUE(pump([&] { return reports.lobbies == 1; }));
        // Set before any redirect, so that the second server can learn of the group only if the
        // client repeats it.
        client->setReceivingGroup(1, true);
        client->joinRandomRoom();
        // The request must have reached the server before a test answers it: a redirect without a
        // pending join is rejected, as the last test shows.
        ASSERT_TRUE(pump([&] { return first.count<JoinRandom>() == 1; }));
    }

    // Declared before the client that refers to it, so it is destroyed after the client.
    engine::Engine engine{[] {
        engine::EngineOptions o;
        o.contentDir = COUNTERSTEER_TEST_DATA_DIR;
        return o;
    }()};
    FakeServer first;
    FakeServer second;
    Reports reports;
    std::unique_ptr<RoomClient> client;
};

TEST_F(RoomRedirect, MovesToTheOtherServerOnceItHasWelcomedUs) {
    askingTheFirstServer();
    first.send(Redirect{"room-x-1", "127.0.0.1", second.host->port()});
    ASSERT_TRUE(pump([&] { return second.count<Hello>() == 1; }));
    EXPECT_TRUE(first.peer) << "the first server is left only once the second has welcomed us";
    second.send(Welcome{3});
    // Waits for both halves of the move: the join repeated at the new server and the old
    // connection closed.
    ASSERT_TRUE(pump([&] { return second.count<JoinRandom>() == 1 && !first.peer; }));
    ASSERT_EQ(second.count<SetGroup>(), 1);
    second.send(RoomJoined{"room-x-1", {1}});
    ASSERT_TRUE(pump([&] { return reports.rooms == 1; }));
    EXPECT_EQ(client->localPlayer(), 3u);
    // Still 1: the welcome from the second server is not announced as another lobby.
    EXPECT_EQ(reports.lobbies, 1);
    EXPECT_EQ(reports.failedJoins, 0);
}

TEST_F(RoomRedirect, ARedirectThatCannotBeFollowedIsAFailedRandomJoin) {
    struct Case {
        const char* what;
        std::function<void(RoomRedirect&)> answer;
    };
    const std::vector<Case> cases = {
        {"nobody listens there",
         [](RoomRedirect& t) {
             // The port has to be read before the host is destroyed; afterwards nothing listens on
             // it and serviceOnce() skips this server.
             const std::uint16_t closed = t.second.host->port();
             t.second.host.reset();
             t.first.send(Redirect{"room-x-1", "127.0.0.1", closed});
         }},
        {"the other server refuses us",
         [](RoomRedirect& t) {
             t.first.send(Redirect{"room-x-1", "127.0.0.1", t.second.host->port()});
             ASSERT_TRUE(t.pump([&] { return t.second.count<Hello>() == 1; }));
             t.second.send(Refused{Refusal::UserLimit});
         }},
        {"the other server sends us on again",
         [](RoomRedirect& t) {
             t.first.send(Redirect{"room-x-1", "127.0.0.1", t.second.host->port()});
             ASSERT_TRUE(t.pump([&] { return t.second.count<Hello>() == 1; }));
             t.second.send(Welcome{3});
             ASSERT_TRUE(t.pump([&] { return t.second.count<JoinRandom>() == 1; }));
             // Points at a server that is running, so the failure comes from being sent on a
             // second time and not from an address without an answer.
             t.second.send(Redirect{"room-y-1", "127.0.0.1", t.first.host->port()});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        askingTheFirstServer();
        c.answer(*this);
        ASSERT_TRUE(pump([&] { return reports.failedJoins == 1; }));
        EXPECT_TRUE(client->connected());
        EXPECT_FALSE(client->inRoom());
        // Still in a lobby: creating a room goes to the server we are on.
        client->createRoom();
        // The sum accepts either server, since in the last case the second one has already
        // welcomed the client.
        EXPECT_TRUE(pump([&] { return first.count<CreateRoom>() + second.count<CreateRoom>() == 1; }));
    }
}

TEST_F(RoomRedirect, ARoomEnteredWhileMovingKeepsUsHere) {
    askingTheFirstServer();
    first.send(Redirect{"room-x-1", "127.0.0.1", second.host->port()});
    ASSERT_TRUE(pump([&] { return second.count<Hello>() == 1; }));
    first.send(RoomJoined{"room-1", {}});
    ASSERT_TRUE(pump([&] { return reports.rooms == 1; }));
    // The client may already have dropped this connection, and sending needs a peer. If it is
    // still there, a late welcome must not pull the client out of its room.
    if (second.peer) second.send(Welcome{3});
    const auto until = Clock::now() + std::chrono::milliseconds(300);
    // The condition is only a clock, so this keeps everything running for 300 ms and gives an
    // unwanted move time to show.
    pump([&] { return Clock::now() > until; });
    EXPECT_TRUE(client->inRoom());
    EXPECT_TRUE(first.peer);
    EXPECT_EQ(second.count<JoinRandom>(), 0);
    EXPECT_EQ(client->localPlayer(), 7u);
}

TEST_F(RoomRedirect, ARedirectNobodyAskedForIsRejected) {
    client->connect("v1");
    ASSERT_TRUE(pump([&] { return first.count<Hello>() == 1; }));
    first.send(Welcome{7});
    ASSERT_TRUE(pump([&] { return reports.lobbies == 1; }));
    first.send(Redirect{"room-x-1", "127.0.0.1", second.host->port()});
    ASSERT_TRUE(pump([&] { return client->rejectedMessages() == 1; }));
    const auto until = Clock::now() + std::chrono::milliseconds(300);
    pump([&] { return Clock::now() > until; });
    EXPECT_EQ(second.count<Hello>(), 0);
}

}  // namespace
