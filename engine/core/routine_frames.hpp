#pragma once
// Where the coroutine frames of timed sequences live. A frame freed by a
// finished sequence is kept for the next one of its size class, so that a
// sequence started every few steps (a gear change) allocates nothing once
// the game runs. Frames are kept per thread; sequences run on the main one.

#include <cstddef>

namespace engine::routine_frames {

/// A frame of at least `bytes`: a kept one when there is one, else from the heap.
void* allocate(std::size_t bytes);
/// Keeps the frame for reuse (or frees it when too many of its size wait).
void release(void* frame, std::size_t bytes) noexcept;
/// Frames this thread has taken from the heap so far.
std::size_t heapAllocations();

}  // namespace engine::routine_frames
