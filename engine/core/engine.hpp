#pragma once
// The engine: owns the scenes, time, input, the random generator, timed
// sequences and the systems, and runs the frame loop:
//
//   frame(realDt):
//     input.beginFrame, each system's frameBegin
//     start() for behaviours that have not started
//     while a physics step of 0.02 s of game time is due:
//         fixedUpdate() of every behaviour, then each system's fixedStep
//         (wheels, world step, contact reports)
//     update(dt) of every behaviour
//     timed sequences whose wait has ended
//     lateUpdate(dt) of every behaviour
//     each system's frame (audio, rendering)
//     timed sequences waiting for the end of the frame
//     destruction of objects marked for it, a pending scene load,
//     frame-end hooks (the saved state's commit), input.endFrame

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/component_roster.hpp"
#include "engine/core/frame_timings.hpp"
#include "engine/core/input.hpp"
#include "engine/core/network_service.hpp"
#include "engine/core/object_index.hpp"
#include "engine/core/platform_services.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine_scheduler.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

class Behaviour;
class EngineSystem;
class PrefsStore;
class SceneLoad;

struct EngineOptions {
    std::filesystem::path contentDir;
    uint64_t seed = 1;
};

class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    TypeRegistry& types() { return m_types; }
    AssetLibrary& assets() { return m_assets; }
    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    Random& random() { return m_random; }
    Input& input() { return m_input; }
    RoutineScheduler& routines() { return m_routines; }
    /// Where the game may write files a player keeps (recorded drives); empty: nowhere.
    const std::filesystem::path& dataDir() const { return m_dataDir; }
    void setDataDir(std::filesystem::path dir) { m_dataDir = std::move(dir); }

    // --- services, set by the application ---
    /// The saved player state. Throws when the application has not set one.
    PrefsStore& prefs() const;
    void setPrefs(PrefsStore* prefs) { m_prefs = prefs; }
    NetworkService& network() { return *m_network; }
    /// Replaces the offline network (the online module does this).
    void setNetwork(std::unique_ptr<NetworkService> network) { m_network = std::move(network); }
    /// Adverts, sharing, screen capture and the data folder (platform_services.hpp).
    PlatformServices& platform() { return m_platform; }
    void addSystem(EngineSystem& system) { m_systems.push_back(&system); }
    void removeSystem(EngineSystem& system);
    /// Runs at the end of every frame, after a scene load and at shutdown.
    void addFrameEndHook(std::function<void()> hook) { m_frameEndHooks.push_back(std::move(hook)); }
    /// Each frame from now on writes its per-phase CPU times here; null stops it.
    void setFrameTimings(FrameTimings* timings) { m_timings = timings; }

    /// The audio listener's global volume (the master volume), 0..1; the audio system applies it.
    float listenerVolume() const { return m_listenerVolume; }
    void setListenerVolume(float volume) { m_listenerVolume = volume; }

    /// The local date the game sees: today's, unless a script has set one.
    std::chrono::year_month_day today() const;
    void setToday(std::chrono::year_month_day date) { m_dateOverride = date; }

    // --- scenes ---
    /// The build's scene list, read from scenes/build.json in the content folder.
    const std::vector<std::string>& buildScenes() const { return m_buildScenes; }
    int buildIndexOf(std::string_view sceneName) const;
    Scene& activeScene() { return *m_activeScene; }
    /// The objects kept across scene loads.
    Scene& persistentScene() { return *m_persistent; }
    /// Replaces the current scene at the end of this frame. Throws SceneError
    /// for a name or index that is not in the build.
    void loadScene(std::string_view sceneName);
    void loadScene(int buildIndex);
    /// Reads the scene in the background; it replaces the current one at the
    /// end of the next frame.
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view sceneName);
    /// Replaces the current scene now (boot and the scenario runner), with
    /// its objects awake; their start() runs before the next update.
    void loadSceneNow(std::string_view sceneName);
    /// Keeps a root object (and its subtree) alive across scene loads.
    void dontDestroyOnLoad(GameObject& object);

    // --- objects ---
    /// A copy of `objectTemplate` named "<template name>(Clone)", awake.
    GameObject& instantiate(const ObjectTemplate& objectTemplate, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    GameObject& instantiate(std::string_view templatePath, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    /// Marks the object for destruction at the end of the frame, or after
    /// `delaySeconds` of game time.
    void destroy(GameObject& object, float delaySeconds = 0.0f);
    /// The first active object with this tag, in the active scene then in the kept objects.
    GameObject* findWithTag(std::string_view tag);
    std::vector<GameObject*> findAllWithTag(std::string_view tag);
    /// The first active object with this name anywhere, or at this path ("A/B").
    GameObject* find(std::string_view nameOrPath);
    /// The live components of `type` and its subtypes, in the order they
    /// were added: the lists the systems serve each frame instead of walking
    /// the scenes (component_roster.hpp). The list stays valid, and up to
    /// date, as long as the engine.
    const std::vector<Component*>& componentsOfType(const TypeInfo& type) { return m_roster.of(type, *this); }
    /// The first active behaviour of this type.
    Component* findObjectOfType(const TypeInfo& type);
    template <typename T>
    T* findObjectOfType() {
        return static_cast<T*>(findObjectOfType(T::staticType()));
    }

    // --- the frame loop ---
    void frame(float realDt);
    /// start() for every awake behaviour that has not started yet.
    void runPendingStarts();

    void quit(int exitCode = 0);
    bool quitRequested() const { return m_quitRequested; }

    /// Opens an address in the system's browser (a store page). The
    /// application sets how; without an opener (headless runs, tests) the
    /// address is only logged.
    void openUrl(const std::string& address);
    void setUrlOpener(std::function<void(const std::string& address)> opener) { m_urlOpener = std::move(opener); }
    int exitCode() const { return m_exitCode; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class SceneBuilder;

    void enterActive(Behaviour& behaviour);
    void leaveActive(Behaviour& behaviour);
    void activateTree(GameObject& root);
    void teardown(GameObject& object);
    void destroyNow(GameObject& object);
    void processDestroys();
    void replaceScene(std::string_view sceneName, const nlohmann::json& description, const std::string& file);
    void processPendingLoad();
    void runFrameEndHooks();
    /// Calls `callback` for each started, enabled and active behaviour of
    /// `list` (one phase's callers), in wake order.
    template <typename Callback>
    void forEachLiveBehaviour(const std::vector<Behaviour*>& list, Callback&& callback);
    /// Runs one callback of a behaviour; an exception is logged with the object's path.
    template <typename Call>
    void guarded(Behaviour& behaviour, const char* what, Call&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            logFailure(behaviour, what, e);
        }
    }
    void logFailure(Behaviour& behaviour, const char* what, const std::exception& failure);
    /// The lists of the phases a behaviour is called in.
    template <typename Visit>
    void forEachPhaseList(unsigned phases, Visit&& visit);
    void dropDestroyedBehaviours();

    TypeRegistry m_types;
    AssetLibrary m_assets;
    std::filesystem::path m_dataDir;
    Time m_time;
    Random m_random;
    Input m_input;
    RoutineScheduler m_routines;
    ComponentRoster m_roster;
    ObjectIndex m_index;
    /// The next GameObject::m_siblingOrdinal.
    uint64_t m_siblingOrdinals = 0;
    PrefsStore* m_prefs = nullptr;
    FrameTimings* m_timings = nullptr;
    std::unique_ptr<NetworkService> m_network;
    PlatformServices m_platform;
    std::vector<EngineSystem*> m_systems;
    std::vector<std::function<void()>> m_frameEndHooks;
    std::optional<std::chrono::year_month_day> m_dateOverride;
    float m_listenerVolume = 1.0f;

    std::vector<std::string> m_buildScenes;
    std::unique_ptr<Scene> m_activeScene;
    /// Files of the templates whose copies are being built or woken, outermost first.
    std::vector<std::string> m_instantiating;
    std::unique_ptr<Scene> m_persistent;
    std::string m_pendingLoad;
    std::vector<std::shared_ptr<SceneLoad>> m_asyncLoads;

    /// The awake behaviours that override fixedUpdate, update and lateUpdate,
    /// each in wake order; destroyed ones leave a null until the frame ends.
    std::vector<Behaviour*> m_fixedUpdaters;
    std::vector<Behaviour*> m_updaters;
    std::vector<Behaviour*> m_lateUpdaters;
    std::vector<Ref<Behaviour>> m_pendingStarts;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> m_delayedDestroys;
    std::vector<Ref<GameObject>> m_pendingDestroys;
    double m_fixedAccumulator = 0.0;
    bool m_quitRequested = false;
    int m_exitCode = 0;
    std::function<void(const std::string&)> m_urlOpener;
};

/// An asynchronous scene load in progress.
class SceneLoad {
public:
    /// 0.9 while the scene is read, 1 once it is active.
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    const std::string& sceneName() const { return m_sceneName; }

private:
    friend class Engine;
    std::string m_sceneName;
    std::string m_file;
    float m_progress = 0.0f;
    bool m_done = false;
    std::shared_future<nlohmann::json> m_reading;
    uint64_t m_requestFrame = 0;
    std::string m_error;
};

}  // namespace engine
