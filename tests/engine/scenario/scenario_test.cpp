/*
 * Runs short scenario scripts against a real engine and checks the exit code, the JSON lines
 * printed and the error text. Probe gives scripts fields and methods to reach, FakeHost answers
 * for widgets and screenshots, and the Runner fixture joins both to an in-memory prefs store. Each
 * run() clears the captured streams and builds a new ScenarioRunner, while engine, store and host
 * last for the whole test. The expected codes are 0 for success, 1 for a failed expectation or an
 * early quit, and 2 for a line that cannot be carried out. The last two tests call the parsers
 * directly, without an engine.
 */
#include <limits>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/scenario/scenario_runner.hpp"
#include "engine/scenario/target.hpp"
#include "engine/store/prefs_store.hpp"

namespace engine::scenario {
namespace {

class Probe : public Reflected<Probe, Behaviour> {
public:
    static constexpr const char* kTypeName = "Probe";
    // Scripts see the names given here, not the C++ ones: label is reached as "name", so a rename
    // must be matched in the scripts below.
    static void reflect(TypeBuilder<Probe>& t) {
        t.field("speed", &Probe::speed)
            .field("name", &Probe::label)
            .field("buddy", &Probe::buddy)
            .field("holder", &Probe::holder)
            .field("spare", &Probe::spare)
            .field("horizontal", &Probe::horizontal)
            .field("spaceHeld", &Probe::spaceHeld)
            .field("broken", &Probe::broken)
            .method("Boost", &Probe::Boost)
            .method("Quit", &Probe::Quit);
    }
    // The loaded scene replaces this default: before any set, the tests expect 10 on Player and 2
    // on Helper.
    float speed = 0.0f;
    std::string label;
    Probe* buddy = nullptr;
    GameObject* holder = nullptr;  // an object reference, followed like a component's
    GameObject* spare = nullptr;   // never set
    float horizontal = 0.0f;
    bool spaceHeld = false;
    float broken = std::numeric_limits<float>::quiet_NaN();
    // Takes a number and a string so that a call has to convert both kinds of argument; calling it
    // with one argument is a tested error.
    void Boost(float amount, std::string why) {
        speed += amount;
        label = std::move(why);
    }
    void Quit() { engine().quit(); }
    // Copies input into fields, so a script sees a key or axis change only after a step has run a
    // frame.
    void update(float) override {
        horizontal = engine().input().getAxis("Horizontal");
        spaceHeld = engine().input().getKey(Key::Space);
    }
};

class FakeHost : public ScenarioHost {
public:
    // Records the action before judging the object, so refused ones are listed too. An empty
    // answer means success; other text becomes the reason in the error output.
    std::string widget(WidgetAction action, GameObject& object, const Value& argument) override {
        actions.push_back(object.path() + " " + std::to_string(static_cast<int>(action)) + " " + argument.toJson().dump());
        return object.name == "Go" ? "" : "not a widget";
    }
    std::string screenshot(const std::filesystem::path&) override { return "no renderer"; }
    std::vector<std::string> actions;
};

class Runner : public ::testing::Test {
protected:
    // Probe is registered here, before run() loads a scene that contains it. The engine gets a
    // plain pointer to the prefs; the fixture keeps ownership.
    Runner() : engine(options()), store(PrefsStore::inMemory()) {
        engine.types().add<Probe>();
        engine.setPrefs(store.get());
    }
    static EngineOptions options() {
        EngineOptions o;
        o.contentDir = COUNTERSTEER_TEST_DATA_DIR;
        return o;
    }
    // Returns the exit code. Clearing both streams first means lines() and errors describe the
    // latest run only.
    int run(const std::string& script) {
        out.str("");
        errors.str("");
        ScenarioRunner runner(engine, host, out);
        runner.setBootScene("start");
        // parseScript runs before the runner does, so a ScriptError it throws would leave this
        // method instead of becoming exit code 2.
        return runner.run(parseScript(script, "test.scn"), "test.scn", errors);
    }
    // A line that is not valid JSON makes parse throw, so stray output fails the test.
    std::vector<nlohmann::json> lines() const {
        std::vector<nlohmann::json> parsed;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) parsed.push_back(nlohmann::json::parse(line));
        return parsed;
    }

    Engine engine;
    std::unique_ptr<PrefsStore> store;
    FakeHost host;
    std::ostringstream out;
    std::ostringstream errors;
};

// The second run reuses the engine, which still holds "start", and must end up in "other".
TEST_F(Runner, BootsFirstUnlessTheScriptStartsWithScene) {
    EXPECT_EQ(run("expect scene == \"start\""), 0);
    EXPECT_EQ(run("scene other\nexpect scene == \"other\""), 0);
}

TEST_F(Runner, GetExpectAndReferenceFollowing_PrintOneJsonLineEach) {
    EXPECT_EQ(run("get tag:Player:Probe.speed\n"
                  "expect tag:Player:Probe.buddy.speed == 2\n"
                  "expect Player:Transform.position == [1, 2, 3] 0.001\n"
                  "expect name:Helper:GameObject.active == true\n"
                  "expect type:Probe:GameObject.name == \"Player\""),
              0);
    // The get and the four expects each print a line, and "line" counts script lines from 1.
    const auto out = lines();
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0]["line"], 1);
    EXPECT_EQ(out[0]["target"], "tag:Player:Probe.speed");
    EXPECT_EQ(out[0]["value"], 10.0);
    EXPECT_EQ(out[2]["value"], nlohmann::json::parse("[1.0, 2.0, 3.0]"));
    for (const auto& line : out) EXPECT_TRUE(line["ok"].get<bool>()) << line.dump();
}

// Helper is reached both through an object field and through a component field. Writes through
// holder must show when Helper is addressed directly, and Helper must still be found by path once
// inactive.
TEST_F(Runner, ObjectReferences_AreFollowedLikeComponentReferences) {
    EXPECT_EQ(run("expect Player:Probe.holder.active == true\n"
                  "expect Player:Probe.holder.name == \"Helper\"\n"
                  "expect Player:Probe.holder.Probe.speed == 2\n"
                  "expect Player:Probe.buddy.GameObject.name == \"Helper\"\n"
                  "set Player:Probe.holder.GameObject.active false\n"
                  "expect Helper:GameObject.active == false\n"
                  "expect Player:Probe.holder.activeInHierarchy == false\n"
                  "set Player:Probe.holder.Probe.speed 7\n"
                  "expect Helper:Probe.speed == 7"),
              0)
        << errors.str();
}

TEST_F(Runner, SetCallAndComparisons) {
    EXPECT_EQ(run("set Player:Probe.speed 4.5\n"
                  "call Player:Probe.Boost 1.5 \"a reason\"\n"
                  "expect Player:Probe.speed == 6\n"
                  "expect Player:Probe.speed > 5.9\n"
                  "expect Player:Probe.speed != 7\n"
                  "expect Player:Probe.speed == 6.05 0.1\n"
                  "expect Player:Probe.name == \"a reason\"\n"
                  "set Helper:GameObject.active false\n"
                  "expect Helper:GameObject.active == false"),
              0)
        << errors.str();
}

// Speed is 10, so the first line fails and the second holds; both are reported, and the one
// failure decides the exit code.
TEST_F(Runner, FailedExpectationGoesOnAndExitsOne) {
    EXPECT_EQ(run("expect Player:Probe.speed < 1\nexpect Player:Probe.speed == 10"), 1);
    const auto out = lines();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FALSE(out[0]["ok"].get<bool>());
    EXPECT_TRUE(out[1]["ok"].get<bool>());
}

TEST_F(Runner, QuittingBeforeTheLastLineExitsOne) {
    EXPECT_EQ(run("call Player:Probe.Quit\nexpect Player:Probe.speed == 10"), 1);
    EXPECT_NE(errors.str().find("test.scn:1: the game quit"), std::string::npos) << errors.str();
    EXPECT_TRUE(lines().empty()) << "the expectation never ran";
}

TEST_F(Runner, QuittingOnTheLastLineIsFine) {
    EXPECT_EQ(run("expect Player:Probe.speed == 10\ncall Player:Probe.Quit"), 0) << errors.str();
}

struct BadLine {
    const char* script;
    // Text that must occur somewhere in the error message, not the whole message.
    const char* reason;
};

class RunnerErrors : public Runner, public ::testing::WithParamInterface<BadLine> {};

TEST_P(RunnerErrors, ExitTwoWithFileLineAndReason) {
    EXPECT_EQ(run(std::string("step 1\n") + GetParam().script), 2);
    EXPECT_EQ(errors.str().rfind("test.scn:2: ", 0), 0u) << errors.str();
    EXPECT_NE(errors.str().find(GetParam().reason), std::string::npos) << errors.str();
}

// Some cases look well formed but have no valid value: February 2026 has no day 30, 1e40 exceeds
// the largest 32-bit float (about 3.4e38), and \xc3 opens a two-byte UTF-8 sequence that the
// following space breaks.
INSTANTIATE_TEST_SUITE_P(
    Lines, RunnerErrors,
    ::testing::Values(BadLine{"jump", "unknown command jump"}, BadLine{"step -1", "step takes a whole number"},
                      BadLine{"key down Q", "unknown key Q"}, BadLine{"get Nobody:Probe.speed", "no object at Nobody"},
                      BadLine{"get Player:Probe.nothing", "Probe has no field nothing"},
                      BadLine{"call Player:Probe.Boost 1", "Boost takes 2 argument(s), 1 given"},
                      BadLine{"set Player:Probe.speed \"fast\"", "Probe.speed"},
                      BadLine{"expect Player:Probe.speed ~ 1", "unknown comparison ~"},
                      BadLine{"scene nowhere", "not in the build"}, BadLine{"click Canvas", "not a widget"},
                      BadLine{"screenshot shot.png", "no renderer"}, BadLine{"date 2026-02-30", "is not a date"},
                      BadLine{"pref set int Cash 1.5", "pref set int"},
                      BadLine{"step 1e40", "step runs at most"}, BadLine{"wait 1e16", "wait runs at most"},
                      BadLine{"pref set float X 1e40", "finite 32-bit"},
                      BadLine{"expect pref int \xc3 == 0", "valid UTF-8"},
                      BadLine{"get Player:Probe.spare.active", "spare is empty"},
                      BadLine{"get Player:Probe.holder.speed", "holder.speed is neither one of the object's own fields"},
                      BadLine{"get Player:Probe.holder.active.x", "holder.active has no fields"},
                      BadLine{"get Player:Probe.speed.x", "speed is not a reference"}));

TEST_F(Runner, DeeplyNestedValue_IsAScriptError) {
    // The brackets balance, so depth is the only thing wrong with the value.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    EXPECT_EQ(run("set Player:Probe.speed " + deep), 2);
    EXPECT_NE(errors.str().find("nested deeper than 100 levels"), std::string::npos) << errors.str().substr(0, 200);
}

TEST_F(Runner, InvalidUtf8Key_IsRefusedBeforeItIsSaved) {
    // The bytes ff and fe never occur in UTF-8. The literal is split because "Ca" would otherwise
    // be read as more hex digits of the escape.
    EXPECT_EQ(run("pref set int \xff\xfe" "Cash 1"), 2);
    EXPECT_NE(errors.str().find("valid UTF-8"), std::string::npos) << errors.str();
    EXPECT_FALSE(store->hasKey("\xff\xfe" "Cash"));
}

// In C++ NaN != 0 is true, yet here != must fail like the others, even with a huge tolerance. Code
// 1 marks a failed expectation, not a script error.
TEST_F(Runner, NaN_FailsEveryComparison) {
    for (const char* op : {"==", "!=", "<", ">="}) {
        EXPECT_EQ(run(std::string("expect Player:Probe.broken ") + op + " 0 1e9"), 1) << op;
    }
}

// A tap without a matching "key up" is seen as held for one step and gone in the next. Releasing
// the axis brings it back to 0.
TEST_F(Runner, KeysAndAxesReachInput) {
    EXPECT_EQ(run("axis Horizontal 0.5\n"
                  "key down Space\n"
                  "step 1\n"
                  "expect Player:Probe.horizontal == 0.5\n"
                  "expect Player:Probe.spaceHeld == true\n"
                  "key up Space\n"
                  "axis Horizontal release\n"
                  "key tap Space\n"
                  "step 1\n"
                  "expect Player:Probe.spaceHeld == true\n"
                  "step 1\n"
                  "expect Player:Probe.spaceHeld == false\n"
                  "expect Player:Probe.horizontal == 0"),
              0)
        << out.str() << errors.str();
}

// The first key holds quotes and ends in a space, and both must survive into the store. Volume is
// not set here, yet getting it is no error.
TEST_F(Runner, PrefsWithAwkwardKeysAndWidgets) {
    EXPECT_EQ(run("pref set int \"Cash with \\\"quotes\\\" \" 250\n"
                  "expect pref int \"Cash with \\\"quotes\\\" \" == 250\n"
                  "pref set string PlayerName \"Ann\"\n"
                  "pref has PlayerName\n"
                  "pref get float Volume\n"
                  "expect pref string PlayerName == \"Ann\"\n"
                  "click Canvas/Go\n"
                  "slide Canvas/Go 0.25\n"
                  "type Canvas/Go \"hello there\"\n"
                  "toggle Canvas/Go on\n"
                  "date 2026-12-24\n"
                  "log warning"),
              0)
        << errors.str();
    EXPECT_EQ(store->getInt("Cash with \"quotes\" "), 250);
    EXPECT_EQ(host.actions.size(), 4u);
    // Index 2 is the type command, after click and slide. The text keeps its quotes because the
    // argument is recorded as JSON.
    EXPECT_EQ(host.actions[2], "Canvas/Go 4 \"hello there\"");
    EXPECT_EQ(engine.today(), std::chrono::year_month_day(std::chrono::year{2026}, std::chrono::December, std::chrono::day{24}));
}

TEST(Script_Parse, CommentsStringsAndArrays) {
    const auto commands = parseScript("# header\n\nset A:B.c [1, \"x y\", [2]]  # trailing\n  step 3\n", "f");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].line, 3);
    ASSERT_EQ(commands[0].args.size(), 2u);
    EXPECT_EQ(commands[0].args[1], "[1, \"x y\", [2]]");
    EXPECT_THROW(parseScript("set A:B.c \"open", "f"), ScriptError);
}

// The selector may itself hold a colon, as in tag:Player, and quotes around a name are dropped. A
// target without a type or without a field is refused.
TEST(Target_Parse, SelectorsAndFields) {
    const Target t = parseTarget("tag:Player:Car.RevEngineSound.pitch");
    EXPECT_EQ(t.selector, "tag:Player");
    EXPECT_EQ(t.typeName, "Car");
    EXPECT_EQ(t.fields, (std::vector<std::string>{"RevEngineSound", "pitch"}));
    EXPECT_EQ(parseTarget("name:\"My Car\":GameObject.active").selector, "name:My Car");
    EXPECT_EQ(parseTarget("Canvas/Tuning/Next:Button.interactable").selector, "Canvas/Tuning/Next");
    EXPECT_THROW(parseTarget("Canvas"), TargetError);
    EXPECT_THROW(parseTarget("Canvas:Button"), TargetError);
}

}  // namespace
}  // namespace engine::scenario
