#include "apps/countersteer-server/loadgen_players.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <random>
#include <unordered_map>

#include "engine/net/enet_host.hpp"
#include "engine/net/protocol.hpp"

namespace loadgen {
namespace {

namespace net = engine::net;

/// Milliseconds since start, folded into 10 s so that a float carries it to
/// well under a microsecond.
constexpr double kStampPeriodMs = 10000.0;
constexpr double kStepMs = 1000.0 / 50.0;  ///< the game's physics step
constexpr double kSendMs = 1000.0 / 30.0;  ///< the game's send rate
constexpr std::int64_t kMaxStatesPerPacket = 4;
/// Rooms of this thread's players take bursts of relayed states; a stalled
/// thread must not lose them in the socket.
constexpr int kSocketBufferBytes = 4 << 20;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Player {
    net::PeerHandle peer = nullptr;
    std::uint32_t id = 0;
    bool inRoom = false;
    bool hasCar = false;
    bool opensRoom = false;  ///< one in every room's worth creates the room; the others join later
    double joinAtMs = -1.0;
    // Every player runs its game on a clock of its own: its steps and sends
    // start at a phase of their own, as real players' do.
    double phaseMs = 0.0;
    double nextSendMs = 0.0;
    std::int64_t stepsSent = -1;  ///< the physics steps its packets have carried; -1: none yet
    int others = 0;         ///< the other players in its room
};

void sendReliable(net::EnetHost& host, const Player& p, const net::Message& message) {
    net::Batch batch;
    batch.add(net::encode(message));
    const std::vector<std::uint8_t> packet = batch.take();
    host.send(p.peer, net::kReliableChannel, packet, true);
}

net::Call carState(const Player& p, float stamp) {
    return net::Call{{p.id, 1}, "Car", "SendData", net::CallTarget::Others, 0,
                     {engine::ValueArray{12.5, 0.6, 40.25}, engine::ValueArray{0.4, 93.0, 1.2}, stamp, 3250.0, 14.5}};
}

class PlayerThread {
public:
    PlayerThread(const net::RoomClientOptions& server, int count, unsigned seed, const Schedule& schedule,
                 ThreadResult& result)
        : m_host(net::EnetHost::client(static_cast<std::size_t>(count), net::kChannelCount)),
          m_players(static_cast<std::size_t>(count)),
          m_schedule(schedule),
          m_result(result) {
        m_host->setSocketBuffers(kSocketBufferBytes);
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> phase(0.0, kSendMs);
        for (std::size_t i = 0; i < m_players.size(); ++i) {
            Player& p = m_players[i];
            p.opensRoom = i % static_cast<std::size_t>(schedule.roomSize) == 0;
            p.phaseMs = phase(random);
            p.nextSendMs = p.phaseMs;
            p.peer = m_host->connect(server.host, server.port, net::kChannelCount);
            m_byPeer[p.peer] = &p;
        }
    }

    void run() {
        bool measuring = false;
        double cpuAtWarmup = 0.0;
        net::HostEvent event;
        while (true) {
            const double now = msSince(m_schedule.start);
            if (now >= m_schedule.endMs) break;
            if (!measuring && now >= m_schedule.warmupMs) {
                measuring = true;
                cpuAtWarmup = threadCpuSeconds();
            }
            m_measuring = measuring;
            // Sends are served a millisecond at a time, events in between.
            const double due = now + 1.0;
            bool sent = false;
            for (Player& p : m_players) {
                if (p.joinAtMs >= 0.0 && now >= p.joinAtMs) {
                    p.joinAtMs = -1.0;
                    sendReliable(*m_host, p, net::JoinRandom{});
                }
                if (now >= p.nextSendMs) {
                    if (measuring) m_result.roundLatenessMs.push_back(static_cast<float>(now - p.nextSendMs));
                    // A late send is not made up twice: the states wait in the next packet, as in the game.
                    p.nextSendMs = std::max(p.nextSendMs + kSendMs, now);
                    sent = sendStates(p, now) || sent;
                }
            }
            if (sent) m_host->flush();
            const double untilDue = std::clamp(due - msSince(m_schedule.start), 0.0, 1.0);
            const auto waitMs = static_cast<std::uint32_t>(std::ceil(untilDue));
            for (bool first = true; m_host->service(event, first ? waitMs : 0); first = false) {
                handle(event);
                if (msSince(m_schedule.start) >= due) break;
            }
        }
        m_result.cpuSeconds = threadCpuSeconds() - cpuAtWarmup;
        for (const Player& p : m_players) {
            m_result.inRooms += p.inRoom ? 1 : 0;
            m_result.withCars += p.hasCar ? 1 : 0;
        }
        for (const Player& p : m_players) m_host->disconnectNow(p.peer);
        m_host->flush();
    }

private:
    /// Sends the states of the player's physics steps since its last packet;
    /// false when there were none.
    bool sendStates(Player& p, double now) {
        if (!p.hasCar) return false;
        const auto steps = static_cast<std::int64_t>(std::floor((now - p.phaseMs) / kStepMs));
        if (p.stepsSent < 0) p.stepsSent = steps - 1;  // its car has just been made
        // After a stall it sends no more than a game would after a hitch;
        // the states sent against those planned show the stall.
        const auto pending = static_cast<int>(std::min<std::int64_t>(steps - p.stepsSent, kMaxStatesPerPacket));
        p.stepsSent = steps;
        if (pending <= 0) return false;
        // Stamped as the packet leaves: the latency measured is the relay's,
        // not the wait for the next send (at most 1/30 s, by design).
        const auto stamp = static_cast<float>(std::fmod(msSince(m_schedule.start), kStampPeriodMs));
        const std::vector<std::uint8_t> one = net::encode(carState(p, stamp));
        net::Batch batch;
        for (int i = 0; i < pending; ++i) batch.add(one);
        if (m_measuring) {
            m_result.statesSent += static_cast<std::uint64_t>(pending);
            m_result.receiptsExpected += static_cast<std::uint64_t>(pending * p.others);
            m_result.bytesOut += batch.size();
        }
        m_host->send(p.peer, net::kSequencedChannel, batch.bytes(), false);
        return true;
    }

    void handle(const net::HostEvent& event) {
        const auto found = m_byPeer.find(event.peer);
        if (found == m_byPeer.end()) return;
        Player& p = *found->second;
        if (event.type == net::HostEvent::Type::Connected) {
            sendReliable(*m_host, p, net::Hello{net::kProtocolVersion, "loadgen"});
            return;
        }
        if (event.type != net::HostEvent::Type::Received) return;
        if (m_measuring) m_result.bytesIn += event.data.size();
        for (std::span<const std::uint8_t> bytes : net::splitBatch(event.data)) received(p, net::decode(bytes));
    }

    void received(Player& p, const net::Message& m) {
        if (const auto* call = std::get_if<net::Call>(&m)) {
            if (!m_measuring) return;
            ++m_result.statesReceived;
            double latency = std::fmod(msSince(m_schedule.start), kStampPeriodMs) - call->args[2].asNumber();
            if (latency < 0) latency += kStampPeriodMs;
            m_result.latenciesMs.push_back(static_cast<float>(latency));
        } else if (const auto* w = std::get_if<net::Welcome>(&m)) {
            p.id = w->player;
            sendReliable(*m_host, p, net::SetGroup{1, true});
            if (p.opensRoom) {
                sendReliable(*m_host, p, net::CreateRoom{});
            } else {
                p.joinAtMs = msSince(m_schedule.start) + 1000.0;  // once the rooms are open
            }
        } else if (std::holds_alternative<net::JoinRandomFailed>(m)) {
            sendReliable(*m_host, p, net::CreateRoom{});
        } else if (std::holds_alternative<net::RoomCreated>(m)) {
            sendReliable(*m_host, p, net::LoadLevel{"Tokyo"});
        } else if (const auto* joined = std::get_if<net::RoomJoined>(&m)) {
            p.inRoom = true;
            p.others = static_cast<int>(joined->players.size());
        } else if (std::holds_alternative<net::PlayerJoined>(m)) {
            ++p.others;
        } else if (std::holds_alternative<net::PlayerLeft>(m)) {
            --p.others;
        } else if (std::holds_alternative<net::LoadLevel>(m) && !p.hasCar) {
            sendReliable(*m_host, p, net::Create{{p.id, 1}, "cars/Kestrel", {0, 0.6f, 0}, engine::kIdentity, 1});
            p.hasCar = true;
        }
    }

    std::unique_ptr<net::EnetHost> m_host;
    std::vector<Player> m_players;
    std::unordered_map<net::PeerHandle, Player*> m_byPeer;
    const Schedule& m_schedule;
    ThreadResult& m_result;
    bool m_measuring = false;
};

}  // namespace

void runPlayers(const net::RoomClientOptions& server, int count, unsigned seed, const Schedule& schedule,
                ThreadResult& result) {
    PlayerThread(server, count, seed, schedule, result).run();
}

}  // namespace loadgen
