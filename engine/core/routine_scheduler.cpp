#include "engine/core/routine_scheduler.hpp"

#include <algorithm>
#include <utility>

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
    // The entry may move while the routine runs (it can start others), so
    // resume through its id.
    ++m_resumeDepth;
    const std::size_t index = m_entries.size() - 1;
    resume(m_entries[index], clock);
    --m_resumeDepth;
    sweep();
    return handle;
}

void RoutineScheduler::resume(Entry& entryRef, const double& clock) {
    const uint64_t id = entryRef.id;
    Handle root = entryRef.root;
    setClock(root, clock);
    Routine::promise_type& leaf = leafOf(root);
    leaf.wait = Routine::WaitKind::None;
    leaf.condition = nullptr;
    Handle::from_promise(leaf).resume();

    // Find the entry again: the routine may have started others.
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it == m_entries.end()) return;
    Entry& entry = *it;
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
    // Routines started during this pass wait for the next one. The list's
    // room is kept from pass to pass.
    std::vector<uint64_t> ids = std::exchange(m_passIds, {});
    ids.clear();
    for (const Entry& e : m_entries) ids.push_back(e.id);
    for (uint64_t id : ids) {
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == m_entries.end() || it->stopped) continue;
        if (!it->ownerRef) {
            it->stopped = true;
            continue;
        }
        Routine::promise_type& leaf = leafOf(it->root);
        // A routine resumed (or started) during this frame waits at least until the next one,
        // except for the end-of-frame wait.
        const bool freshThisFrame = it->startedFrame == frame;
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
                    it->stopped = true;
                }
                break;
            }
            case Routine::WaitKind::NextFrame: due = phase == Phase::Update && !freshThisFrame; break;
            case Routine::WaitKind::EndOfFrame: due = phase == Phase::EndOfFrame; break;
            case Routine::WaitKind::None:
            case Routine::WaitKind::Child: break;
        }
        if (!due) continue;
        it->startedFrame = frame;
        resume(*it, clock);
    }
    --m_resumeDepth;
    m_passIds = std::move(ids);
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
