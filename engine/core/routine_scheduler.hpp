#pragma once
// Runs the timed sequences of every behaviour: resumes each when its wait
// ends, on the main thread, between the frame's updates and its late updates.

#include <cstdint>
#include <vector>

#include "engine/core/object_ref.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class Behaviour;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Runs `routine` up to its first wait now. Returns a handle (also when the
    /// routine already finished, in which case stopping it does nothing).
    RoutineHandle start(Behaviour& owner, Routine routine, const double& clock, uint64_t frame);
    /// Stops a routine; its remaining steps never run. Unknown or finished ids are ignored.
    void stop(RoutineHandle handle);
    void stopAllOf(const Behaviour& owner);
    bool running(RoutineHandle handle) const;

    /// Resumes routines whose time, condition or next frame has come.
    void resumeUpdates(const double& clock, uint64_t frame);
    /// Resumes routines waiting for the end of the frame.
    void resumeEndOfFrame(const double& clock, uint64_t frame);

    std::size_t count() const { return m_entries.size(); }

private:
    struct Entry {
        uint64_t id;
        Behaviour* owner;
        Ref<Behaviour> ownerRef;
        std::coroutine_handle<Routine::promise_type> root;
        uint64_t startedFrame;
        bool stopped = false;
    };
    enum class Phase { Update, EndOfFrame };

    /// Runs the entry's routine to its next wait; only while m_resumeDepth > 0.
    void resume(std::size_t index, const double& clock);
    void resumePhase(Phase phase, const double& clock, uint64_t frame);
    void sweep();

    std::vector<Entry> m_entries;
    uint64_t m_nextId = 1;
    int m_resumeDepth = 0;
};

}  // namespace engine
