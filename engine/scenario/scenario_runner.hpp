#pragma once
// Drives the game from a script (see docs/SCENARIOS.md): for our tests, for
// benchmarks and for anyone who automates the game. Every get, expect and
// pref prints one JSON line to the output:
//   {"line": N, "target": ..., "value": ..., "ok": true|false}
// Exit codes: 0 every expectation held, 1 one failed, 2 a script or load error.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/network_service.hpp"
#include "engine/core/value.hpp"
#include "engine/scenario/script.hpp"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::scenario {

enum class WidgetAction { Click, Press, Release, Slide, Type, Toggle };

/// What the runner needs from the parts of the game beyond the core: the
/// interface toolkit and the renderer. Each returns an empty string on
/// success, or the reason the action was refused.
class ScenarioHost {
public:
    virtual ~ScenarioHost() = default;
    virtual std::string widget(WidgetAction action, GameObject& object, const Value& argument) = 0;
    virtual std::string screenshot(const std::filesystem::path& file) = 0;
};

class ScenarioRunner {
public:
    static constexpr float kFrameTime = 0.02f;  // s; each scripted frame runs one physics step at time scale 1

    ScenarioRunner(Engine& engine, ScenarioHost& host, std::ostream& out);
    ~ScenarioRunner();

    /// Runs the whole script and returns the exit code. Script errors are
    /// reported on `errors` as "file:line: reason".
    int run(const std::vector<Command>& commands, const std::string& file, std::ostream& errors);

    /// Runs scripted frames no faster than real time (0.02 s each), so that
    /// what the audio device mixes in real time lines up with game time.
    void setRealTime(bool realTime) { m_realTime = realTime; }

    /// The boot scene is loaded before a script whose first command is not `scene`.
    void setBootScene(std::string scene) { m_bootScene = std::move(scene); }

private:
    void execute(const Command& command);
    void stepFrames(int frames);
    void print(int line, const nlohmann::json& target, const Value& value, bool ok);
    void expectTarget(const Command& command);
    void pref(const Command& command);
    void expectPref(const Command& command);
    bool compare(const Value& actual, const std::string& op, const Value& expected, double tolerance) const;
    void net(const Command& command);
    void until(const Command& command);

    /// The room service's reports in the order they came, as `until report` names them.
    class ReportLog final : public NetworkListener {
    public:
        void onJoinedLobby() override { reports.push_back("joinedLobby"); }
        void onJoinRandomFailed() override { reports.push_back("joinRandomFailed"); }
        void onUserLimitReached() override { reports.push_back("userLimitReached"); }
        void onCreatedRoom() override { reports.push_back("createdRoom"); }
        void onJoinedRoom() override { reports.push_back("joinedRoom"); }
        void onPlayerJoined(int) override { reports.push_back("playerJoined"); }
        void onPlayerLeft(int) override { reports.push_back("playerLeft"); }
        void onConnectionFailed(const std::string&) override { reports.push_back("connectionFailed"); }
        std::vector<std::string> reports;
    };

    Engine& m_engine;
    ScenarioHost& m_host;
    std::ostream& m_out;
    std::string m_bootScene;
    std::string m_file;
    int m_line = 0;
    bool m_failed = false;
    bool m_realTime = false;
    std::vector<int> m_tapReleases;  // keys to release after the next frame
    ReportLog m_reports;
};

}  // namespace engine::scenario
