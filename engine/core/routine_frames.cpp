#include "engine/core/routine_frames.hpp"

#include <array>
#include <new>

#include <sanitizer/asan_interface.h>

namespace engine::routine_frames {
namespace {

constexpr std::size_t kGranule = 64;        // bytes; frames are rounded up to this
constexpr std::size_t kSizeClasses = 32;    // kept sizes: up to 2 KiB
constexpr std::size_t kKeptPerClass = 1024;  // frames; beyond this a freed frame goes back to the heap

/// A kept frame holds the link to the next one of its class in its first bytes.
struct FreeFrame {
    FreeFrame* next;
};

struct Pool {
    std::array<FreeFrame*, kSizeClasses> kept{};
    std::array<std::size_t, kSizeClasses> keptCount{};
    std::size_t heapAllocations = 0;

    ~Pool() {
        for (std::size_t sizeClass = 0; sizeClass < kSizeClasses; ++sizeClass) {
            for (FreeFrame* frame = kept[sizeClass]; frame;) {
                ASAN_UNPOISON_MEMORY_REGION(frame, (sizeClass + 1) * kGranule);
                FreeFrame* next = frame->next;
                ::operator delete(frame);
                frame = next;
            }
        }
    }
};

thread_local Pool t_pool;

/// The class of a frame size, or kSizeClasses for frames too large to keep.
std::size_t classOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGranule; }

}  // namespace

void* allocate(std::size_t bytes) {
    const std::size_t sizeClass = classOf(bytes);
    if (sizeClass >= kSizeClasses) {
        ++t_pool.heapAllocations;
        return ::operator new(bytes);
    }
    if (FreeFrame* frame = t_pool.kept[sizeClass]) {
        ASAN_UNPOISON_MEMORY_REGION(frame, (sizeClass + 1) * kGranule);
        t_pool.kept[sizeClass] = frame->next;
        --t_pool.keptCount[sizeClass];
        return frame;
    }
    ++t_pool.heapAllocations;
    return ::operator new((sizeClass + 1) * kGranule);
}

void release(void* frame, std::size_t bytes) noexcept {
    const std::size_t sizeClass = classOf(bytes);
    if (sizeClass >= kSizeClasses || t_pool.keptCount[sizeClass] >= kKeptPerClass) {
        ::operator delete(frame);
        return;
    }
    auto* kept = static_cast<FreeFrame*>(frame);
    kept->next = t_pool.kept[sizeClass];
    t_pool.kept[sizeClass] = kept;
    ++t_pool.keptCount[sizeClass];
    // A kept frame is dead memory until it serves again: the address
    // sanitizer still reports a use of a finished sequence's frame.
    ASAN_POISON_MEMORY_REGION(kept, (sizeClass + 1) * kGranule);
}

std::size_t heapAllocations() { return t_pool.heapAllocations; }

}  // namespace engine::routine_frames
