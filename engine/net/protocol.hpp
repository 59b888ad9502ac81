#pragma once
// The room protocol between the game and countersteer-server. Every message
// is one kind byte followed by its fields (wire.hpp); a packet carries one or
// more messages, each behind its u16 length, so that a sender can batch.
//
// Channels: kReliableChannel (ordered, resent until acknowledged) carries
// everything except the per-step car state, which goes on kSequencedChannel
// (unreliable; a late packet is dropped rather than delivered out of order).
//
// Decoding is strict: sizes, counts and nesting are bounded below, strings
// must be valid UTF-8, floats finite, enumerations in range, and a message
// must end exactly where its fields do. Anything else throws WireError.

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/value.hpp"
#include "engine/net/wire.hpp"

namespace engine::net {

inline constexpr std::uint16_t kProtocolVersion = 1;
inline constexpr std::uint16_t kDefaultPort = 27960;

inline constexpr std::uint8_t kReliableChannel = 0;
inline constexpr std::uint8_t kSequencedChannel = 1;
inline constexpr std::size_t kChannelCount = 2;
/// A peer silent this long has gone (a level load stalls a game for seconds).
inline constexpr std::uint32_t kPeerTimeoutMs = 30000;

// Limits, the same on both sides.
inline constexpr std::size_t kMaxPacketBytes = 8192;
inline constexpr std::size_t kMaxMessageBytes = 512;
inline constexpr std::size_t kMaxVersionBytes = 64;
inline constexpr std::size_t kMaxSceneBytes = 64;
inline constexpr std::size_t kMaxTemplateBytes = 128;
inline constexpr std::size_t kMaxIdentifierBytes = 32;  ///< behaviour type and operation names
inline constexpr std::size_t kMaxRoomNameBytes = 32;
inline constexpr std::size_t kMaxHostBytes = 64;  ///< a host name or address in a redirect
inline constexpr std::size_t kMaxStringArgBytes = 128;
inline constexpr std::size_t kMaxArgs = 8;
inline constexpr std::size_t kMaxArrayItems = 4;  ///< a vector or a colour
inline constexpr std::size_t kMaxPlayersListed = 64;
/// A string argument of a relayed call (a player name) is cut to this many characters.
inline constexpr std::size_t kMaxNameCharacters = 32;

/// A networked object: its owner and the owner's own running number.
struct ViewId {
    std::uint32_t owner = 0;
    std::uint16_t index = 0;
    friend bool operator==(const ViewId&, const ViewId&) = default;
    friend auto operator<=>(const ViewId&, const ViewId&) = default;
};

enum class CallTarget : std::uint8_t { Others = 0, All = 1, Player = 2 };
enum class Refusal : std::uint8_t { UserLimit = 1, ProtocolMismatch = 2, RoomFull = 3 };

// --- client to server ---
struct Hello {
    std::uint16_t protocol = kProtocolVersion;
    std::string gameVersion;
};
struct JoinRandom {};
struct CreateRoom {};
struct LoadLevel {
    std::string scene;
};
struct SetGroup {
    std::uint8_t group = 0;
    bool enabled = false;
};
struct Create {
    ViewId view;
    std::string templatePath;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint8_t group = 0;
};
struct Destroy {
    ViewId view;
};
struct Call {
    ViewId view;
    std::string type;
    std::string method;
    CallTarget target = CallTarget::Others;
    std::uint32_t player = 0;  ///< the receiver when target is Player; the sender when the server relays it
    ValueArray args;
};

// --- server to client (Create, Destroy, Call and LoadLevel are relayed as they are) ---
struct Welcome {
    std::uint32_t player = 0;
};
struct Refused {
    Refusal reason = Refusal::UserLimit;
};
struct JoinRandomFailed {};
struct RoomCreated {
    std::string room;
};
struct RoomJoined {
    std::string room;
    std::vector<std::uint32_t> players;  ///< the others already in it
};
struct PlayerJoined {
    std::uint32_t player = 0;
};
struct PlayerLeft {
    std::uint32_t player = 0;
};
/// The answer to a random join when the open room is on another server of
/// the same fleet: connect there and join again. `host` is letters, digits,
/// dots and dashes only; the port is never 0.
struct Redirect {
    std::string room;
    std::string host;
    std::uint16_t port = 0;
};

using Message = std::variant<Hello, JoinRandom, CreateRoom, LoadLevel, SetGroup, Create, Destroy, Call, Welcome,
                             Refused, JoinRandomFailed, RoomCreated, RoomJoined, PlayerJoined, PlayerLeft, Redirect>;

/// The message's bytes (without the batch's length prefix). Throws WireError
/// for values the protocol cannot carry (objects, long strings, deep arrays).
std::vector<std::uint8_t> encode(const Message& message);
/// Throws WireError for anything malformed.
Message decode(std::span<const std::uint8_t> bytes);

/// Call arguments: null, bool, 32-bit integers, single-precision numbers,
/// strings and arrays of numbers (vectors, colours).
void writeArgs(WireWriter& out, const ValueArray& args);
ValueArray readArgs(WireReader& in);

/// Appends messages behind their u16 lengths into one packet.
class Batch {
public:
    /// False when the message would not fit the packet; the caller sends this one first.
    bool add(std::span<const std::uint8_t> message);
    bool empty() const { return m_bytes.empty(); }
    std::size_t size() const { return m_bytes.size(); }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

/// The messages of one packet, each still encoded. Throws WireError for a
/// packet that is too large or whose lengths do not add up.
std::vector<std::span<const std::uint8_t>> splitBatch(std::span<const std::uint8_t> packet);

/// True for a host a redirect may name: 1..kMaxHostBytes of letters, digits, dots and dashes.
bool isRedirectHost(std::string_view host);

/// The message kind's name, for logs.
const char* messageName(const Message& message);

}  // namespace engine::net
