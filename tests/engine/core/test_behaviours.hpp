/*
 * Provides a behaviour whose fields cover numbers, text, flags, object and component references
 * and lists, so tests can check what the engine loads, calls and reflects. reflect publishes the
 * fields and methods by name, and the lifecycle callbacks pass through note into one journal.
 */
#pragma once
// Small behaviours that record what the engine calls, for the core tests.

#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace engine::testing {

/// Appends "<object>.<callback>" to a shared journal.
class Recorder : public Reflected<Recorder, Behaviour> {
public:
    static constexpr const char* kTypeName = "Recorder";
    // Add is registered twice, with one and with two integers, which gives the name two overloads.
    // total is not registered, so tests read it directly.
    static void reflect(TypeBuilder<Recorder>& t) {
        t.field("speed", &Recorder::speed)
            .field("label", &Recorder::label)
            .field("flag", &Recorder::flag)
            .field("target", &Recorder::target)
            .field("peer", &Recorder::peer)
            .field("values", &Recorder::values)
            .method("Add", &Recorder::Add)
            .method("Add", &Recorder::AddTwo)
            .method("SetLabel", &Recorder::SetLabel);
    }

    float speed = 1.5f;
    std::string label = "none";
    bool flag = false;
    GameObject* target = nullptr;
    Ref<Recorder> peer;
    std::vector<float> values;
    int total = 0;

    void Add(int amount) { total += amount; }
    void AddTwo(int a, int b) { total += a + b; }
    void SetLabel(std::string text) { label = std::move(text); }

    // Shared by every Recorder and off while null. A test that sets it must reset it before its
    // vector dies.
    static inline std::vector<std::string>* journal = nullptr;

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update(float) override { note("update"); }
    void lateUpdate(float) override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    // The awake call on an object named Alpha is written as "Alpha.awake".
    void note(const char* what) {
        if (journal) journal->push_back(gameObject().name + "." + what);
    }
};

/// Registers the test types with an engine whose content folder is the test data.
inline EngineOptions testOptions() {
    // Recorder is not added here; a test registers it through engine.types().
    EngineOptions options;
    options.contentDir = COUNTERSTEER_TEST_DATA_DIR;
    options.seed = 7;
    return options;
}

}  // namespace engine::testing
