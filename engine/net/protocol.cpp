/*
 * Turns messages into bytes and packs them into packets. encode picks the kind byte from the
 * message's type, writes the fields through the matching writeBody overload, then checks the total
 * size. Call arguments go through writeArgs and writeValue, which tag each value and refuse what
 * has no wire form. Batch then puts a length in front of each encoded message. Field order is the
 * format itself, so a change here must be matched where messages are read.
 */
#include "engine/net/protocol.hpp"

#include "engine/net/protocol_kinds.hpp"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace engine::net {
namespace {

using namespace wire_kinds;


// Left undefined on purpose of the specialisations below: a message type without one does not
// build. The kind byte follows the type, not its position in the Message variant.
template <class M>
constexpr Kind kindOf();
template <> constexpr Kind kindOf<Hello>() { return Kind::Hello; }
template <> constexpr Kind kindOf<JoinRandom>() { return Kind::JoinRandom; }
template <> constexpr Kind kindOf<CreateRoom>() { return Kind::CreateRoom; }
template <> constexpr Kind kindOf<LoadLevel>() { return Kind::LoadLevel; }
template <> constexpr Kind kindOf<SetGroup>() { return Kind::SetGroup; }
template <> constexpr Kind kindOf<Create>() { return Kind::Create; }
template <> constexpr Kind kindOf<Destroy>() { return Kind::Destroy; }
template <> constexpr Kind kindOf<Call>() { return Kind::Call; }
template <> constexpr Kind kindOf<Welcome>() { return Kind::Welcome; }
template <> constexpr Kind kindOf<Refused>() { return Kind::Refused; }
template <> constexpr Kind kindOf<JoinRandomFailed>() { return Kind::JoinRandomFailed; }
template <> constexpr Kind kindOf<RoomCreated>() { return Kind::RoomCreated; }
template <> constexpr Kind kindOf<RoomJoined>() { return Kind::RoomJoined; }
template <> constexpr Kind kindOf<PlayerJoined>() { return Kind::PlayerJoined; }
template <> constexpr Kind kindOf<PlayerLeft>() { return Kind::PlayerLeft; }
template <> constexpr Kind kindOf<Redirect>() { return Kind::Redirect; }

void writeView(WireWriter& out, const ViewId& view) {
    out.u32(view.owner);
    out.u16(view.index);
}

void writeVec3(WireWriter& out, const Vec3& v) {
    out.f32(v.x);
    out.f32(v.y);
    out.f32(v.z);
}

// The scalar part goes first, then x, y and z.
void writeQuat(WireWriter& out, const Quat& q) {
    out.f32(q.w);
    out.f32(q.x);
    out.f32(q.y);
    out.f32(q.z);
}

void writeValue(WireWriter& out, const Value& value, bool nested) {
    if (value.isNull()) {
        out.u8(static_cast<std::uint8_t>(ValueTag::Null));
    } else if (value.isBool()) {
        // The tag alone carries the boolean; no payload byte follows.
        out.u8(static_cast<std::uint8_t>(value.asBool() ? ValueTag::True : ValueTag::False));
    } else if (value.isInteger()) {
        const std::int64_t i = value.asInteger();
        // Refuses and does not wrap: 2147483647 is sent, 2147483648 throws.
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max()) {
            throw WireError(fmt::format("the integer {} does not fit 32 bits", i));
        }
        out.u8(static_cast<std::uint8_t>(ValueTag::Integer));
        out.i32(static_cast<std::int32_t>(i));
    } else if (value.isNumber()) {
        out.u8(static_cast<std::uint8_t>(ValueTag::Number));
        // Narrowing to single precision loses digits, so 0.1 arrives as roughly 0.100000001.
        out.f32(static_cast<float>(value.asNumber()));
    } else if (value.isString()) {
        out.u8(static_cast<std::uint8_t>(ValueTag::String));
        out.string(value.asString(), kMaxStringArgBytes);
    } else if (value.isArray() && !nested) {
        const ValueArray& items = value.asArray();
        if (items.size() > kMaxArrayItems) throw WireError(fmt::format("an array of {} items", items.size()));
        out.u8(static_cast<std::uint8_t>(ValueTag::Array));
        out.u8(static_cast<std::uint8_t>(items.size()));
        for (const Value& item : items) {
            // Booleans, nulls and strings are refused here. Integers and floats may be mixed,
            // since each item carries its own tag.
            if (!item.isNumber()) throw WireError("an array item that is not a number");
            writeValue(out, item, true);
        }
    } else {
        throw WireError(fmt::format("a {} cannot be sent", value.kindName()));
    }
}

void writeBody(WireWriter& out, const Hello& m) {
    out.u16(m.protocol);
    out.string(m.gameVersion, kMaxVersionBytes);
}
void writeBody(WireWriter&, const JoinRandom&) {}
void writeBody(WireWriter&, const CreateRoom&) {}
void writeBody(WireWriter& out, const LoadLevel& m) { out.string(m.scene, kMaxSceneBytes); }
void writeBody(WireWriter& out, const SetGroup& m) {
    out.u8(m.group);
    out.u8(m.enabled ? 1 : 0);
}
void writeBody(WireWriter& out, const Create& m) {
    writeView(out, m.view);
    out.string(m.templatePath, kMaxTemplateBytes);
    writeVec3(out, m.position);
    writeQuat(out, m.rotation);
    out.u8(m.group);
}
void writeBody(WireWriter& out, const Destroy& m) { writeView(out, m.view); }
void writeBody(WireWriter& out, const Call& m) {
    writeView(out, m.view);
    out.string(m.type, kMaxIdentifierBytes);
    out.string(m.method, kMaxIdentifierBytes);
    out.u8(static_cast<std::uint8_t>(m.target));
    out.u32(m.player);
    writeArgs(out, m.args);
}
void writeBody(WireWriter& out, const Welcome& m) { out.u32(m.player); }
void writeBody(WireWriter& out, const Refused& m) { out.u8(static_cast<std::uint8_t>(m.reason)); }
void writeBody(WireWriter&, const JoinRandomFailed&) {}
void writeBody(WireWriter& out, const RoomCreated& m) { out.string(m.room, kMaxRoomNameBytes); }
void writeBody(WireWriter& out, const RoomJoined& m) {
    out.string(m.room, kMaxRoomNameBytes);
    // The limit of 64 also keeps the count within its single byte.
    if (m.players.size() > kMaxPlayersListed) throw WireError("too many players to list");
    out.u8(static_cast<std::uint8_t>(m.players.size()));
    for (std::uint32_t p : m.players) out.u32(p);
}
void writeBody(WireWriter& out, const PlayerJoined& m) { out.u32(m.player); }
void writeBody(WireWriter& out, const PlayerLeft& m) { out.u32(m.player); }
void writeBody(WireWriter& out, const Redirect& m) {
    // Checked before anything is written, so an unusable address is refused at the sender.
    if (!isRedirectHost(m.host) || m.port == 0) throw WireError(fmt::format("a redirect to \"{}\":{}", m.host, m.port));
    out.string(m.room, kMaxRoomNameBytes);
    out.string(m.host, kMaxHostBytes);
    out.u16(m.port);
}

}  // namespace

void writeArgs(WireWriter& out, const ValueArray& args) {
    // The bound applies before the count is narrowed to one byte. A value refused later in the
    // loop leaves earlier ones in `out`, so the writer should be discarded after a throw, as
    // encode does with its local one.
    if (args.size() > kMaxArgs) throw WireError(fmt::format("{} arguments, at most {} allowed", args.size(), kMaxArgs));
    out.u8(static_cast<std::uint8_t>(args.size()));
    for (const Value& arg : args) writeValue(out, arg, false);
}

std::vector<std::uint8_t> encode(const Message& message) {
    WireWriter out;
    std::visit(
        [&out](const auto& m) {
            out.u8(static_cast<std::uint8_t>(kindOf<std::decay_t<decltype(m)>>()));
            writeBody(out, m);
        },
        message);
    // The limits on single fields do not guarantee this one: a Call with eight string arguments of
    // 128 bytes passes each of them, yet exceeds 512 in total.
    if (out.bytes().size() > kMaxMessageBytes) {
        throw WireError(fmt::format("a message of {} bytes, at most {} allowed", out.bytes().size(), kMaxMessageBytes));
    }
    return out.take();
}

bool Batch::add(std::span<const std::uint8_t> message) {
    // The 2 is the length prefix. With 8000 bytes held, a message of 190 just fits (8192) and one
    // of 191 is refused, leaving the batch unchanged.
    if (m_bytes.size() + 2 + message.size() > kMaxPacketBytes) return false;
    // Low byte first: a length of 300 is stored as 44, then 1. The packet limit above keeps the
    // size well within 16 bits.
    m_bytes.push_back(static_cast<std::uint8_t>(message.size()));
    m_bytes.push_back(static_cast<std::uint8_t>(message.size() >> 8));
    m_bytes.insert(m_bytes.end(), message.begin(), message.end());
    return true;
}

// Looks the name up by variant index, so the table must keep the order of the alternatives in
// Message; a new or moved alternative needs the same change here.
const char* messageName(const Message& message) {
    constexpr const char* kNames[] = {"Hello",   "JoinRandom", "CreateRoom",       "LoadLevel",   "SetGroup",
                                      "Create",  "Destroy",    "Call",             "Welcome",     "Refused",
                                      "JoinRandomFailed",      "RoomCreated",      "RoomJoined",  "PlayerJoined",
                                      "PlayerLeft",  "Redirect"};
    return kNames[message.index()];
}

}  // namespace engine::net
