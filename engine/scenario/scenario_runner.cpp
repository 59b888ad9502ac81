/*
 * Runs a parsed scenario script against the engine, one command after another, and turns the
 * outcome into an exit code. run() hands each command to execute(), which acts on the engine
 * itself or passes the work to a helper such as pref(), net() or until(). Frames are run only by
 * stepFrames(), so a key or axis set by one command is there for the frames a later one runs. A
 * command that cannot be carried out throws CommandError and ends the script, while a false
 * expectation goes through print(), sets m_failed and lets the script go on.
 */
#include "engine/scenario/scenario_runner.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/scenario/target.hpp"
#include "engine/store/prefs_store.hpp"

namespace engine::scenario {
namespace {

// Raised inside a command; run() turns it into "file:line: reason".
struct CommandError {
    // Holds the reason alone; run() adds the file and m_line, so helpers need not know which
    // command they serve.
    std::string reason;
};

// CommandError does not derive from std::exception, so a fail() inside a try block passes the
// ValueError, TargetError and json handlers in this file and reaches run() with its own wording.
[[noreturn]] void fail(std::string reason) { throw CommandError{std::move(reason)}; }

// Both bounds are inclusive. Commands call this before they index c.args, since the parser does
// not know how many arguments a command takes.
void requireArgs(const Command& c, std::size_t min, std::size_t max, const char* usage) {
    if (c.args.size() < min || c.args.size() > max) fail(fmt::format("usage: {}", usage));
}

// Arguments arrive as written, so a bare hello fails to parse while "hello" in double quotes
// becomes a string. The two handlers keep text that is not JSON apart from JSON that Value cannot
// hold.
Value parseValue(const std::string& text) {
    try {
        return Value::fromJson(nlohmann::json::parse(text));
    } catch (const nlohmann::json::exception&) {
        fail(fmt::format("{} is not a JSON value (strings need double quotes)", text));
    } catch (const ValueError& e) {
        fail(fmt::format("the value is not usable: {}", e.what()));
    }
}

// Numbers follow JSON grammar because they go through parseValue(): 1e3 is accepted, but .5 and +1
// are refused.
double parseNumber(const std::string& text, const char* what) {
    const Value v = parseValue(text);
    if (!v.isNumber()) fail(fmt::format("{} must be a number, got {}", what, text));
    return v.asNumber();
}

// Gives compare() one shape for scalars and vectors: 3 becomes {3} and [1, 2] becomes {1, 2}. A
// single item that is not a number makes the whole result nullopt, while an empty array gives an
// empty vector, which still counts as numeric.
std::optional<std::vector<double>> numbers(const Value& v) {
    if (v.isNumber()) return std::vector<double>{v.asNumber()};
    if (!v.isArray()) return std::nullopt;
    std::vector<double> out;
    for (const Value& item : v.asArray()) {
        if (!item.isNumber()) return std::nullopt;
        out.push_back(item.asNumber());
    }
    return out;
}

/// The longest `step` or `wait`: an hour of game time.
constexpr double kMostFrames = 3600.0 / ScenarioRunner::kFrameTime;

// The limit is checked before the cast, because converting a double too large for int is
// undefined. kFrameTime as a float lies just under 0.02, which puts kMostFrames just over 180000,
// so exactly 180000 frames still pass.
int frameCount(double frames, const char* command) {
    if (frames > kMostFrames) fail(fmt::format("{} runs at most {} frames (an hour)", command, kMostFrames));
    return static_cast<int>(frames);
}

/// Store keys come back in the printed JSON lines, so they must be text.
std::string storeKey(const std::string& arg) {
    std::string key = unquote(arg);
    // The dump is made only for its check: nlohmann throws type_error when a string is not valid
    // UTF-8. Finding that here stops the command before the store is touched, not later in
    // print().
    try {
        (void)nlohmann::json(key).dump();
    } catch (const nlohmann::json::type_error&) {
        fail("a pref key must be valid UTF-8 text");
    }
    return key;
}

log::Level parseLevel(const std::string& text) {
    if (text == "info") return log::Level::Info;
    if (text == "warning") return log::Level::Warning;
    if (text == "error") return log::Level::Error;
    fail("log takes info, warning or error");
}

}  // namespace

// Listening starts here and not in run(), so reports that arrive before the script starts are kept
// too. The engine, host and stream are held by reference and must outlive the runner.
ScenarioRunner::ScenarioRunner(Engine& engine, ScenarioHost& host, std::ostream& out)
    : m_engine(engine), m_host(host), m_out(out) {
    m_engine.network().addListener(m_reports);
}

// The network service must drop its link to m_reports before that member is destroyed, and the
// destructor body runs ahead of member destruction.
ScenarioRunner::~ScenarioRunner() { m_engine.network().removeListener(m_reports); }

// Returns 2 as soon as a command throws, 1 if an expectation failed or the game quit early, and 0
// otherwise. Only m_failed and the position are reset, so untaken reports and pending tap releases
// carry over to another run.
int ScenarioRunner::run(const std::vector<Command>& commands, const std::string& file, std::ostream& errors) {
    m_file = file;
    m_failed = false;
    try {
        if ((commands.empty() || commands.front().name != "scene") && !m_bootScene.empty()) {
            m_line = 0;
            m_engine.loadSceneNow(m_bootScene);
        }
        for (std::size_t i = 0; i < commands.size(); ++i) {
            m_line = commands[i].line;
            execute(commands[i]);
            // The quit request is looked at after each command. A quit during the last command is
            // a normal end, and the result then depends on m_failed alone.
            if (!m_engine.quitRequested()) continue;
            // What the script still meant to check would otherwise pass unseen.
            if (i + 1 < commands.size()) {
                errors << fmt::format("{}:{}: the game quit here, before the script's end", file, m_line) << std::endl;
                return 1;
            }
            break;
        }
    } catch (const CommandError& e) {
        errors << fmt::format("{}:{}: {}", file, m_line, e.reason) << std::endl;
        return 2;
    } catch (const std::exception& e) {
        errors << fmt::format("{}:{}: {}", file, m_line, e.what()) << std::endl;
        return 2;
    }
    return m_failed ? 1 : 0;
}

// Runs up to the given number of frames and stops early once the game asks to quit. With 0 frames
// nothing happens, and pending tap releases wait for the next call.
void ScenarioRunner::stepFrames(int frames) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point next = Clock::now();
    for (int i = 0; i < frames && !m_engine.quitRequested(); ++i) {
        if (m_realTime) {
            // The wake-up time advances by a fixed period and is not measured anew from now. After
            // a slow frame sleep_until() returns at once until the loop has caught up, so delays
            // do not add up over a long run.
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameTime));
            std::this_thread::sleep_until(next);
        }
        m_engine.frame(kFrameTime);
        // Tapped keys go up after the frame, so the game sees them down for one whole frame.
        // Clearing the list keeps a later frame from releasing a key that was pressed again since.
        for (int key : m_tapReleases) m_engine.input().setKey(static_cast<Key>(key), false);
        m_tapReleases.clear();
    }
}

// Writes one result line and flushes it, so a process reading the output gets each result as it
// happens. A false ok is remembered in m_failed, which nothing but the start of run() clears.
void ScenarioRunner::print(int line, const nlohmann::json& target, const Value& value, bool ok) {
    nlohmann::json out;
    out["line"] = line;
    out["target"] = target;
    out["value"] = value.toJson();
    out["ok"] = ok;
    m_out << out.dump() << std::endl;
    if (!ok) m_failed = true;
}

void ScenarioRunner::execute(const Command& c) {
    const std::string& name = c.name;
    if (name == "scene") {
        requireArgs(c, 1, 1, "scene NAME");
        try {
            m_engine.loadSceneNow(unquote(c.args[0]));
        } catch (const SceneError& e) {
            fail(e.what());
        }
        // Pending starts run as part of this command, so a get or expect straight after scene
        // comes after them without a step in between.
        m_engine.runPendingStarts();
    } else if (name == "step") {
        requireArgs(c, 1, 1, "step N");
        const double n = parseNumber(c.args[0], "N");
        // A fraction such as 2.5 is refused here and not rounded as wait does, since step counts
        // frames. Zero is allowed and runs none.
        if (n < 0 || std::floor(n) != n) fail("step takes a whole number of frames");
        stepFrames(frameCount(n, "step"));
    } else if (name == "wait") {
        requireArgs(c, 1, 1, "wait SECONDS");
        const double seconds = parseNumber(c.args[0], "SECONDS");
        if (seconds < 0) fail("wait takes a positive number of seconds");
        // Rounds to the nearest frame. The float kFrameTime makes 1 second come out as slightly
        // more than 50 frames, which rounds to 50; 0.03 seconds is about 1.5 and gives 2, and
        // 0.005 seconds gives 0.
        stepFrames(frameCount(std::round(seconds / kFrameTime), "wait"));
    } else if (name == "sleep") {
        // Frames at real time, for scripts that share the world with other processes.
        requireArgs(c, 1, 1, "sleep SECONDS");
        const double seconds = parseNumber(c.args[0], "SECONDS");
        if (seconds < 0) fail("sleep takes a positive number of seconds");
        // The earlier pace is put back afterwards, so a sleep in a run that is already at real
        // time does not switch the following steps to full speed.
        const bool wasRealTime = m_realTime;
        m_realTime = true;
        stepFrames(frameCount(std::round(seconds / kFrameTime), "sleep"));
        m_realTime = wasRealTime;
    } else if (name == "key") {
        requireArgs(c, 2, 2, "key down|up|tap KEY");
        const auto key = keyFromName(unquote(c.args[1]));
        if (!key) fail(fmt::format("unknown key {}", c.args[1]));
        const std::string& how = c.args[0];
        if (how == "down") {
            m_engine.input().setKey(*key, true);
        } else if (how == "up") {
            m_engine.input().setKey(*key, false);
        } else if (how == "tap") {
            m_engine.input().setKey(*key, true);
            // Only the press happens now; stepFrames() does the release after its next frame. A
            // tap with no later step, wait, sleep or until leaves the key down.
            m_tapReleases.push_back(static_cast<int>(*key));
        } else {
            fail("key takes down, up or tap");
        }
    } else if (name == "axis") {
        requireArgs(c, 2, 2, "axis NAME VALUE|release");
        const std::string axis = unquote(c.args[0]);
        // The bare word release is matched before number parsing, which would reject it as not
        // being JSON.
        if (c.args[1] == "release") {
            m_engine.input().releaseAxis(axis);
        } else {
            m_engine.input().holdAxis(axis, static_cast<float>(parseNumber(c.args[1], "VALUE")));
        }
    } else if (name == "click" || name == "press" || name == "release" || name == "slide" || name == "type" ||
               name == "toggle") {
        WidgetAction action = WidgetAction::Click;
        // Stays a default Value for click, press and release, which carry no argument to the host.
        Value argument;
        if (name == "click" || name == "press" || name == "release") {
            requireArgs(c, 1, 1, "click|press|release PATH");
            action = name == "click" ? WidgetAction::Click : name == "press" ? WidgetAction::Press : WidgetAction::Release;
        } else if (name == "slide") {
            requireArgs(c, 2, 2, "slide PATH VALUE");
            action = WidgetAction::Slide;
            argument = Value(parseNumber(c.args[1], "VALUE"));
        } else if (name == "type") {
            requireArgs(c, 2, 2, "type PATH TEXT");
            action = WidgetAction::Type;
            argument = Value(unquote(c.args[1]));
        } else {
            requireArgs(c, 2, 2, "toggle PATH on|off");
            // Other words are refused first, so the comparison below can take everything but on as
            // off.
            if (c.args[1] != "on" && c.args[1] != "off") fail("toggle takes on or off");
            action = WidgetAction::Toggle;
            argument = Value(c.args[1] == "on");
        }
        GameObject* object = findObject(m_engine, unquote(c.args[0]));
        if (!object) fail(fmt::format("no object at {}", c.args[0]));
        const std::string refusal = m_host.widget(action, *object, argument);
        // A refusal by the host counts as a script error with exit code 2, not as a failed
        // expectation, so the script stops here.
        if (!refusal.empty()) fail(fmt::format("{} {}: {}", name, c.args[0], refusal));
    } else if (name == "get") {
        requireArgs(c, 1, 1, "get TARGET");
        // The bare word scene has no colon and would be refused by parseTarget(), so it is handled
        // first. Its value is an object with two keys, built directly as JSON and not passed
        // through print().
        if (c.args[0] == "scene") {
            nlohmann::json value{{"name", m_engine.activeScene().name()}, {"buildIndex", m_engine.activeScene().buildIndex()}};
            nlohmann::json out{{"line", c.line}, {"target", "scene"}, {"value", value}, {"ok", true}};
            m_out << out.dump() << std::endl;
            return;
        }
        try {
            // The line repeats the target as the script wrote it, quotes included, so the output
            // can be matched to the script.
            print(c.line, c.args[0], readTarget(m_engine, parseTarget(unquote(c.args[0]))), true);
        } catch (const TargetError& e) {
            fail(e.what());
        }
    } else if (name == "set") {
        requireArgs(c, 2, 2, "set TARGET VALUE");
        try {
            writeTarget(m_engine, parseTarget(unquote(c.args[0])), parseValue(c.args[1]));
        } catch (const TargetError& e) {
            fail(e.what());
        }
    } else if (name == "expect") {
        // The first word picks the form: pref reads the store, anything else is taken as scene or
        // a target.
        if (!c.args.empty() && c.args[0] == "pref") {
            expectPref(c);
        } else {
            expectTarget(c);
        }
    } else if (name == "call") {
        if (c.args.empty()) fail("usage: call PATH:Type.Operation ARGS...");
        ValueArray args;
        // Operation arguments start at index 1, after the target, and each is parsed as a JSON
        // value, so strings need their double quotes.
        for (std::size_t i = 1; i < c.args.size(); ++i) args.push_back(parseValue(c.args[i]));
        try {
            const Operation op = findOperation(m_engine, parseTarget(unquote(c.args[0])));
            // A static method gets no instance, although findOperation() still needs a component
            // of that type on the object to find the method.
            op.method->invoke(op.method->isStatic ? nullptr : op.component, args);
        } catch (const TargetError& e) {
            fail(e.what());
        } catch (const ReflectionError& e) {
            fail(e.what());
        }
    } else if (name == "pref") {
        pref(c);
    } else if (name == "date") {
        requireArgs(c, 1, 1, "date YYYY-MM-DD");
        int y = 0;
        unsigned m = 0, d = 0;
        if (std::sscanf(c.args[0].c_str(), "%d-%u-%u", &y, &m, &d) != 3) fail("date takes YYYY-MM-DD");
        const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
        // Three numbers are not enough to make a date: 2023-02-30 scans without trouble but is not
        // in the calendar, so ok() rejects it.
        if (!date.ok()) fail(fmt::format("{} is not a date", c.args[0]));
        m_engine.setToday(date);
    } else if (name == "screenshot") {
        requireArgs(c, 1, 1, "screenshot FILE");
        const std::string refusal = m_host.screenshot(unquote(c.args[0]));
        if (!refusal.empty()) fail(fmt::format("screenshot: {}", refusal));
    } else if (name == "net") {
        net(c);
    } else if (name == "until") {
        until(c);
    } else if (name == "log") {
        requireArgs(c, 1, 1, "log info|warning|error");
        log::setConsoleLevel(parseLevel(c.args[0]));
    } else {
        fail(fmt::format("unknown command {}", name));
    }
}

// Arguments are the target, the operator, the expected JSON value and a tolerance that defaults to
// 0. A false comparison is printed and the script goes on, but a target that cannot be read ends
// it.
void ScenarioRunner::expectTarget(const Command& c) {
    requireArgs(c, 3, 4, "expect TARGET OP VALUE [TOLERANCE]");
    const Value expected = parseValue(c.args[2]);
    const double tolerance = c.args.size() == 4 ? parseNumber(c.args[3], "TOLERANCE") : 0.0;
    Value actual;
    if (c.args[0] == "scene") {
        actual = Value(m_engine.activeScene().name());
    } else {
        try {
            actual = readTarget(m_engine, parseTarget(unquote(c.args[0])));
        } catch (const TargetError& e) {
            fail(e.what());
        }
    }
    print(c.line, c.args[0], actual, compare(actual, c.args[1], expected, tolerance));
}

void ScenarioRunner::pref(const Command& c) {
    if (c.args.empty()) fail("usage: pref get|set|has ...");
    PrefsStore& store = m_engine.prefs();
    const std::string& how = c.args[0];
    if (how == "has") {
        requireArgs(c, 2, 2, "pref has KEY");
        const std::string key = storeKey(c.args[1]);
        // ok is true whether or not the key exists; the answer is in the value, so a missing key
        // does not fail the run.
        print(c.line, "pref has " + key, Value(store.hasKey(key)), true);
        return;
    }
    if (how != "get" && how != "set") fail("pref takes get, set or has");
    if (how == "get") {
        requireArgs(c, 3, 3, "pref get int|float|string KEY");
    } else {
        requireArgs(c, 4, 4, "pref set int|float|string KEY VALUE");
    }
    const std::string& kind = c.args[1];
    const std::string key = storeKey(c.args[2]);
    const std::string label = fmt::format("pref {} {}", kind, key);
    if (kind != "int" && kind != "float" && kind != "string") fail("a pref kind is int, float or string");
    if (how == "set") {
        const Value value = parseValue(c.args[3]);
        try {
            if (kind == "int") {
                const int64_t i = value.asInteger();
                // The range is checked on the 64-bit value, before the cast would change it:
                // 2147483648 is one past the limit and is refused.
                if (i < INT32_MIN || i > INT32_MAX) fail("an int pref is a 32-bit integer");
                store.setInt(key, static_cast<int32_t>(i));
            } else if (kind == "float") {
                const auto f = static_cast<float>(value.asNumber());
                // Narrowing can overflow: 1e39 is a finite double but becomes infinity as a float,
                // so the test is made after the cast.
                if (!std::isfinite(f)) fail("a float pref is a finite 32-bit number");
                store.setFloat(key, f);
            } else {
                store.setString(key, value.asString());
            }
        } catch (const ValueError& e) {
            fail(fmt::format("pref set {}: {}", kind, e.what()));
        }
        // Prints the value given in the script, not one read back. Setting a float to 0.1 prints
        // 0.1, while a later get shows the stored float widened, about 0.1000000015.
        print(c.line, label, value, true);
        return;
    }
    Value value;
    if (kind == "int") {
        value = Value(static_cast<int64_t>(store.getInt(key)));
    } else if (kind == "float") {
        value = Value(static_cast<double>(store.getFloat(key)));
    } else {
        value = Value(store.getString(key));
    }
    print(c.line, label, value, true);
}

// Works as expectTarget() does, with the arguments shifted by the words pref and kind. Floats are
// widened to double before the comparison, so a stored 0.1 differs from the script's 0.1 by about
// 1.5e-9 and needs a tolerance, while 0.5 is exact.
void ScenarioRunner::expectPref(const Command& c) {
    requireArgs(c, 5, 6, "expect pref int|float|string KEY OP VALUE [TOLERANCE]");
    const std::string& kind = c.args[1];
    const std::string key = storeKey(c.args[2]);
    PrefsStore& store = m_engine.prefs();
    Value actual;
    if (kind == "int") {
        actual = Value(static_cast<int64_t>(store.getInt(key)));
    } else if (kind == "float") {
        actual = Value(static_cast<double>(store.getFloat(key)));
    } else if (kind == "string") {
        actual = Value(store.getString(key));
    } else {
        fail("a pref kind is int, float or string");
    }
    const Value expected = parseValue(c.args[4]);
    const double tolerance = c.args.size() == 6 ? parseNumber(c.args[5], "TOLERANCE") : 0.0;
    print(c.line, fmt::format("pref {} {}", kind, key), actual, compare(actual, c.args[3], expected, tolerance));
}

// Passes the request to the network service and returns without running a frame or checking the
// outcome. Outcomes such as joinedRoom arrive in m_reports, where a script waits for them with
// until.
void ScenarioRunner::net(const Command& c) {
    if (c.args.empty()) fail("usage: net connect|join-random|create-room|load-level|group|send-rate ...");
    NetworkService& network = m_engine.network();
    const std::string& what = c.args[0];
    if (what == "connect") {
        requireArgs(c, 2, 2, "net connect VERSION");
        network.connect(unquote(c.args[1]));
    } else if (what == "join-random") {
        requireArgs(c, 1, 1, "net join-random");
        network.joinRandomRoom();
    } else if (what == "create-room") {
        requireArgs(c, 1, 1, "net create-room");
        network.createRoom();
    } else if (what == "load-level") {
        requireArgs(c, 2, 2, "net load-level SCENE");
        network.loadLevel(unquote(c.args[1]));
    } else if (what == "group") {
        requireArgs(c, 3, 3, "net group N on|off");
        if (c.args[2] != "on" && c.args[2] != "off") fail("net group takes on or off");
        network.setReceivingGroup(static_cast<int>(parseNumber(c.args[1], "N")), c.args[2] == "on");
    } else if (what == "send-rate") {
        requireArgs(c, 2, 2, "net send-rate N");
        network.setSendRate(static_cast<int>(parseNumber(c.args[1], "N")));
    } else {
        fail(fmt::format("unknown net command {}", what));
    }
}

// Runs frames at real time until the condition holds, so that other
// processes (a room server, other players) have time to answer. A report
// that is waited for is taken off the list, so the next wait needs a new one.
void ScenarioRunner::until(const Command& c) {
    // Both forms need at least three arguments, so the code may look at c.args[1] to tell them
    // apart before the exact counts are checked.
    if (c.args.size() < 3) fail("usage: until SECONDS report NAME | until SECONDS TARGET OP VALUE [TOLERANCE]");
    const double seconds = parseNumber(c.args[0], "SECONDS");
    if (seconds <= 0) fail("until takes a positive number of seconds");
    const bool report = c.args[1] == "report";
    if (report) {
        requireArgs(c, 3, 3, "until SECONDS report NAME");
    } else {
        requireArgs(c, 4, 5, "until SECONDS TARGET OP VALUE [TOLERANCE]");
    }
    const Value expected = report ? Value(unquote(c.args[2])) : parseValue(c.args[3]);
    const double tolerance = c.args.size() == 5 ? parseNumber(c.args[4], "TOLERANCE") : 0.0;
    Value actual;
    const auto holds = [&]() {
        if (report) {
            auto& reports = m_reports.reports;
            const auto found = std::find(reports.begin(), reports.end(), expected.asString());
            if (found == reports.end()) return false;
            // Takes only the first match, so two playerJoined reports satisfy two waits. A report
            // that came before this command counts as well.
            reports.erase(found);
            actual = expected;
            return true;
        }
        try {
            actual = c.args[1] == "scene" ? Value(m_engine.activeScene().name())
                                          : readTarget(m_engine, parseTarget(unquote(c.args[1])));
        } catch (const TargetError&) {
            // Not there (yet, or any more): reads null, so `== null` waits for an object to go.
            actual = Value();
            // With null expected only == holds here. With any other expected value nothing holds,
            // not even !=, so waiting for a field to differ from 3 goes on while its object is
            // missing.
            return expected.isNull() ? c.args[2] == "==" : false;
        }
        return compare(actual, c.args[2], expected, tolerance);
    };
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    const bool wasRealTime = m_realTime;
    m_realTime = true;
    // Tested once before any frame runs, so a condition that is already true costs no game time.
    bool ok = holds();
    // The deadline is looked at between frames and each frame is followed by a test, so the last
    // one still counts. At real time, 1 second allows about 50 frames.
    while (!ok && Clock::now() < deadline && !m_engine.quitRequested()) {
        stepFrames(1);
        ok = holds();
    }
    m_realTime = wasRealTime;
    if (report && !ok) {
        // A wait that ran out shows the reports still on the list as its value, so the output
        // tells what came instead.
        ValueArray seen;
        for (const std::string& r : m_reports.reports) seen.push_back(Value(r));
        actual = Value(std::move(seen));
    }
    print(c.line, report ? "report " + c.args[2] : c.args[1], actual, ok);
}

bool ScenarioRunner::compare(const Value& actual, const std::string& op, const Value& expected, double tolerance) const {
    static const std::vector<std::string> kOps = {"==", "!=", "<", "<=", ">", ">="};
    // The operator is checked before the values, so a mistyped one is an error even where the
    // values alone would settle the result.
    if (std::find(kOps.begin(), kOps.end(), op) == kOps.end()) fail(fmt::format("unknown comparison {}", op));
    const auto a = numbers(actual);
    const auto e = numbers(expected);
    const auto hasNaN = [](const std::vector<double>& v) {
        return std::any_of(v.begin(), v.end(), [](double x) { return std::isnan(x); });
    };
    // NaN is never what a script expects: every comparison with it fails.
    if ((a && hasNaN(*a)) || (e && hasNaN(*e))) return false;
    if (a && e) {
        // Vectors of different sizes are simply unequal, as [1, 2] and [1, 2, 3] are, but they
        // have no order. A plain 3 and [3] both have size one and compare as numbers.
        if (a->size() != e->size()) {
            if (op == "!=") return true;
            if (op == "==") return false;
            fail("ordering compares numbers, not vectors of different sizes");
        }
        if (a->size() != 1 && op != "==" && op != "!=") fail("vectors compare only with == and !=");
        bool allEqual = true;
        for (std::size_t i = 0; i < a->size(); ++i) {
            // The tolerance applies to each component separately and includes its limit: [1, 2.25]
            // equals [1, 2] with 0.25 but not with 0.2.
            if (std::abs((*a)[i] - (*e)[i]) > tolerance) allEqual = false;
        }
        if (op == "==") return allEqual;
        if (op == "!=") return !allEqual;
        // Only vectors of size one get this far, so front() exists. The tolerance widens every
        // ordering in favour of the script: 10.05 < 10 holds with a tolerance of 0.1.
        const double x = a->front(), y = e->front();
        if (op == "<") return x < y + tolerance;
        if (op == "<=") return x <= y + tolerance;
        if (op == ">") return x > y - tolerance;
        return x >= y - tolerance;
    }
    // From here at least one side is not numeric, so Value's own equality decides and the
    // tolerance plays no part.
    if (op == "==") return actual == expected;
    if (op == "!=") return !(actual == expected);
    if (actual.isString() && expected.isString()) {
        // Strings are ordered character by character, not by the numbers they may spell: "10"
        // comes before "9".
        const int order = actual.asString().compare(expected.asString());
        if (op == "<") return order < 0;
        if (op == "<=") return order <= 0;
        if (op == ">") return order > 0;
        return order >= 0;
    }
    fail(fmt::format("{} compares numbers or strings, got {} and {}", op, actual.kindName(), expected.kindName()));
}

}  // namespace engine::scenario
