/*
 * Replaces the program's global operator new and delete with versions built on malloc,
 * aligned_alloc and free that can count allocations. Each replaced new passes its size through
 * Note, which records it only between StartCounting and StopCounting. Blocks from Bullet's heap do
 * not come this way, so their number is the difference between two readings of its own counter.
 */
#include "CountingAllocator.h"

#include "physics/BulletHeap.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace frame_budget {
namespace {

std::atomic<bool> counting{false};
AllocationLog log;

void Note(std::size_t size) {
    if (!counting.load(std::memory_order_relaxed)) return;
    // Only the first eight sizes are kept, while the count goes on past them.
    if (log.count < 8) log.firstSizes[log.count] = size;
    ++log.count;
}

void* Allocate(std::size_t size) {
    Note(size);
    // malloc(0) may return null, which operator new would take for a failure.
    return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::size_t alignment) {
    Note(size);
    // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 become 32, and 0 bytes
    // become one full unit.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    return std::aligned_alloc(alignment, rounded ? rounded : alignment);
}

long long bulletBefore = 0;

} // namespace

void StartCounting() {
    log = {};
    bulletBefore = physics::BulletHeap::freshBlocks();
    counting = true;
}

AllocationLog StopCounting() {
    counting = false;
    // Bullet's blocks add to the count but leave no entry in firstSizes.
    log.count += physics::BulletHeap::freshBlocks() - bulletBefore;
    return log;
}

} // namespace frame_budget

void* operator new(std::size_t size) {
    if (void* p = frame_budget::Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return frame_budget::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return frame_budget::Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = frame_budget::AllocateAligned(size, static_cast<std::size_t>(alignment))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
