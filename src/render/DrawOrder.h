#pragma once

#include <cstddef>
#include <vector>

namespace render {

// A stable insertion sort: the few cameras and canvases of a frame are ordered in place without
// the temporary buffer std::stable_sort would allocate every frame.
template <class T, class Less> void SortStable(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        T item = items[i];
        std::size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j)
            items[j] = items[j - 1];
        items[j] = item;
    }
}

} // namespace render
