// The room server's rules, driven without sockets: a fake outbox keeps what
// the server sends to each player.

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "apps/countersteer-server/room_server.hpp"
#include "tests/online/fake_outbox.hpp"
#include "engine/core/log.hpp"

namespace {

namespace net = engine::net;
using server::PlayerId;

using test_support::FakeOutbox;

// Time stands still at `now` unless a test passes a later time to tick(), so timeouts and rate
// limits do not depend on how fast the test runs.
class RoomServerTest : public ::testing::Test {
protected:
    RoomServerTest() { engine::log::setConsoleLevel(engine::log::Level::Error); }

    // Replaces any earlier server. A test that needs its own limits must call this before the
    // first connect(), which otherwise starts a server with the defaults.
    void start(server::ServerLimits limits = {}) {
        rooms = std::make_unique<server::RoomServer>(outbox, levels, limits);
    }

    // Unlike a plain connection this also says Hello. The reply stays in the inbox, so a test that
    // counts messages has to expect the Welcome first or take() it away.
    PlayerId connect(const std::string& version = "v1") {
        if (!rooms) start();
        const PlayerId id = rooms->connected("test", now);
        send(id, net::Hello{net::kProtocolVersion, version});
        send(id, net::SetGroup{1, true});  // the cars' group, as the garage does
        return id;
    }

    // Delivers bytes exactly as given, which lets tests send packets that send() could never
    // build.
    void sendRaw(PlayerId id, std::span<const std::uint8_t> packet, std::uint8_t channel = net::kReliableChannel) {
        rooms->received(id, channel, packet, now);
        rooms->flush();
    }

    void send(PlayerId id, const net::Message& message, std::uint8_t channel = net::kReliableChannel) {
        net::Batch batch;
        batch.add(net::encode(message));
        const std::vector<std::uint8_t> packet = batch.take();
        sendRaw(id, packet, channel);
    }

    /// Everything sent to `id` since the last look.
    std::vector<FakeOutbox::Received> take(PlayerId id) { return std::exchange(outbox.inbox[id], {}); }

    // Empties the whole inbox and returns only the messages of type M. The others are lost, so a
    // test that needs two types from the same batch has to use take() instead.
    template <class M>
    std::vector<M> taken(PlayerId id) {
        std::vector<M> out;
        for (const auto& r : take(id)) {
            if (const M* m = std::get_if<M>(&r.message)) out.push_back(*m);
        }
        return out;
    }

    /// A and B in one room playing "Tokyo", each with a car.
    std::pair<PlayerId, PlayerId> twoInTokyo() {
        const PlayerId a = connect();
        send(a, net::CreateRoom{});
        // The level must come before the cars, because the server refuses a creation whose
        // template the room's level does not use.
        send(a, net::LoadLevel{"Tokyo"});
        send(a, car(a));
        const PlayerId b = connect();
        send(b, net::JoinRandom{});
        send(b, car(b));
        // Clears the joining traffic, so that tests start with two empty inboxes.
        take(a);
        take(b);
        return {a, b};
    }

    static net::Create car(PlayerId owner, std::uint16_t index = 1) {
        return net::Create{{owner, index}, "cars/Kestrel", {1, 2, 3}, engine::kIdentity, 1};
    }

    // Carries the five arguments SendData takes; a call with another number is refused. The 0
    // before them is the target player, unused when the target is Others.
    static net::Call sendData(PlayerId owner) {
        engine::ValueArray args{engine::ValueArray{1.0, 2.0, 3.0}, engine::ValueArray{0.0, 90.0, 0.0}, 0.5, 3000.0, 12.0};
        return net::Call{{owner, 1}, "Car", "SendData", net::CallTarget::Others, 0, args};
    }

    net::LevelCatalogue levels{COUNTERSTEER_CONTENT_DIR};
    FakeOutbox outbox;
    // Declared after the levels and the outbox it was given, so it is destroyed before them.
    std::unique_ptr<server::RoomServer> rooms;
    double now = 100.0;
};

TEST_F(RoomServerTest, FirstPlayerCreatesTheRoomAndALateJoinerGetsItsLevelAndCars) {
    const PlayerId a = connect();
    EXPECT_EQ(taken<net::Welcome>(a).front().player, a);
    // With no room to join, the server reports a failure and creates nothing by itself; the player
    // has to ask for a room.
    send(a, net::JoinRandom{});
    EXPECT_EQ(taken<net::JoinRandomFailed>(a).size(), 1u);
    send(a, net::CreateRoom{});
    const auto created = take(a);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<net::RoomCreated>(created[0].message));
    EXPECT_TRUE(std::holds_alternative<net::RoomJoined>(created[1].message));
    send(a, net::LoadLevel{"Tokyo"});
    EXPECT_EQ(taken<net::LoadLevel>(a).front().scene, "Tokyo");
    send(a, car(a));

    const PlayerId b = connect();
    send(b, net::JoinRandom{});
    const auto joined = take(b);
    ASSERT_EQ(joined.size(), 4u);  // welcome, joined, level, A's car
    // The list names only the players who were there before, not the joiner.
    EXPECT_EQ(std::get<net::RoomJoined>(joined[1].message).players, std::vector<PlayerId>{a});
    EXPECT_EQ(std::get<net::LoadLevel>(joined[2].message).scene, "Tokyo");
    EXPECT_EQ(std::get<net::Create>(joined[3].message).view, (net::ViewId{a, 1}));
    EXPECT_EQ(taken<net::PlayerJoined>(a).front().player, b);

    // The joiner asking for the level the room plays reloads nobody.
    send(b, net::LoadLevel{"Tokyo"});
    EXPECT_TRUE(take(a).empty());
    EXPECT_TRUE(take(b).empty());
}

TEST_F(RoomServerTest, PlayersOfDifferentVersionsNeverMeet) {
    const PlayerId a = connect("v1");
    send(a, net::CreateRoom{});
    const PlayerId b = connect("v2");
    // A's room still has places, so only the version can be the reason for the failure.
    send(b, net::JoinRandom{});
    EXPECT_EQ(taken<net::JoinRandomFailed>(b).size(), 1u);
}

TEST_F(RoomServerTest, FullRoomsAreSkippedAndTheUserLimitRefuses) {
    server::ServerLimits limits;
    limits.roomSize = 2;
    limits.maxPlayers = 3;
    start(limits);
    const PlayerId a = connect();
    send(a, net::CreateRoom{});
    const PlayerId b = connect();
    send(b, net::JoinRandom{});
    const PlayerId c = connect();
    send(c, net::JoinRandom{});
    EXPECT_EQ(taken<net::JoinRandomFailed>(c).size(), 1u);
    // A, B and C use up the three places; C counts although it found no room. D is the fourth and
    // is refused on connecting.
    const PlayerId d = connect();
    const auto refused = taken<net::Refused>(d);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused.front().reason, net::Refusal::UserLimit);
    EXPECT_TRUE(outbox.disconnected.contains(d));
    // A leaver frees a place.
    rooms->disconnected(a);
    // The refused D holds no place: with A gone, B and C remain, and the newcomer is the third.
    EXPECT_EQ(taken<net::Welcome>(connect()).size(), 1u);
}

TEST_F(RoomServerTest, ALeaversCarsVanishForEveryoneAndForLaterJoiners) {
    const auto [a, b] = twoInTokyo();
    rooms->disconnected(b);
    rooms->flush();
    EXPECT_EQ(taken<net::PlayerLeft>(a).front().player, b);
    const PlayerId c = connect();
    send(c, net::JoinRandom{});
    const auto creations = taken<net::Create>(c);
    // Two cars were created, but the late joiner is sent only A's, so B's was dropped from the
    // room's stored state as well.
    ASSERT_EQ(creations.size(), 1u);
    EXPECT_EQ(creations.front().view.owner, a);
}

TEST_F(RoomServerTest, CallsReachTheOthersOrOnePlayerOnTheirChannels) {
    const auto [a, b] = twoInTokyo();
    const PlayerId c = connect();
    send(c, net::JoinRandom{});
    take(a);
    take(b);
    take(c);
    send(a, sendData(a), net::kSequencedChannel);
    for (PlayerId other : {b, c}) {
        const auto got = take(other);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got.front().channel, net::kSequencedChannel);
        // On the way in this field names the target player; on the way out the server puts the
        // sender's id there.
        EXPECT_EQ(std::get<net::Call>(got.front().message).player, a);  // the sender, for the owner check
    }
    EXPECT_TRUE(take(a).empty());

    // The server shortens the name instead of refusing the call: 40 characters go in and 32
    // arrive.
    const std::string longName(40, 'x');
    send(a, net::Call{{a, 1}, "Car", "SendPlayerInfo", net::CallTarget::Player, c, {longName}});
    EXPECT_TRUE(take(b).empty());
    const auto info = taken<net::Call>(c);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info.front().args.front().asString(), std::string(32, 'x'));
}

// Each abuse is dropped and counted, and the other players go on being served.
TEST_F(RoomServerTest, RefusedMessagesAreDroppedWhileTheRoomGoesOn) {
    // The message is built by a function because the player ids are known only once twoInTokyo()
    // has run for that case.
    struct Case {
        const char* what;
        std::function<net::Message(PlayerId self, PlayerId other)> message;
    };
    const std::vector<Case> cases = {
        {"a call on another player's car", [](PlayerId, PlayerId other) { return sendData(other); }},
        {"an operation that is not relayed",
         [](PlayerId self, PlayerId) { return net::Call{{self, 1}, "Car", "SetEngine", net::CallTarget::Others, 0, {"V8"}}; }},
        {"a relayed operation with the wrong arguments",
         [](PlayerId self, PlayerId) { return net::Call{{self, 1}, "Car", "SendData", net::CallTarget::Others, 0, {1}}; }},
        {"a creation in another player's name", [](PlayerId, PlayerId other) { return car(other, 7); }},
        {"a template the level does not use",
         [](PlayerId self, PlayerId) { return net::Create{{self, 2}, "cars/Unknown", {}, engine::kIdentity, 1}; }},
        {"a level outside the build", [](PlayerId, PlayerId) { return net::LoadLevel{"../../etc/passwd"}; }},
        {"a destruction of another player's car", [](PlayerId, PlayerId other) { return net::Destroy{{other, 1}}; }},
        {"a message only the server sends", [](PlayerId, PlayerId) { return net::Welcome{99}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        outbox.inbox.clear();
        // Makes connect() start a new server for each case, so violations cannot add up over the
        // cases until A is disconnected.
        rooms.reset();
        const auto [a, b] = twoInTokyo();
        const std::uint64_t before = rooms->counters().violations;
        send(a, c.message(a, b));
        EXPECT_EQ(rooms->counters().violations, before + 1);
        EXPECT_TRUE(take(b).empty());
        // B's call reaching A shows that the room still works and that A is still in it after its
        // refused message.
        send(b, sendData(b), net::kSequencedChannel);
        EXPECT_EQ(taken<net::Call>(a).size(), 1u);
    }
}

TEST_F(RoomServerTest, BrokenPacketsAreCountedAndRepeatedOnesDisconnect) {
    const auto [a, b] = twoInTokyo();
    const std::vector<std::uint8_t> garbage{0x03, 0x00, 0xEE, 0x01, 0x02};
    // A single byte over the limit.
    const std::vector<std::uint8_t> oversized(net::kMaxPacketBytes + 1, 0x01);
    sendRaw(a, garbage);
    sendRaw(a, oversized);
    EXPECT_EQ(rooms->counters().violations, 2u);
    EXPECT_FALSE(outbox.disconnected.contains(a));
    // Two violations left A connected; these ten bring the total to at most twelve, so the limit
    // must be reached somewhere in between.
    for (int i = 0; i < 10; ++i) sendRaw(a, garbage);
    EXPECT_TRUE(outbox.disconnected.contains(a));
    EXPECT_EQ(taken<net::PlayerLeft>(b).front().player, a);
}

TEST_F(RoomServerTest, AFloodIsCutOffAndItsSenderDisconnected) {
    const auto [a, b] = twoInTokyo();
    net::Batch batch;
    const std::vector<std::uint8_t> one = net::encode(sendData(a));
    // Adds the same call until the batch takes no more, so each packet carries as many messages as
    // fit. The loop below is capped at 60 packets and would still end if the server never cut A
    // off.
    while (batch.add(one)) {}
    const std::vector<std::uint8_t> packet = batch.take();
    // Far more than a second's worth, all at once.
    for (int i = 0; i < 60 && !outbox.disconnected.contains(a); ++i) sendRaw(a, packet, net::kSequencedChannel);
    EXPECT_GT(rooms->counters().floodDrops, 0u);
    EXPECT_TRUE(outbox.disconnected.contains(a));
    // B's inbox was empty before the flood, so this counts only calls that A got through.
    EXPECT_LE(taken<net::Call>(b).size(), 401u);  // at most the burst got through
    // B, sending at a car's rate, is unaffected.
    const PlayerId c = connect();
    send(c, net::JoinRandom{});
    take(c);
    send(b, sendData(b), net::kSequencedChannel);
    EXPECT_EQ(taken<net::Call>(c).size(), 1u);
}

TEST_F(RoomServerTest, AConnectionThatNeverSaysHelloIsClosed) {
    start();
    // Goes around the connect() helper, which would say Hello at once.
    const PlayerId silent = rooms->connected("test", now);
    rooms->tick(now + 1.0);
    EXPECT_FALSE(outbox.disconnected.contains(silent));
    // The connection is still open after 1 s and closed by 6 s, so the allowed silence ends
    // between the two.
    rooms->tick(now + 6.0);
    EXPECT_TRUE(outbox.disconnected.contains(silent));
}

}  // namespace
