/*
 * Formats a time into a fixed, null-terminated array, so no string is allocated.
 */
#include "frontend/GiftCountdown.h"

#include <algorithm>
#include <cmath>

namespace frontend {

std::array<char, 8> GiftCountdown(float seconds) {
    // A negative time counts as zero.
    const float t = std::max(0.0f, seconds);
    int minutes = static_cast<int>(std::floor(t / 60.0f));
    int rest = static_cast<int>(std::nearbyint(std::fmod(t, 60.0f)));
    if (rest == 60) {
        rest = 0;
        ++minutes;
    }
    // The cap keeps the minutes to two digits: 6030 s shows 99:30.
    minutes = std::min(minutes, 99);
    const auto digit = [](int v) { return static_cast<char>('0' + v); };
    return {digit(minutes / 10), digit(minutes % 10), ':', digit(rest / 10), digit(rest % 10), '\0'};
}

} // namespace frontend
