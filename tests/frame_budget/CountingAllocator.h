#pragma once

#include <cstddef>

// Counts the heap allocations of the whole program while counting is on: every form of operator
// new, and the blocks Bullet's allocator takes from the heap (it goes to malloc on its own).
namespace frame_budget {

struct AllocationLog {
    long long count = 0;
    std::size_t firstSizes[8] = {}; // the sizes of the first allocations counted, to tell them apart
};

void StartCounting();
AllocationLog StopCounting();

} // namespace frame_budget
