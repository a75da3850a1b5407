#pragma once

#include "engine/media/Camera.h"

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

// Cameras draw in depth order, each over the last. One whose viewport is the whole screen and
// that clears it to the sky or a colour hides every picture drawn before it, so the frame can
// start there: the index of the last such camera (0 when there is none).
inline std::size_t FirstVisibleCamera(const std::vector<engine::Camera*>& ordered) {
    using Clear = engine::Camera::ClearFlags;
    for (std::size_t i = ordered.size(); i-- > 1;) {
        const engine::Camera& c = *ordered[i];
        const bool opaqueClear = c.clearFlags == Clear::Skybox || c.clearFlags == Clear::SolidColor;
        const bool wholeScreen =
            c.rect.x <= 0 && c.rect.y <= 0 && c.rect.x + c.rect.z >= 1 && c.rect.y + c.rect.w >= 1;
        if (opaqueClear && wholeScreen) return i;
    }
    return 0;
}

} // namespace render
