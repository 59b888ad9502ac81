#pragma once
// Counts the process's heap allocations, for benchmarks whose goal is to
// allocate nothing per frame or step. Linking allocation_counter.cpp replaces
// every form of the global operator new; it is kept in its own file so that
// the compiler does not inline the replacement into the code it measures.

namespace bench {

/// Allocations through operator new (and noteAllocation) since the start of
/// the process; measure a stretch as the difference of two readings.
long heapAllocations();

/// Counts an allocation made outside operator new (a library's own
/// allocator hook, such as Bullet's).
void noteAllocation();

}  // namespace bench
