#include "engine/core/routine_scheduler.hpp"

#include <algorithm>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

using Handle = std::coroutine_handle<Routine::promise_type>;

constexpr double kClockTolerance = 1e-6;  // seconds

Routine::promise_type& leafOf(Handle root) {
    Routine::promise_type* p = &root.promise();
    while (p->wait == Routine::WaitKind::Child && p->child) p = &p->child.promise();
    return *p;
}

// The clock is handed down the whole chain before a resume, because each of these frames may
// compute a resumeAt from it. A child that ends lets its parent continue within the same resume,
// so setting it on the leaf alone would not be enough.
void setClock(Handle root, const double& clock) {
    for (Routine::promise_type* p = &root.promise(); p; p = p->child ? &p->child.promise() : nullptr) {
        p->clock = &clock;
        if (p->wait != Routine::WaitKind::Child) break;
    }
}

void destroyChain(Handle root) {
    // Children are owned by the awaiting frame's temporaries only while
    // suspended in AwaitChild; destroy innermost first (chains are a few deep).
    while (true) {
        Handle parent;
        Handle leaf = root;
        while (leaf.promise().wait == Routine::WaitKind::Child && leaf.promise().child) {
            parent = leaf;
            leaf = leaf.promise().child;
        }
        leaf.destroy();
        if (!parent) return;
        parent.promise().child = nullptr;
    }
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : m_entries) {
        if (e.root) destroyChain(e.root);
    }
}

RoutineHandle RoutineScheduler::start(Behaviour& owner, Routine routine, const double& clock, uint64_t frame) {
    Handle root = routine.release();
    RoutineHandle handle{m_nextId++};
    if (!root) return handle;
    root.promise().clock = &clock;
    m_entries.push_back(Entry{handle.id, &owner, Ref<Behaviour>(&owner), root, frame});
    ++m_resumeDepth;
    resume(m_entries.size() - 1, clock);
    --m_resumeDepth;
    sweep();
    return handle;
}

void RoutineScheduler::resume(std::size_t index, const double& clock) {
    Handle root = m_entries[index].root;
    setClock(root, clock);
    Routine::promise_type& leaf = leafOf(root);
    leaf.wait = Routine::WaitKind::None;
    leaf.condition = nullptr;
    Handle::from_promise(leaf).resume();

    // Looked up again: routines it started may have moved the list (entries
    // are only appended while one runs, so the index still holds).
    Entry& entry = m_entries[index];
    if (entry.stopped) return;
    if (root.promise().error) {
        try {
            std::rethrow_exception(root.promise().error);
        } catch (const std::exception& e) {
            const Behaviour* owner = entry.ownerRef.get();
            log::error("timed sequence on {} ended by an error: {}",
                       owner ? owner->gameObject().path() : std::string("a destroyed object"), e.what());
        } catch (...) {
            log::error("timed sequence ended by an unknown error");
        }
        entry.stopped = true;
        return;
    }
    if (root.done()) entry.stopped = true;
}

// Called from inside a running routine, this marks the entry and leaves the destruction to the
// outermost sweep. The id 0 of a default handle matches nothing, as ids start at 1.
void RoutineScheduler::stop(RoutineHandle handle) {
    for (Entry& e : m_entries) {
        if (e.id == handle.id) e.stopped = true;
    }
    sweep();
}

void RoutineScheduler::stopAllOf(const Behaviour& owner) {
    for (Entry& e : m_entries) {
        if (e.owner == &owner) e.stopped = true;
    }
    sweep();
}

bool RoutineScheduler::running(RoutineHandle handle) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

void RoutineScheduler::resumeUpdates(const double& clock, uint64_t frame) { resumePhase(Phase::Update, clock, frame); }

void RoutineScheduler::resumeEndOfFrame(const double& clock, uint64_t frame) {
    resumePhase(Phase::EndOfFrame, clock, frame);
}

void RoutineScheduler::resumePhase(Phase phase, const double& clock, uint64_t frame) {
    ++m_resumeDepth;
    // By index: while routines run, entries are only appended (the sweep
    // waits), and those started during this pass wait for the next one.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_entries[i].stopped) continue;
        if (!m_entries[i].ownerRef) {
            m_entries[i].stopped = true;
            continue;
        }
        Routine::promise_type& leaf = leafOf(m_entries[i].root);
        // A routine resumed (or started) during this frame waits at least until the next one,
        // except for the end-of-frame wait.
        const bool freshThisFrame = m_entries[i].startedFrame == frame;
        bool due = false;
        switch (leaf.wait) {
            case Routine::WaitKind::Seconds:
                // Sums of float frame times fall a hair short of round figures.
                due = phase == Phase::Update && !freshThisFrame && clock + kClockTolerance >= leaf.resumeAt;
                break;
            case Routine::WaitKind::Until: {
                if (phase != Phase::Update || freshThisFrame) break;
                try {
                    due = leaf.condition && leaf.condition();
                } catch (const std::exception& e) {
                    log::error("condition of a timed sequence failed: {}", e.what());
                    m_entries[i].stopped = true;
                }
                break;
            }
            case Routine::WaitKind::NextFrame: due = phase == Phase::Update && !freshThisFrame; break;
            case Routine::WaitKind::EndOfFrame: due = phase == Phase::EndOfFrame; break;
            case Routine::WaitKind::None:
            case Routine::WaitKind::Child: break;
        }
        // The condition may have stopped it (or started others).
        if (!due || m_entries[i].stopped) continue;
        m_entries[i].startedFrame = frame;
        resume(i, clock);
    }
    --m_resumeDepth;
    sweep();
}

void RoutineScheduler::sweep() {
    // Never destroy a coroutine frame while one of ours is executing.
    if (m_resumeDepth > 0) return;
    // In place, keeping the order: a stable partition would take a buffer from the heap.
    for (Entry& e : m_entries) {
        if (e.stopped) destroyChain(e.root);
    }
    std::erase_if(m_entries, [](const Entry& e) { return e.stopped; });
}

}  // namespace engine
