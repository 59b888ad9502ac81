// Several room servers sharing one lobby through a real Redis: rooms listed
// by one are found by a random join sent to another, full rooms and other
// versions are passed over, a killed server's rooms expire, and without
// Redis every server goes on serving its own rooms.

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/net/enet_host.hpp"
#include "engine/net/protocol.hpp"
#include "tests/online/fleet_processes.hpp"

namespace {

namespace net = engine::net;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// A player speaking the room protocol itself, one message at a time.
class TestPlayer {
public:
    TestPlayer(std::uint16_t port, const std::string& version) : m_host(net::EnetHost::client(1, net::kChannelCount)) {
        m_peer = m_host->connect("127.0.0.1", port, net::kChannelCount);
        net::HostEvent event;
        const auto until = Clock::now() + 3s;
        while (Clock::now() < until && !(m_host->service(event, 10) && event.type == net::HostEvent::Type::Connected)) {
        }
        send(net::Hello{net::kProtocolVersion, version});
        welcomed = next().has_value() && std::holds_alternative<net::Welcome>(*m_lastMessage);
    }

    void send(const net::Message& message) {
        net::Batch batch;
        batch.add(net::encode(message));
        const std::vector<std::uint8_t> packet = batch.take();
        m_host->send(m_peer, net::kReliableChannel, packet, true);
        m_host->flush();
    }

    /// The next message from the server; nullopt after `timeout`.
    std::optional<net::Message> next(std::chrono::milliseconds timeout = 3000ms) {
        const auto until = Clock::now() + timeout;
        while (m_queue.empty() && Clock::now() < until) {
            net::HostEvent event;
            if (m_host->service(event, 10) && event.type == net::HostEvent::Type::Received) {
                for (auto bytes : net::splitBatch(event.data)) m_queue.push_back(net::decode(bytes));
            }
        }
        if (m_queue.empty()) return std::nullopt;
        m_lastMessage = m_queue.front();
        m_queue.erase(m_queue.begin());
        return m_lastMessage;
    }

    /// Creates a room and returns its name.
    std::string createRoom() {
        send(net::CreateRoom{});
        const auto created = next();
        next();  // the room's RoomJoined
        return created && std::holds_alternative<net::RoomCreated>(*created) ? std::get<net::RoomCreated>(*created).room
                                                                             : "";
    }

    std::optional<net::Message> joinRandom() {
        send(net::JoinRandom{});
        return next();
    }

    /// Asks again until the answer is an `M` (a listing takes a moment to arrive); nullopt after `timeout`.
    template <class M>
    std::optional<M> joinRandomUntil(std::chrono::milliseconds timeout = 5000ms) {
        const auto until = Clock::now() + timeout;
        while (Clock::now() < until) {
            const std::optional<net::Message> answer = joinRandom();
            if (answer && std::holds_alternative<M>(*answer)) return std::get<M>(*answer);
            if (answer && std::holds_alternative<net::RoomJoined>(*answer)) return std::nullopt;
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }

    bool welcomed = false;

private:
    std::unique_ptr<net::EnetHost> m_host;
    net::PeerHandle m_peer = nullptr;
    std::vector<net::Message> m_queue;
    std::optional<net::Message> m_lastMessage;
};

class Fleet : public ::testing::Test {
protected:
    void SetUp() override {
        if (fleet::redisServerPath().empty()) GTEST_SKIP() << "redis-server is not installed (scripts/setup installs it)";
        dir = std::filesystem::temp_directory_path() /
              ("countersteer-fleet-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        redisPort = fleet::freeTcpPort();
    }
    void TearDown() override {
        host.reset();
        guest.reset();
        servers.clear();
        redis.reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    void startRedis() {
        redis = std::make_unique<fleet::Redis>(dir, redisPort);
        ASSERT_TRUE(redis->ready()) << fleet::readFile(dir / "redis.out");
    }

    fleet::RoomServerProcess& startServer(std::vector<std::string> options = {}) {
        const std::string name = "server" + std::to_string(servers.size());
        options.insert(options.end(), {"--redis", "127.0.0.1:" + std::to_string(redisPort), "--heartbeat", "0.2"});
        servers.push_back(std::make_unique<fleet::RoomServerProcess>(dir, name, options));
        return *servers.back();
    }

    /// Redis, servers A and B, a room on A, and a guest on B that has been sent there.
    void roomOnAFoundFromB() {
        startRedis();
        a = &startServer();
        b = &startServer();
        host = std::make_unique<TestPlayer>(a->port(), "v1");
        room = host->createRoom();
        ASSERT_FALSE(room.empty());
        guest = std::make_unique<TestPlayer>(b->port(), "v1");
        redirect = guest->joinRandomUntil<net::Redirect>();
        ASSERT_TRUE(redirect) << b->log();
    }

    std::filesystem::path dir;
    std::uint16_t redisPort = 0;
    fleet::RoomServerProcess* a = nullptr;
    fleet::RoomServerProcess* b = nullptr;
    std::unique_ptr<TestPlayer> host;
    std::unique_ptr<TestPlayer> guest;
    std::string room;
    std::optional<net::Redirect> redirect;
    std::unique_ptr<fleet::Redis> redis;
    std::vector<std::unique_ptr<fleet::RoomServerProcess>> servers;
};

TEST_F(Fleet, ARandomJoinOnOneServerIsSentToTheOpenRoomOnTheOther) {
    ASSERT_NO_FATAL_FAILURE(roomOnAFoundFromB());
    EXPECT_EQ(redirect->room, room);
    EXPECT_EQ(redirect->host, "127.0.0.1");
    EXPECT_EQ(redirect->port, a->port());

    TestPlayer moved(redirect->port, "v1");
    const std::optional<net::Message> joined = moved.joinRandom();
    ASSERT_TRUE(joined && std::holds_alternative<net::RoomJoined>(*joined));
    EXPECT_EQ(std::get<net::RoomJoined>(*joined).room, room);
    // Names are the servers' own: one from B never repeats one of A's.
    TestPlayer other(b->port(), "v1");
    EXPECT_NE(other.createRoom(), room);
}

TEST_F(Fleet, AFullRoomIsPassedOver) {
    startRedis();
    a = &startServer({"--room-size", "2"});
    b = &startServer({"--room-size", "2"});
    TestPlayer first(a->port(), "v1");
    first.createRoom();
    TestPlayer second(a->port(), "v1");
    ASSERT_TRUE(second.joinRandom());  // the room is full now
    std::this_thread::sleep_for(500ms);  // well past the listing of the full room
    TestPlayer visitor(b->port(), "v1");
    const std::optional<net::Message> answer = visitor.joinRandom();
    EXPECT_TRUE(answer && std::holds_alternative<net::JoinRandomFailed>(*answer));

    TestPlayer third(a->port(), "v1");
    const std::string open = third.createRoom();
    const std::optional<net::Redirect> sent = visitor.joinRandomUntil<net::Redirect>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->room, open);
}

TEST_F(Fleet, AKilledServersRoomsExpireWithinTheirLifetime) {
    ASSERT_NO_FATAL_FAILURE(roomOnAFoundFromB());
    a->stop(SIGKILL);
    const auto killed = Clock::now();
    ASSERT_TRUE(guest->joinRandomUntil<net::JoinRandomFailed>());
    // Three heartbeats of 0.2 s, and the guest's own polling.
    EXPECT_LT(Clock::now() - killed, 1500ms);
}

TEST_F(Fleet, LobbiesOfDifferentVersionsNeverMeet) {
    ASSERT_NO_FATAL_FAILURE(roomOnAFoundFromB());
    TestPlayer otherVersion(b->port(), "v2");
    const std::optional<net::Message> answer = otherVersion.joinRandom();
    EXPECT_TRUE(answer && std::holds_alternative<net::JoinRandomFailed>(*answer));
}

TEST_F(Fleet, WithoutRedisAtTheStartEachServerServesItsOwnRoomsAndJoinsTheFleetLater) {
    a = &startServer();
    b = &startServer();
    TestPlayer first(a->port(), "v1");
    ASSERT_TRUE(first.welcomed);
    first.createRoom();
    TestPlayer local(a->port(), "v1");
    const std::optional<net::Message> joined = local.joinRandom();
    EXPECT_TRUE(joined && std::holds_alternative<net::RoomJoined>(*joined));
    TestPlayer stranger(b->port(), "v1");
    const std::optional<net::Message> answer = stranger.joinRandom();
    EXPECT_TRUE(answer && std::holds_alternative<net::JoinRandomFailed>(*answer));
    std::this_thread::sleep_for(600ms);  // a few attempts to reach Redis
    EXPECT_EQ(fleet::countOf(b->log(), "cannot be reached"), 1) << b->log();

    startRedis();
    EXPECT_TRUE(stranger.joinRandomUntil<net::Redirect>()) << b->log();
}

// Redis gone (killed) or hanging (stopped): each server still answers at once from its own rooms.
class FleetLosingRedis : public Fleet, public ::testing::WithParamInterface<int> {};

TEST_P(FleetLosingRedis, EachServerKeepsServingItsOwnRooms) {
    ASSERT_NO_FATAL_FAILURE(roomOnAFoundFromB());
    redis->signal(GetParam());
    std::this_thread::sleep_for(500ms);
    const auto asked = Clock::now();
    TestPlayer local(a->port(), "v1");
    const std::optional<net::Message> joined = local.joinRandom();
    EXPECT_TRUE(joined && std::holds_alternative<net::RoomJoined>(*joined));
    EXPECT_LT(Clock::now() - asked, 1000ms);
    EXPECT_TRUE(guest->joinRandomUntil<net::JoinRandomFailed>(3000ms)) << b->log();
    EXPECT_LE(fleet::countOf(b->log(), "Redis at"), 2) << b->log();  // the first connection and one warning
    if (GetParam() == SIGSTOP) redis->signal(SIGCONT);
}

INSTANTIATE_TEST_SUITE_P(KilledOrHanging, FleetLosingRedis, ::testing::Values(SIGKILL, SIGSTOP));

}  // namespace
