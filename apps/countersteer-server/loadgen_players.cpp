#include "apps/countersteer-server/loadgen_players.hpp"

#include <cmath>
#include <ctime>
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
    int pendingStates = 0;  ///< physics steps since the last packet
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
    PlayerThread(const net::RoomClientOptions& server, int count, const Schedule& schedule, ThreadResult& result)
        : m_host(net::EnetHost::client(static_cast<std::size_t>(count), net::kChannelCount)),
          m_players(static_cast<std::size_t>(count)),
          m_schedule(schedule),
          m_result(result) {
        m_host->setSocketBuffers(kSocketBufferBytes);
        for (std::size_t i = 0; i < m_players.size(); ++i) {
            Player& p = m_players[i];
            p.opensRoom = i % static_cast<std::size_t>(schedule.roomSize) == 0;
            p.peer = m_host->connect(server.host, server.port, net::kChannelCount);
            m_byPeer[p.peer] = &p;
        }
    }

    void run() {
        double nextStep = msSince(m_schedule.start);
        double nextSend = nextStep;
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
            for (Player& p : m_players) {
                if (p.joinAtMs >= 0.0 && now >= p.joinAtMs) {
                    p.joinAtMs = -1.0;
                    sendReliable(*m_host, p, net::JoinRandom{});
                }
            }
            for (; now >= nextStep; nextStep += kStepMs) {
                for (Player& p : m_players) p.pendingStates += p.hasCar ? 1 : 0;
            }
            if (now >= nextSend) {
                if (measuring) m_result.roundLatenessMs.push_back(static_cast<float>(now - nextSend));
                // A late round is not made up twice: the states wait in the next packet, as in the game.
                nextSend = std::max(nextSend + kSendMs, now);
                sendStates();
            }
            // Take what came in until the next step is due, but never keep a send round waiting.
            const double due = std::min(nextStep, nextSend);
            const auto waitMs = static_cast<std::uint32_t>(std::clamp(due - msSince(m_schedule.start), 0.0, 1.0));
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
    void sendStates() {
        for (Player& p : m_players) {
            if (p.pendingStates == 0) continue;
            // Stamped as the packet leaves: the latency measured is the relay's,
            // not the wait for the next send (at most 1/30 s, by design).
            const auto stamp = static_cast<float>(std::fmod(msSince(m_schedule.start), kStampPeriodMs));
            const std::vector<std::uint8_t> one = net::encode(carState(p, stamp));
            net::Batch batch;
            for (int i = 0; i < p.pendingStates; ++i) batch.add(one);
            if (m_measuring) {
                m_result.statesSent += static_cast<std::uint64_t>(p.pendingStates);
                m_result.receiptsExpected += static_cast<std::uint64_t>(p.pendingStates * p.others);
                m_result.bytesOut += batch.size();
            }
            p.pendingStates = 0;
            const std::vector<std::uint8_t> packet = batch.take();
            m_host->send(p.peer, net::kSequencedChannel, packet, false);
        }
        m_host->flush();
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

void runPlayers(const net::RoomClientOptions& server, int count, const Schedule& schedule, ThreadResult& result) {
    PlayerThread(server, count, schedule, result).run();
}

}  // namespace loadgen
