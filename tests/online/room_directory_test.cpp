// The room server's side of the shared directory, without Redis: a random
// join that finds nothing here asks the directory, and what comes back (or
// does not) decides between a redirect and a failed join. And the entries
// the directory hands back are outside input, parsed strictly.

#include <gtest/gtest.h>

#include "apps/countersteer-server/room_directory.hpp"
#include "apps/countersteer-server/room_server.hpp"
#include "engine/core/log.hpp"
#include "tests/online/fake_outbox.hpp"

namespace {

namespace net = engine::net;
using server::PlayerId;

// Records what the server asks and never replies by itself. Tests hand the reply to the server
// through SharedLobby::answer, so they decide what happens between question and answer.
class FakeDirectory final : public server::RoomDirectory {
public:
    void publish(std::vector<server::ListedRoom> rooms) override { published = std::move(rooms); }
    void findOpenRoom(PlayerId player, std::string lobby) override { questions.emplace_back(player, std::move(lobby)); }
    std::vector<server::DirectoryAnswer> answers() override { return {}; }

    std::vector<server::ListedRoom> published;
    std::vector<std::pair<PlayerId, std::string>> questions;
};

class SharedLobby : public ::testing::Test {
protected:
    SharedLobby() {
        engine::log::setConsoleLevel(engine::log::Level::Error);
        // The prefix starts the name of each room opened here: the first one is "room-abc123-1",
        // which tells it apart from the remote "room-zzz999-4".
        rooms.shareThrough(directory, "room-abc123-");
    }

    PlayerId connect(const std::string& version = "v1") {
        const PlayerId id = rooms.connected("test", now);
        send(id, net::Hello{net::kProtocolVersion, version});
        // Drops the reply to Hello, so that only() later counts just what the test itself
        // provoked.
        outbox.inbox[id].clear();
        return id;
    }

    void send(PlayerId id, const net::Message& message) {
        net::Batch batch;
        batch.add(net::encode(message));
        const std::vector<std::uint8_t> packet = batch.take();
        rooms.received(id, net::kReliableChannel, packet, now);
        // Flushing after each message lets a test read the inbox straight away.
        rooms.flush();
    }

    /// The one message `id` got since the last look.
    net::Message only(PlayerId id) {
        // The exchange leaves an empty inbox behind, so each call sees only newer messages. With
        // none received the test fails but gets a default message instead of reading past the end.
        auto received = std::exchange(outbox.inbox[id], {});
        EXPECT_EQ(received.size(), 1u);
        return received.empty() ? net::Message{} : received.front().message;
    }

    void answer(PlayerId player, std::optional<server::RemoteRoom> room) {
        rooms.directoryAnswered({player, std::move(room)});
        rooms.flush();
    }

    net::LevelCatalogue levels{COUNTERSTEER_CONTENT_DIR};
    test_support::FakeOutbox outbox;
    FakeDirectory directory;
    // Declared after the outbox, levels and directory it works with, so it is built after them and
    // destroyed before them. Two places per room mean that a single joiner fills one.
    server::RoomServer rooms{outbox, levels, [] {
                                 server::ServerLimits limits;
                                 limits.roomSize = 2;
                                 return limits;
                             }()};
    double now = 100.0;
};

TEST_F(SharedLobby, ARandomJoinWithNoRoomHereIsAnsweredByTheDirectory) {
    const PlayerId a = connect("v7");
    send(a, net::JoinRandom{});
    send(a, net::JoinRandom{});  // asked twice, asked the directory once
    // The player's version serves as the lobby name in the question, and the second request adds
    // no question while the first is open.
    ASSERT_EQ(directory.questions, (std::vector<std::pair<PlayerId, std::string>>{{a, "v7"}}));
    // The player hears nothing, not even a failure, until the directory has answered.
    EXPECT_TRUE(outbox.inbox[a].empty());
    answer(a, server::RemoteRoom{"room-zzz999-4", "10.0.0.2", 27961});
    const auto redirect = std::get<net::Redirect>(only(a));
    EXPECT_EQ(redirect.room, "room-zzz999-4");
    EXPECT_EQ(redirect.host, "10.0.0.2");
    EXPECT_EQ(redirect.port, 27961);
    EXPECT_EQ(rooms.counters().redirects, 1u);

    const PlayerId b = connect("v7");
    send(b, net::JoinRandom{});
    answer(b, std::nullopt);
    EXPECT_TRUE(std::holds_alternative<net::JoinRandomFailed>(only(b)));
}

TEST_F(SharedLobby, ARoomOpenedHereWhileTheDirectoryWasAskedIsJoined) {
    const PlayerId a = connect();
    send(a, net::JoinRandom{});
    const PlayerId host = connect();
    send(host, net::CreateRoom{});
    // The directory does offer a remote room, but the server looks at its own rooms again first
    // and prefers the one opened in the meantime.
    answer(a, server::RemoteRoom{"room-zzz999-4", "10.0.0.2", 27961});
    EXPECT_EQ(std::get<net::RoomJoined>(only(a)).room, "room-abc123-1");
}

TEST_F(SharedLobby, AnUnansweredQuestionFailsTheJoinAfterATimeout) {
    const PlayerId a = connect();
    send(a, net::JoinRandom{});
    // `now` stays at 100, and tick() is given absolute times. The question is still open after 1 s
    // and given up by 3 s, so the timeout has to lie between the two.
    rooms.tick(now + 1.0);
    rooms.flush();
    EXPECT_TRUE(outbox.inbox[a].empty());
    rooms.tick(now + 3.0);
    rooms.flush();
    EXPECT_TRUE(std::holds_alternative<net::JoinRandomFailed>(only(a)));
    answer(a, server::RemoteRoom{"room-zzz999-4", "10.0.0.2", 27961});  // too late: dropped
    EXPECT_TRUE(outbox.inbox[a].empty());
}

TEST_F(SharedLobby, TheListingShowsEveryRoomWithItsPlayers) {
    const PlayerId a = connect("v1");
    send(a, net::CreateRoom{});
    // Taken after the room was created, so the increase checked below comes from the join alone.
    const std::uint64_t changes = rooms.roomChanges();
    send(connect("v1"), net::JoinRandom{});
    EXPECT_GT(rooms.roomChanges(), changes);
    send(connect("v2"), net::CreateRoom{});
    const std::vector<server::ListedRoom> listed = rooms.listing();
    // The v1 room is full with 2 of 2 players and is listed all the same. Whether a room is open
    // follows from its counts, not from its presence in the list.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].lobby, "v1");
    EXPECT_EQ(listed[0].room, "room-abc123-1");
    EXPECT_EQ(listed[0].players, 2u);
    EXPECT_EQ(listed[0].capacity, 2u);
    EXPECT_EQ(listed[1].lobby, "v2");
    EXPECT_EQ(listed[1].players, 1u);
}

TEST(DirectoryEntry, ComesBackAsItWasWritten) {
    const server::DirectoryEntry entry{3, 16, "rooms-2.example.net", 27961};
    const auto parsed = server::parseDirectoryEntry(server::formatDirectoryEntry(entry));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->players, 3u);
    EXPECT_EQ(parsed->capacity, 16u);
    EXPECT_EQ(parsed->host, "rooms-2.example.net");
    EXPECT_EQ(parsed->port, 27961);
    EXPECT_TRUE(parsed->open());
    // A full room, 16 of 16, is a valid entry that parses but does not count as open.
    EXPECT_FALSE(server::parseDirectoryEntry("16 16 10.0.0.1:1")->open());
}

TEST(DirectoryEntry, AnythingElseIsRefused) {
    for (const char* text : {
             "",
             "3 16",
             "3 16 10.0.0.1",             // no port
             "3 16 10.0.0.1:0",           // port 0
             "3 16 10.0.0.1:65536",       // port out of range
             "3 16 10.0.0.1:27960 extra", // words left over
             "3 16 evil/host:27960",      // not a plain host
             "17 16 10.0.0.1:27960",      // more players than places
             "3 0 10.0.0.1:27960",        // no places at all
             "3 65 10.0.0.1:27960",       // more places than any room has
             "-1 16 10.0.0.1:27960",
             "3 16 10.0.0.1:27960\n",
             "4294967299 16 10.0.0.1:27960",
         }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(server::parseDirectoryEntry(text));
    }
    // Each character is allowed in a host name here; only the length of 100 is wrong.
    EXPECT_FALSE(server::parseDirectoryEntry("3 16 " + std::string(100, 'a') + ":27960"));
}

}  // namespace
