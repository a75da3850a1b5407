#pragma once

namespace physics {

// Bullet allocates as pairs of objects meet (collision algorithms, contact arrays, solver pools)
// and frees when they part. Its allocations are served from free lists by size class, refilled by
// its frees, so once a level has run a while Bullet takes nothing new from the heap.
class BulletHeap {
public:
    // Points Bullet's allocator here; once per process, before the first world is made.
    static void Install();
    // Blocks taken from the heap so far (free lists that were empty, and blocks too large to keep).
    static long long freshBlocks();
};

} // namespace physics
