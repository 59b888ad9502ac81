// Decoding what a peer sent: the part of the protocol that faces the
// network, kept apart so that the fuzz target builds it on its own.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/net/protocol.hpp"
#include "engine/net/protocol_kinds.hpp"

namespace engine::net {
namespace {

using namespace wire_kinds;

// The owner comes first as four bytes, then the index as two. Separate statements fix that order;
// as arguments of one call the two reads could run in either order.
ViewId readView(WireReader& in) {
    ViewId view;
    view.owner = in.u32();
    view.index = in.u16();
    return view;
}

Vec3 readVec3(WireReader& in) {
    Vec3 v;
    v.x = in.f32();
    v.y = in.f32();
    v.z = in.f32();
    return v;
}

// The w component comes first on the wire. The length serves both the check and the division,
// which evens out rounding: (0.9, 0, 0, 0) has length 0.9 and comes back as (1, 0, 0, 0). A length
// of 0 is refused before it can divide.
Quat readQuat(WireReader& in) {
    Quat q;
    q.w = in.f32();
    q.x = in.f32();
    q.y = in.f32();
    q.z = in.f32();
    const float length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    // A rotation must be one; anything far from unit length is not.
    if (length < 0.5f || length > 1.5f) in.fail("a rotation that is not a unit quaternion");
    return q / length;
}

// Recursion stops at one level: readArgs passes nested as false, the array case passes true, and
// then a string or another array breaks out of the switch to the failure at the end. A tag that
// matches no case, such as 7, lands there too.
Value readValue(WireReader& in, bool nested) {
    const std::uint8_t tag = in.u8();
    switch (static_cast<ValueTag>(tag)) {
        case ValueTag::Null: return Value();
        case ValueTag::False: return Value(false);
        case ValueTag::True: return Value(true);
        case ValueTag::Integer: return Value(static_cast<int64_t>(in.i32()));
        case ValueTag::Number: return Value(static_cast<double>(in.f32()));
        case ValueTag::String:
            if (nested) break;
            return Value(in.string(kMaxStringArgBytes));
        case ValueTag::Array: {
            if (nested) break;
            const std::size_t count = in.u8();
            // Checked before the loop, so that the count byte alone cannot decide how much is
            // read.
            if (count > kMaxArrayItems) in.fail(fmt::format("an array of {} items", count));
            ValueArray items;
            for (std::size_t i = 0; i < count; ++i) {
                Value item = readValue(in, true);
                if (!item.isNumber()) in.fail("an array item that is not a number");
                items.push_back(std::move(item));
            }
            return Value(std::move(items));
        }
    }
    in.fail(fmt::format("value tag {} is not allowed here", tag));
}

// Each case takes the fields in their wire order, so moving a read changes the format. in.fail is
// relied on not to return: the checks have no else branch and no value follows the last line.
Message readBody(WireReader& in, Kind kind) {
    switch (kind) {
        case Kind::Hello: {
            Hello m;
            m.protocol = in.u16();
            m.gameVersion = in.string(kMaxVersionBytes);
            return m;
        }
        case Kind::JoinRandom: return JoinRandom{};
        case Kind::CreateRoom: return CreateRoom{};
        case Kind::LoadLevel: return LoadLevel{in.string(kMaxSceneBytes)};
        case Kind::SetGroup: {
            SetGroup m;
            m.group = in.u8();
            const std::uint8_t enabled = in.u8();
            if (enabled > 1) in.fail("a flag that is neither 0 nor 1");
            m.enabled = enabled == 1;
            return m;
        }
        case Kind::Create: {
            Create m;
            m.view = readView(in);
            m.templatePath = in.string(kMaxTemplateBytes);
            m.position = readVec3(in);
            m.rotation = readQuat(in);
            m.group = in.u8();
            return m;
        }
        case Kind::Destroy: return Destroy{readView(in)};
        case Kind::Call: {
            Call m;
            m.view = readView(in);
            m.type = in.string(kMaxIdentifierBytes);
            m.method = in.string(kMaxIdentifierBytes);
            const std::uint8_t target = in.u8();
            if (target > static_cast<std::uint8_t>(CallTarget::Player)) in.fail(fmt::format("call target {}", target));
            m.target = static_cast<CallTarget>(target);
            // Present whatever the target is. A client calling one player puts the addressee here
            // and otherwise 0; on a call it receives, handleCall compares the field with the
            // view's owner.
            m.player = in.u32();
            m.args = readArgs(in);
            return m;
        }
        case Kind::Welcome: return Welcome{in.u32()};
        case Kind::Refused: {
            const std::uint8_t reason = in.u8();
            if (reason < 1 || reason > static_cast<std::uint8_t>(Refusal::RoomFull)) in.fail("an unknown refusal");
            return Refused{static_cast<Refusal>(reason)};
        }
        case Kind::JoinRandomFailed: return JoinRandomFailed{};
        case Kind::RoomCreated: return RoomCreated{in.string(kMaxRoomNameBytes)};
        case Kind::RoomJoined: {
            RoomJoined m;
            m.room = in.string(kMaxRoomNameBytes);
            const std::size_t count = in.u8();
            if (count > kMaxPlayersListed) in.fail(fmt::format("a list of {} players", count));
            for (std::size_t i = 0; i < count; ++i) m.players.push_back(in.u32());
            return m;
        }
        case Kind::PlayerJoined: return PlayerJoined{in.u32()};
        case Kind::PlayerLeft: return PlayerLeft{in.u32()};
        case Kind::Redirect: {
            Redirect m;
            m.room = in.string(kMaxRoomNameBytes);
            m.host = in.string(kMaxHostBytes);
            m.port = in.u16();
            // handleRedirect opens a connection to this host and port, so both are checked before
            // it sees the message.
            if (!isRedirectHost(m.host)) in.fail("a redirect to a host that is not a plain name or address");
            if (m.port == 0) in.fail("a redirect to port 0");
            return m;
        }
    }
    // Kinds run from 1 to 8 and from 64 to 71; a byte such as 9 or 72 fits no case.
    in.fail(fmt::format("unknown message kind {}", static_cast<int>(kind)));
}

}  // namespace

// Letters, digits, dots and hyphens pass. A colon does not, so neither "name:80" nor an IPv6
// literal is accepted. The explicit ranges keep the result independent of the locale.
bool isRedirectHost(std::string_view host) {
    if (host.empty() || host.size() > kMaxHostBytes) return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    });
}

ValueArray readArgs(WireReader& in) {
    const std::size_t count = in.u8();
    if (count > kMaxArgs) in.fail(fmt::format("{} arguments, at most {} allowed", count, kMaxArgs));
    ValueArray args;
    for (std::size_t i = 0; i < count; ++i) args.push_back(readValue(in, false));
    return args;
}

// A message is one kind byte and its body, and must fill the span exactly. Failures are thrown as
// WireError, which receive and redirectEvent catch.
Message decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxMessageBytes) {
        throw WireError(fmt::format("a message of {} bytes, at most {} allowed", bytes.size(), kMaxMessageBytes));
    }
    WireReader in(bytes);
    const Kind kind = static_cast<Kind>(in.u8());
    Message message = readBody(in, kind);
    in.expectEnd();
    return message;
}

// A packet is a row of messages, each behind a two-byte length: messages of 1 and 3 bytes make a
// packet of 3 + 5 = 8. The returned spans do not own their bytes, so the packet's buffer must
// outlive them.
std::vector<std::span<const std::uint8_t>> splitBatch(std::span<const std::uint8_t> packet) {
    if (packet.size() > kMaxPacketBytes) {
        throw WireError(fmt::format("a packet of {} bytes, at most {} allowed", packet.size(), kMaxPacketBytes));
    }
    std::vector<std::span<const std::uint8_t>> messages;
    WireReader in(packet);
    while (!in.atEnd()) {
        const std::size_t length = in.u16();
        // A message needs at least its kind byte, so a length of 0 is an error.
        if (length == 0 || length > kMaxMessageBytes) in.fail(fmt::format("a message length of {}", length));
        messages.push_back(in.bytes(length));
    }
    if (messages.empty()) throw WireError("an empty packet");
    return messages;
}

}  // namespace engine::net
