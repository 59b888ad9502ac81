/*
 * Runs the engine's frame loop and carries each object and behaviour from waking to destruction.
 * Changes that would upset a running pass are only recorded when asked for: starts, destructions
 * and scene loads go into queues, and frame() works them off at fixed points. A behaviour enters
 * the phase lists when it wakes, and teardown() leaves nulls there that are removed once no pass
 * runs. A scene change builds the new scene completely, tears down the old one, and only then
 * wakes the new objects. Exceptions from behaviour callbacks, frame-end hooks and queued loads are
 * logged, and the loop goes on.
 */
#include "engine/core/engine.hpp"

#include <algorithm>
#include <chrono>
#include <future>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_builder.hpp"

namespace engine {
namespace {

// Used for physics steps and for delayed destruction: a sum that falls 1e-8 s short of its mark
// still counts as having reached it, instead of slipping to the next frame.
constexpr double kStepTolerance = 1e-7;  // s; float frame times summed in double

// A name's position in the array is its build index. Without the file the list is empty, so every
// later load by name or index throws; a malformed file throws here and stops the engine's
// construction.
std::vector<std::string> readBuildList(const std::filesystem::path& contentDir) {
    const std::filesystem::path file = contentDir / "scenes" / "build.json";
    if (!std::filesystem::exists(file)) return {};
    nlohmann::json json = readJsonFile(file);
    if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array()) {
        throw SceneError(fmt::format("{} at /scenes: expected an array of scene names", file.string()));
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < json["scenes"].size(); ++i) {
        const auto& name = json["scenes"][i];
        if (!name.is_string()) throw SceneError(fmt::format("{} at /scenes/{}: expected a scene name", file.string(), i));
        names.push_back(name.get<std::string>());
    }
    return names;
}

}  // namespace

// Both scenes exist from the start, so activeScene() is valid before the first load; -1 is also
// what buildIndexOf() returns for a name outside the build. The offline network receives the
// engine before the scenes are constructed, so its constructor must not use them.
Engine::Engine(EngineOptions options)
    : m_assets(options.contentDir),
      m_random(options.seed),
      m_network(std::make_unique<OfflineNetwork>(*this)),
      m_buildScenes(readBuildList(options.contentDir)),
      m_activeScene(std::make_unique<Scene>(*this, "", -1)),
      m_persistent(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)) {}

Engine::~Engine() {
    // Behaviours see onDisable/onDestroy for a clean shutdown, like a scene unload.
    for (Scene* scene : {m_activeScene.get(), m_persistent.get()}) {
        // Done in the destructor's body, while every member still exists, because the callbacks
        // can reach the engine's services.
        for (const auto& root : scene->roots()) teardown(*root);
    }
    forEachPhaseList(kAllFramePhases, [](std::vector<Behaviour*>& list) { list.clear(); });
    m_roster.clear();
}

PrefsStore& Engine::prefs() const {
    if (!m_prefs) throw std::logic_error("the saved player state is not open");
    return *m_prefs;
}

// The engine does not own its systems. Call this outside the loops over m_systems, whose iterators
// the erase invalidates.
void Engine::removeSystem(EngineSystem& system) {
    m_systems.erase(std::remove(m_systems.begin(), m_systems.end(), &system), m_systems.end());
}

std::chrono::year_month_day Engine::today() const {
    if (m_dateOverride) return *m_dateOverride;
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm counts years from 1900 and months from 0: tm_year 100 with tm_mon 0 is January 2000.
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

// --- behaviour callbacks -------------------------------------------------

namespace {

/// The phases the engine calls `behaviour` in: those its type overrides,
/// or all of them for a class that has no reflection entry of its own.
unsigned framePhasesOf(const Behaviour& behaviour) {
    const TypeInfo& type = behaviour.type();
    // When the entry found belongs to another class, its phases say nothing about what this class
    // overrides. Calling in all phases may cost some empty calls but misses no override.
    return type.cppType && *type.cppType == typeid(behaviour) ? type.framePhases : kAllFramePhases;
}

}  // namespace

void Engine::logFailure(Behaviour& behaviour, const char* what, const std::exception& failure) {
    log::error("{} of {} on {} failed: {}", what, behaviour.type().name, behaviour.gameObject().path(), failure.what());
}

// The mask can name several phases, and each named list is visited. Waking, teardown and clearing
// all go through here, so a new phase needs its line here to be registered and cleaned up.
template <typename Visit>
void Engine::forEachPhaseList(unsigned phases, Visit&& visit) {
    if (phases & kFixedUpdatePhase) visit(m_fixedUpdaters);
    if (phases & kUpdatePhase) visit(m_updaters);
    if (phases & kLateUpdatePhase) visit(m_lateUpdaters);
}

// Erasing shifts the entries, so this must not run during a forEachLiveBehaviour() pass, which
// walks by index. The wake order of the rest is kept.
void Engine::dropDestroyedBehaviours() {
    forEachPhaseList(kAllFramePhases, [](std::vector<Behaviour*>& list) { std::erase(list, nullptr); });
}

// awake() runs once in a lifetime, even for a disabled behaviour; onEnable() runs at each entry
// into the active and enabled state. Each flag is set before its callback, so a nested call does
// not repeat it.
void Engine::enterActive(Behaviour& b) {
    if (b.m_destroyed) return;
    if (!b.m_awoken) {
        b.m_awoken = true;
        b.m_framePhases = framePhasesOf(b);
        // Listed before awake() runs, so that a behaviour comes ahead of those its own awake()
        // creates. The mask is stored because teardown() needs it to find the same lists.
        forEachPhaseList(b.m_framePhases, [&b](std::vector<Behaviour*>& list) { list.push_back(&b); });
        guarded(b, "awake", [&b] { b.awake(); });
        // awake() may have destroyed or deactivated its own object; onEnable() then waits for the
        // next activation.
        if (b.m_destroyed || !b.gameObject().activeInHierarchy()) return;
    }
    if (b.m_enabled && !b.m_onEnableSent) {
        b.m_onEnableSent = true;
        guarded(b, "onEnable", [&b] { b.onEnable(); });
        // Switching off and on again before the start queues a second entry, which
        // runPendingStarts() skips through m_started.
        if (!b.m_started) m_pendingStarts.emplace_back(&b);
    }
}

// The behaviour keeps its place in the phase lists, where the passes skip it, and m_started stays
// set, so start() does not run again on return.
void Engine::leaveActive(Behaviour& b) {
    m_routines.stopAllOf(b);
    if (b.m_onEnableSent) {
        b.m_onEnableSent = false;
        guarded(b, "onDisable", [&b] { b.onDisable(); });
    }
}

void Engine::runPendingStarts() {
    // start() may create objects whose behaviours queue their own starts.
    while (!m_pendingStarts.empty()) {
        // Moved out first, since a start() that queues more would otherwise grow the vector being
        // walked. If A's start creates B and B's creates C, three batches run in this one call.
        std::vector<Ref<Behaviour>> batch = std::move(m_pendingStarts);
        m_pendingStarts.clear();
        for (Ref<Behaviour>& ref : batch) {
            Behaviour* b = ref.get();
            // An inactive or disabled behaviour loses its entry here; enterActive() queues it
            // again when it is next enabled.
            if (!b || b->m_started || !b->isActiveAndEnabled()) continue;
            b->m_started = true;
            guarded(*b, "start", [b] { b->start(); });
        }
    }
}

template <typename Callback>
void Engine::forEachLiveBehaviour(const std::vector<Behaviour*>& list, Callback&& callback) {
    // Behaviours woken during the pass wait for the next one.
    const std::size_t count = list.size();
    // Walked by index because a callback can create behaviours and make the vector reallocate.
    // With 5 entries at the outset, a sixth added during the pass is not called.
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        // Checked just before each call, as an earlier callback may have changed any of this. An
        // object created in update() is already listed for lateUpdate but not started, so it is
        // first called in the next frame.
        if (!b || !b->m_started || !b->m_enabled || b->m_destroyed || !b->gameObject().activeInHierarchy()) continue;
        callback(*b);
    }
}

// --- objects -------------------------------------------------------------

void Engine::activateTree(GameObject& root) {
    std::function<void(GameObject&)> clear = [&](GameObject& o) {
        o.m_building = false;
        for (const auto& c : o.children()) clear(*c);
    };
    // The whole subtree is unmarked before anything wakes, because an awake() can reach any object
    // of the tree.
    clear(root);
    if (root.activeInHierarchy()) root.propagateActivation(true);
}

GameObject& Engine::instantiate(const ObjectTemplate& objectTemplate, const Vec3& position, const Quat& rotation,
                                GameObject* parent) {
    // A template can reach itself through a field of one of its behaviours (a
    // car whose rim set or smoke is the car): every copy would wake and make
    // another, without end.
    const std::string& file = objectTemplate.file();
    if (std::find(m_instantiating.begin(), m_instantiating.end(), file) != m_instantiating.end()) {
        throw SceneFileError(file, "", "the template contains a copy of itself through a field");
    }
    m_instantiating.push_back(file);
    struct Finished {
        std::vector<std::string>& stack;
        // Pops on every way out, exceptions included; otherwise one failed build would leave the
        // template refused for good. Nested copies finish in reverse order, so the last entry is
        // this call's own.
        ~Finished() { stack.pop_back(); }
    } finished{m_instantiating};

    Scene& scene = parent ? parent->scene() : *m_activeScene;
    SceneBuilder builder(*this);
    GameObject& root = builder.buildTemplate(objectTemplate.description(), scene, parent, objectTemplate.file());
    root.name = objectTemplate.name() + "(Clone)";
    // Name and placement are set before activateTree(), so awake() already sees them.
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    activateTree(root);
    return root;
}

GameObject& Engine::instantiate(std::string_view templatePath, const Vec3& position, const Quat& rotation,
                                GameObject* parent) {
    return instantiate(*m_assets.loadTemplate(templatePath), position, rotation, parent);
}

void Engine::destroy(GameObject& object, float delaySeconds) {
    if (object.m_pendingDestroy) return;
    if (delaySeconds > 0.0f) {
        // The object is not marked yet, so several delays can run side by side and the earliest
        // wins. At game time 10 a delay of 2.5 falls due at 12.5; zero or negative delays go
        // straight to the queue below.
        m_delayedDestroys.push_back({Ref<GameObject>(&object), m_time.time + delaySeconds});
        return;
    }
    object.m_pendingDestroy = true;
    m_pendingDestroys.emplace_back(&object);
}

// Children go first, and onDisable() precedes onDestroy(). This ends lifetimes but frees no
// memory; destroyNow() or the release of the scene does that.
void Engine::teardown(GameObject& object) {
    for (const auto& child : object.children()) teardown(*child);
    for (const auto& component : object.components()) {
        auto* b = dynamic_cast<Behaviour*>(component.get());
        if (!b || b->m_destroyed) continue;
        m_routines.stopAllOf(*b);
        if (b->m_onEnableSent) {
            b->m_onEnableSent = false;
            guarded(*b, "onDisable", [b] { b->onDisable(); });
        }
        if (b->m_awoken) guarded(*b, "onDestroy", [b] { b->onDestroy(); });
        b->m_destroyed = true;
        forEachPhaseList(b->m_framePhases, [b](std::vector<Behaviour*>& list) {
            // Nulled rather than erased, so a pass that is walking the list by index keeps its
            // positions.
            std::replace(list.begin(), list.end(), b, static_cast<Behaviour*>(nullptr));
        });
    }
    // Lifetimes end after all callbacks of the object, so one behaviour's onDestroy() can still
    // use the components beside it.
    object.endLifetime();
    for (const auto& component : object.components()) component->endLifetime();
}

void Engine::destroyNow(GameObject& object) {
    teardown(object);
    if (GameObject* parent = object.parent()) {
        auto& siblings = parent->m_children;
        siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &object; }),
                       siblings.end());
    } else {
        // detach() hands back the owning pointer, and dropping it here frees the object; `object`
        // must not be used afterwards.
        object.scene().detach(object);
    }
}

void Engine::processDestroys() {
    for (auto it = m_delayedDestroys.begin(); it != m_delayedDestroys.end();) {
        if (!it->object) {
            it = m_delayedDestroys.erase(it);
        } else if (m_time.time + kStepTolerance >= it->at) {
            // Called without a delay, this only adds to m_pendingDestroys, so `it` stays valid and
            // the object goes in the loop below.
            destroy(*it->object);
            it = m_delayedDestroys.erase(it);
        } else {
            ++it;
        }
    }
    // onDestroy may destroy more objects.
    while (!m_pendingDestroys.empty()) {
        std::vector<Ref<GameObject>> batch = std::move(m_pendingDestroys);
        m_pendingDestroys.clear();
        for (Ref<GameObject>& ref : batch) {
            // If a parent and its child are both marked and the parent goes first, the child's
            // reference is null by the time its turn comes.
            if (GameObject* o = ref.get()) destroyNow(*o);
        }
    }
    dropDestroyedBehaviours();
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    if (object.parent()) {
        log::warning("only root objects can be kept across scene loads ({})", object.path());
        return;
    }
    if (&object.scene() == m_persistent.get()) return;
    std::unique_ptr<GameObject> owned = object.scene().detach(object);
    if (!owned) return;
    // The scene pointers must name the scene that holds the object: destroyNow() detaches a root
    // through them, and instantiate() places children by them.
    owned->setSceneRecursive(*m_persistent);
    m_persistent->adopt(std::move(owned));
}

// --- scenes --------------------------------------------------------------

int Engine::buildIndexOf(std::string_view sceneName) const {
    for (std::size_t i = 0; i < m_buildScenes.size(); ++i) {
        if (m_buildScenes[i] == sceneName) return static_cast<int>(i);
    }
    return -1;
}

// An unknown name throws at the caller, but the file is read only at the end of the frame, where a
// failure is logged. A later request replaces an earlier one.
void Engine::loadScene(std::string_view sceneName) {
    if (buildIndexOf(sceneName) < 0) throw SceneError(fmt::format("scene \"{}\" is not in the build's scene list", sceneName));
    m_pendingLoad = std::string(sceneName);
}

void Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildScenes.size())) {
        throw SceneError(fmt::format("there is no scene with build index {}", buildIndex));
    }
    m_pendingLoad = m_buildScenes[static_cast<std::size_t>(buildIndex)];
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(std::string_view sceneName) {
    if (buildIndexOf(sceneName) < 0) throw SceneError(fmt::format("scene \"{}\" is not in the build's scene list", sceneName));
    auto load = std::make_shared<SceneLoad>();
    load->m_sceneName = std::string(sceneName);
    const std::filesystem::path file = m_assets.contentDir() / "scenes" / (load->m_sceneName + ".json");
    load->m_file = file.string();
    // The path is captured by value, so the reading thread touches no engine state. An exception
    // from the read is kept in the future and rethrown by get().
    load->m_reading = std::async(std::launch::async, [file] { return readJsonFile(file); }).share();
    load->m_requestFrame = m_time.frameCount;
    m_asyncLoads.push_back(load);
    return load;
}

// The old scene is freed before this returns, so it must not be called from a behaviour of that
// scene; loadScene() is the way from there.
void Engine::loadSceneNow(std::string_view sceneName) {
    if (buildIndexOf(sceneName) < 0) throw SceneError(fmt::format("scene \"{}\" is not in the build's scene list", sceneName));
    const std::filesystem::path file = m_assets.contentDir() / "scenes" / (std::string(sceneName) + ".json");
    nlohmann::json description;
    try {
        description = readJsonFile(file);
    } catch (const AssetError& e) {
        throw SceneError(e.what());
    }
    replaceScene(sceneName, description, file.string());
}

void Engine::replaceScene(std::string_view sceneName, const nlohmann::json& description, const std::string& file) {
    // Build the new scene first: a broken file leaves the current one running.
    auto next = std::make_unique<Scene>(*this, std::string(sceneName), buildIndexOf(sceneName));
    std::vector<GameObject*> roots;
    try {
        roots = SceneBuilder(*this).buildScene(description, *next, file);
    } catch (const SceneFileError& e) {
        throw SceneError(e.what());
    }

    // Systems are told while the old objects are still whole, before any onDestroy().
    for (EngineSystem* system : m_systems) system->sceneUnloading(*this);
    for (const auto& root : m_activeScene->roots()) teardown(*root);
    // Pending work that belonged to the old scene goes with it.
    m_pendingDestroys.clear();
    dropDestroyedBehaviours();
    std::unique_ptr<Scene> old = std::exchange(m_activeScene, std::move(next));
    // The roster holds raw pointers, so they must leave while the old scene's components still
    // exist.
    m_roster.dropScene(*old);
    old.reset();
    // Drops requests made under the old scene, including from its onDestroy(). It comes before the
    // waking below, so a loadScene() from a new awake() survives.
    m_pendingLoad.clear();
    m_fixedAccumulator = 0.0;

    // The new scene is already the active one, so parentless copies made in awake() land in it.
    for (GameObject* root : roots) activateTree(*root);
    runFrameEndHooks();
}

void Engine::processPendingLoad() {
    for (auto it = m_asyncLoads.begin(); it != m_asyncLoads.end();) {
        SceneLoad& load = **it;
        // The file is read in the background while the current scene runs on;
        // the new scene takes over at the end of the frame after the request,
        // waiting for the read if it is slower, so that scripted runs see the
        // same frame count every time.
        if (load.m_requestFrame == m_time.frameCount) {
            load.m_progress = 0.9f;
            ++it;
            continue;
        }
        try {
            nlohmann::json description = load.m_reading.get();
            replaceScene(load.m_sceneName, description, load.m_file);
            load.m_progress = 1.0f;
        } catch (const std::exception& e) {
            load.m_error = e.what();
            log::error("loading scene \"{}\" failed: {}", load.m_sceneName, e.what());
        }
        // Set after a failure too, so whoever waits on isDone() gets on; progress() is 1 only when
        // the scene took over.
        load.m_done = true;
        it = m_asyncLoads.erase(it);
    }
    if (!m_pendingLoad.empty()) {
        const std::string name = std::exchange(m_pendingLoad, std::string());
        try {
            loadSceneNow(name);
        } catch (const std::exception& e) {
            log::error("loading scene \"{}\" failed: {}", name, e.what());
        }
    }
}

// A hook that throws does not hold back the rest. In a frame that loads a scene the hooks run in
// replaceScene() and again at the end of frame(), so they must bear repetition.
void Engine::runFrameEndHooks() {
    for (auto& hook : m_frameEndHooks) {
        try {
            hook();
        } catch (const std::exception& e) {
            log::error("end-of-frame work failed: {}", e.what());
        }
    }
}

// --- the frame loop --------------------------------------------------------

void Engine::frame(float realDt) {
    // Time stamps only while someone reads them.
    using Clock = std::chrono::steady_clock;
    Clock::time_point mark = m_timings ? Clock::now() : Clock::time_point();
    if (m_timings) *m_timings = FrameTimings{};
    // Charges the time since the last mark to one phase and moves the mark. It adds up, because
    // behaviours are charged after each physics step and again later in the frame.
    const auto charge = [this, &mark](double FrameTimings::*phase) {
        if (!m_timings) return;
        const Clock::time_point now = Clock::now();
        m_timings->*phase += std::chrono::duration<double, std::milli>(now - mark).count();
        mark = now;
    };

    // Counted at the start, so that work started between frames belongs to the frame before.
    ++m_time.frameCount;
    m_time.unscaledDeltaTime = realDt;
    m_time.unscaledTime += realDt;
    // Capped before scaling, which bounds the physics steps after a hitch: with a cap of 0.1 s and
    // a time scale of 0.5, a frame of 0.4 s counts as 0.05 s.
    const float scaled = std::min(realDt, m_time.maximumDeltaTime) * m_time.timeScale;
    m_input.beginFrame(realDt);
    for (EngineSystem* system : m_systems) system->frameBegin(*this);
    charge(&FrameTimings::otherMs);

    runPendingStarts();
    m_fixedAccumulator += scaled;
    // From an empty accumulator, 0.05 s gives two steps of 0.02 s and leaves 0.01 s for the next
    // frame.
    while (m_fixedAccumulator + kStepTolerance >= Time::kFixedDeltaTime) {
        m_fixedAccumulator -= Time::kFixedDeltaTime;
        m_time.deltaTime = Time::kFixedDeltaTime;
        forEachLiveBehaviour(m_fixedUpdaters, [this](Behaviour& b) { guarded(b, "fixedUpdate", [&b] { b.fixedUpdate(); }); });
        charge(&FrameTimings::behavioursMs);
        for (EngineSystem* system : m_systems) system->fixedStep(*this);
        charge(&FrameTimings::systemStepsMs);
        m_time.fixedTime += Time::kFixedDeltaTime;
        ++m_time.fixedStepCount;
        // Objects created during this step get their start() before the next step or update().
        runPendingStarts();
    }
    // The tolerance can grant a step up to 1e-7 s early, which leaves the remainder slightly
    // negative.
    if (m_fixedAccumulator < 0.0) m_fixedAccumulator = 0.0;

    m_time.deltaTime = scaled;
    // Advanced after the physics steps, so fixedUpdate() still sees the previous frame's time.
    m_time.time += scaled;
    forEachLiveBehaviour(m_updaters, [this, scaled](Behaviour& b) { guarded(b, "update", [&b, scaled] { b.update(scaled); }); });
    m_routines.resumeUpdates(m_time.time, m_time.frameCount);
    forEachLiveBehaviour(m_lateUpdaters,
                         [this, scaled](Behaviour& b) { guarded(b, "lateUpdate", [&b, scaled] { b.lateUpdate(scaled); }); });
    charge(&FrameTimings::behavioursMs);
    for (EngineSystem* system : m_systems) system->frame(*this);
    charge(&FrameTimings::systemFramesMs);
    m_routines.resumeEndOfFrame(m_time.time, m_time.frameCount);
    charge(&FrameTimings::behavioursMs);

    processDestroys();
    // Follows the destructions, so objects marked during the frame are gone before the scene
    // changes.
    processPendingLoad();
    runFrameEndHooks();
    m_input.endFrame();
    charge(&FrameTimings::otherMs);
}

// Only records the wish: the current frame runs to its end, and a later call replaces the exit
// code.
void Engine::quit(int exitCode) {
    m_quitRequested = true;
    m_exitCode = exitCode;
}

void Engine::openUrl(const std::string& address) {
    if (!m_urlOpener) {
        log::info("no browser in this run; would open {}", address);
        return;
    }
    m_urlOpener(address);
}

}  // namespace engine
