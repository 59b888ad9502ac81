#include "engine/net/protocol.hpp"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace engine::net {
namespace {

enum class Kind : std::uint8_t {
    Hello = 1,
    JoinRandom,
    CreateRoom,
    LoadLevel,
    SetGroup,
    Create,
    Destroy,
    Call,
    Welcome = 64,
    Refused,
    JoinRandomFailed,
    RoomCreated,
    RoomJoined,
    PlayerJoined,
    PlayerLeft,
};

enum class ValueTag : std::uint8_t { Null = 0, False, True, Integer, Number, String, Array };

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

void writeView(WireWriter& out, const ViewId& view) {
    out.u32(view.owner);
    out.u16(view.index);
}

ViewId readView(WireReader& in) {
    ViewId view;
    view.owner = in.u32();
    view.index = in.u16();
    return view;
}

void writeVec3(WireWriter& out, const Vec3& v) {
    out.f32(v.x);
    out.f32(v.y);
    out.f32(v.z);
}

Vec3 readVec3(WireReader& in) {
    Vec3 v;
    v.x = in.f32();
    v.y = in.f32();
    v.z = in.f32();
    return v;
}

void writeQuat(WireWriter& out, const Quat& q) {
    out.f32(q.w);
    out.f32(q.x);
    out.f32(q.y);
    out.f32(q.z);
}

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

void writeValue(WireWriter& out, const Value& value, bool nested) {
    if (value.isNull()) {
        out.u8(static_cast<std::uint8_t>(ValueTag::Null));
    } else if (value.isBool()) {
        out.u8(static_cast<std::uint8_t>(value.asBool() ? ValueTag::True : ValueTag::False));
    } else if (value.isInteger()) {
        const std::int64_t i = value.asInteger();
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max()) {
            throw WireError(fmt::format("the integer {} does not fit 32 bits", i));
        }
        out.u8(static_cast<std::uint8_t>(ValueTag::Integer));
        out.i32(static_cast<std::int32_t>(i));
    } else if (value.isNumber()) {
        out.u8(static_cast<std::uint8_t>(ValueTag::Number));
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
            if (!item.isNumber()) throw WireError("an array item that is not a number");
            writeValue(out, item, true);
        }
    } else {
        throw WireError(fmt::format("a {} cannot be sent", value.kindName()));
    }
}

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
    if (m.players.size() > kMaxPlayersListed) throw WireError("too many players to list");
    out.u8(static_cast<std::uint8_t>(m.players.size()));
    for (std::uint32_t p : m.players) out.u32(p);
}
void writeBody(WireWriter& out, const PlayerJoined& m) { out.u32(m.player); }
void writeBody(WireWriter& out, const PlayerLeft& m) { out.u32(m.player); }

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
    }
    in.fail(fmt::format("unknown message kind {}", static_cast<int>(kind)));
}

}  // namespace

void writeArgs(WireWriter& out, const ValueArray& args) {
    if (args.size() > kMaxArgs) throw WireError(fmt::format("{} arguments, at most {} allowed", args.size(), kMaxArgs));
    out.u8(static_cast<std::uint8_t>(args.size()));
    for (const Value& arg : args) writeValue(out, arg, false);
}

ValueArray readArgs(WireReader& in) {
    const std::size_t count = in.u8();
    if (count > kMaxArgs) in.fail(fmt::format("{} arguments, at most {} allowed", count, kMaxArgs));
    ValueArray args;
    for (std::size_t i = 0; i < count; ++i) args.push_back(readValue(in, false));
    return args;
}

std::vector<std::uint8_t> encode(const Message& message) {
    WireWriter out;
    std::visit(
        [&out](const auto& m) {
            out.u8(static_cast<std::uint8_t>(kindOf<std::decay_t<decltype(m)>>()));
            writeBody(out, m);
        },
        message);
    if (out.bytes().size() > kMaxMessageBytes) {
        throw WireError(fmt::format("a message of {} bytes, at most {} allowed", out.bytes().size(), kMaxMessageBytes));
    }
    return out.take();
}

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

bool Batch::add(std::span<const std::uint8_t> message) {
    if (m_bytes.size() + 2 + message.size() > kMaxPacketBytes) return false;
    m_bytes.push_back(static_cast<std::uint8_t>(message.size()));
    m_bytes.push_back(static_cast<std::uint8_t>(message.size() >> 8));
    m_bytes.insert(m_bytes.end(), message.begin(), message.end());
    return true;
}

std::vector<std::span<const std::uint8_t>> splitBatch(std::span<const std::uint8_t> packet) {
    if (packet.size() > kMaxPacketBytes) {
        throw WireError(fmt::format("a packet of {} bytes, at most {} allowed", packet.size(), kMaxPacketBytes));
    }
    std::vector<std::span<const std::uint8_t>> messages;
    WireReader in(packet);
    while (!in.atEnd()) {
        const std::size_t length = in.u16();
        if (length == 0 || length > kMaxMessageBytes) in.fail(fmt::format("a message length of {}", length));
        messages.push_back(in.bytes(length));
    }
    if (messages.empty()) throw WireError("an empty packet");
    return messages;
}

const char* messageName(const Message& message) {
    constexpr const char* kNames[] = {"Hello",   "JoinRandom", "CreateRoom",       "LoadLevel",   "SetGroup",
                                      "Create",  "Destroy",    "Call",             "Welcome",     "Refused",
                                      "JoinRandomFailed",      "RoomCreated",      "RoomJoined",  "PlayerJoined",
                                      "PlayerLeft"};
    return kNames[message.index()];
}

}  // namespace engine::net
