#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A stable sort that needs no memory of its own, for the short lists (cameras, canvases) that are
// ordered every frame: std::stable_sort takes a buffer from the heap each time.
template <class T, class Less> void InsertionSort(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i)
        for (std::size_t j = i; j > 0 && less(items[j], items[j - 1]); --j)
            std::swap(items[j], items[j - 1]);
}

} // namespace engine
