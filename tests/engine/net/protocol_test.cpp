/*
 * Checks the wire format of the network messages: what encode writes, decode must read back, and
 * bytes that break a rule must end in a WireError. Valid messages are sent through both directions
 * and compared as bytes. Malformed ones are mostly made by changing a valid encoding at a computed
 * offset, so those tests depend on the order and width of the fields. The last tests cover the
 * limits on call arguments and the packing of several messages into one packet.
 */
#include "engine/net/protocol.hpp"

#include <cstring>
#include <limits>

#include <gtest/gtest.h>

namespace {

using namespace engine::net;

// Comparing encodings needs no equality operator on the message types.
std::vector<std::uint8_t> roundTrip(const Message& message) { return encode(decode(encode(message))); }

TEST(Protocol, EveryMessageComesBackAsItWasSent) {
    const engine::ValueArray args{engine::ValueArray{1.5, -2.0, 3.25}, 0.5f, 7, true, "Aki", engine::Value()};
    const std::vector<Message> messages = {
        Hello{kProtocolVersion, "1.0"},
        JoinRandom{},
        CreateRoom{},
        LoadLevel{"Tokyo"},
        SetGroup{1, true},
        Create{{3, 1}, "cars/Kestrel", {1, 2, 3}, engine::Quat{0.6f, 0, 0.8f, 0}, 1},
        Destroy{{3, 1}},
        Call{{3, 1}, "Car", "SendData", CallTarget::Player, 9, args},
        Welcome{42},
        Refused{Refusal::UserLimit},
        JoinRandomFailed{},
        RoomCreated{"room-1"},
        RoomJoined{"room-1", {1, 2}},
        PlayerJoined{5},
        PlayerLeft{5},
        Redirect{"room-a1b2c3-4", "10.0.0.7", 27961},
    };
    for (const Message& m : messages) {
        SCOPED_TRACE(messageName(m));
        EXPECT_EQ(roundTrip(m), encode(m));
    }
    // Index 7 is the Call in the list above; a message inserted before it shifts the index, and
    // std::get then throws. Its fields are compared by value here, in addition to the byte
    // comparison.
    const Call call = std::get<Call>(decode(encode(messages[7])));
    EXPECT_EQ(call.args, (engine::ValueArray{engine::ValueArray{1.5, -2.0, 3.25}, 0.5, 7, true, "Aki", engine::Value()}));
    EXPECT_EQ(call.player, 9u);
}

// The state a car sends every step stays small: it goes out 50 times a second.
TEST(Protocol, ACarStateIsSmall) {
    const Call state{{3, 1}, "Car", "SendData", CallTarget::Others, 0,
                     {engine::ValueArray{1, 2, 3}, engine::ValueArray{0, 90, 0}, 0.5, 3000.0, 12.0}};
    // At 50 sends a second, 80 bytes come to at most 4000 bytes a second for one car, before
    // packet framing.
    EXPECT_LE(encode(state).size(), 80u);
}

// Takes the bytes by value, so the valid original can serve several cases; at() throws if an
// offset lies outside the message.
std::vector<std::uint8_t> withByte(std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value) {
    bytes.at(at) = value;
    return bytes;
}

TEST(Protocol, MalformedMessagesAreRefused) {
    const std::vector<std::uint8_t> hello = encode(Hello{kProtocolVersion, "1.0"});
    const std::vector<std::uint8_t> call = encode(Call{{3, 1}, "Car", "SendPlayerInfo", CallTarget::Others, 0, {"Aki"}});
    std::vector<std::uint8_t> nan = encode(Create{{3, 1}, "cars/Kestrel", {1, 2, 3}, engine::kIdentity, 1});
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    // Offset 20: one byte of kind, six of object id, one of string length and the 12 characters of
    // the prefab name. Changing the name or a field before the position moves it.
    std::memcpy(&nan[1 + 6 + 1 + 12], &notANumber, 4);  // position.x
    std::vector<std::uint8_t> zeroRotation = encode(Create{{3, 1}, "cars/Kestrel", {}, engine::kIdentity, 1});
    // The last byte is the group, and the 16 before it are the four floats of the rotation. All
    // zeros have length 0 and cannot be normalised.
    std::fill(zeroRotation.end() - 17, zeroRotation.end() - 1, 0);
    const std::vector<std::uint8_t> redirect = encode(Redirect{"room-1", "host", 27961});
    const std::size_t argsAt = call.size() - 5;  // count, tag, length, "Aki"
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"nothing", {}},
        {"an unknown kind", {200}},
        {"a cut-off message", std::vector<std::uint8_t>(hello.begin(), hello.end() - 1)},
        {"bytes left over", [&] { auto b = hello; b.push_back(0); return b; }()},
        {"a string longer than its field allows", withByte(hello, 3, 65)},
        {"a string that is not UTF-8", withByte(call, call.size() - 1, 0xC0)},
        {"a float that is not a number", nan},
        {"a rotation that is no rotation", zeroRotation},
        {"too many arguments", withByte(call, argsAt, 9)},
        {"an unknown value tag", withByte(call, argsAt + 1, 17)},
        {"a call target out of range", withByte(call, 1 + 6 + 4 + 15, 7)},
        {"too long a message", std::vector<std::uint8_t>(kMaxMessageBytes + 1, 1)},
        {"a redirect to port 0", withByte(withByte(redirect, redirect.size() - 1, 0), redirect.size() - 2, 0)},
        {"a redirect to a host with a slash", withByte(redirect, redirect.size() - 3, '/')},
        {"a redirect to no host", {71, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(decode(c.bytes), WireError);
    }
}

TEST(Protocol, NestedOrLongArraysAreRefusedBothWays) {
    WireWriter nested;
    const engine::Value inner(engine::ValueArray{1});
    EXPECT_THROW(writeArgs(nested, engine::ValueArray{engine::Value(engine::ValueArray{inner})}), WireError);
    WireWriter tooLong;
    EXPECT_THROW(writeArgs(tooLong, engine::ValueArray{engine::Value(engine::ValueArray{1, 2, 3, 4, 5})}), WireError);
    WireWriter tooMany;
    EXPECT_THROW(writeArgs(tooMany, engine::ValueArray(kMaxArgs + 1, engine::Value(1))), WireError);
    // The reader needs bytes made by hand, because the writer refuses to produce them. They read
    // as: one argument, array tag 6, one element, array tag 6 again, no elements.
    const std::vector<std::uint8_t> nestedOnWire{1, 6, 1, 6, 0};  // one arg: array of [array]
    WireReader in(nestedOnWire);
    EXPECT_THROW(readArgs(in), WireError);
}

TEST(Protocol, BatchesSplitBackIntoTheirMessages) {
    Batch batch;
    const std::vector<std::uint8_t> a = encode(JoinRandom{});
    const std::vector<std::uint8_t> b = encode(LoadLevel{"Tokyo"});
    ASSERT_TRUE(batch.add(a));
    ASSERT_TRUE(batch.add(b));
    const std::vector<std::uint8_t> packet = batch.take();
    // The parts are views into packet, which therefore has to stay alive while they are used.
    const auto parts = splitBatch(packet);
    ASSERT_EQ(parts.size(), 2u);
    // The form with four iterators also fails when the lengths differ.
    EXPECT_TRUE(std::equal(parts[1].begin(), parts[1].end(), b.begin(), b.end()));

    EXPECT_THROW(splitBatch(std::vector<std::uint8_t>{}), WireError);
    // The length announces 5 bytes but a single one follows.
    EXPECT_THROW(splitBatch(std::vector<std::uint8_t>{5, 0, 1}), WireError);   // runs past the end
    EXPECT_THROW(splitBatch(std::vector<std::uint8_t>{0, 0}), WireError);      // an empty message
    EXPECT_THROW(splitBatch(std::vector<std::uint8_t>(kMaxPacketBytes + 1, 1)), WireError);

    Batch full;
    // Messages of the greatest allowed size are added until one is turned down; the packet must
    // stay within its limit and still have room for at least one of them.
    const std::vector<std::uint8_t> big(kMaxMessageBytes, 1);
    int added = 0;
    while (full.add(big)) ++added;
    EXPECT_LE(full.size(), kMaxPacketBytes);
    EXPECT_GT(added, 0);
}

}  // namespace
