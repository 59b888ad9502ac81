#pragma once
// Counts the process's heap allocations, for benchmarks whose goal is to
// allocate nothing per frame. Linking allocation_counter.cpp replaces the
// global operator new; it is kept in its own file so that the compiler does
// not inline the replacement into the code it measures.

namespace bench {

/// Allocations through operator new since the start of the process.
long heapAllocations();

}  // namespace bench
