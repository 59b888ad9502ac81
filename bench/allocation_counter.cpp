/*
 * Replaces the global allocation operators so that each request passing through them raises one
 * shared counter, which benchmarks read before and after the stretch they measure. Memory comes
 * from malloc or aligned_alloc, and both kinds are released with free, which is why every delete
 * can be the same.
 */
#include "bench/allocation_counter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant initialisation sets this before any dynamic initialiser runs, so allocations made ahead
// of main are counted too.
std::atomic<long> g_allocations{0};

void* countedNew(std::size_t size) {
    bench::noteAllocation();
    // malloc(0) may return null, which would look like exhaustion here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* countedAlignedNew(std::size_t size, std::align_val_t align) {
    bench::noteAllocation();
    const std::size_t a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at alignment 64 become 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace bench {
long heapAllocations() { return g_allocations.load(std::memory_order_relaxed); }
// Relaxed order is enough because the counter guards no other data; increments from several
// threads are still not lost.
void noteAllocation() { g_allocations.fetch_add(1, std::memory_order_relaxed); }
}  // namespace bench

// Every form of operator new goes through the counter, the nothrow ones too
// (the standard library's temporary buffers use them), and every delete
// frees with the same allocator.
void* operator new(std::size_t size) { return countedNew(size); }
void* operator new[](std::size_t size) { return countedNew(size); }
void* operator new(std::size_t size, std::align_val_t align) { return countedAlignedNew(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return countedAlignedNew(size, align); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    bench::noteAllocation();
    return std::malloc(size == 0 ? 1 : size);
}
// Forwards to the scalar form, which does the counting, so an array request is counted once.
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
