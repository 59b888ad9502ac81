#pragma once
// A room in which every car created from now on belongs to another player:
// connected, owning nothing, and keeping the names of the calls it was asked to send.

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/network_service.hpp"

namespace game::testing {

class OthersNetwork final : public engine::NetworkService {
public:
    explicit OthersNetwork(engine::Engine& engine) : m_engine(engine) {}
    void connect(std::string_view) override {}
    void setReceivingGroup(int, bool) override {}
    void setSendRate(int) override {}
    void setOfflineMode(bool) override {}
    void joinRandomRoom() override {}
    void createRoom() override {}
    bool connected() const override { return true; }
    engine::GameObject* instantiate(std::string_view path, const engine::Vec3& at, const engine::Quat& rotation,
                                    int) override {
        return &m_engine.instantiate(path, at, rotation);
    }
    bool isMine(const engine::GameObject&) const override { return false; }
    void call(engine::GameObject&, std::string_view, std::string_view method, engine::RemoteTarget,
              const engine::ValueArray&) override {
        sent.emplace_back(method);
    }
    void loadLevel(std::string_view) override {}

    std::vector<std::string> sent;

private:
    engine::Engine& m_engine;
};

}  // namespace game::testing
