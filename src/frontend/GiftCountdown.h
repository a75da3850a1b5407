#pragma once

#include <array>

namespace frontend {

// The gift's time left as "MM:SS": whole minutes, then the seconds left over rounded to the nearest
// whole second (halves to the even one), where a rounded 60 becomes 00 of the next minute.
// 65.6 s shows "01:06", 59.6 s "01:00" and 0.4 s "00:00".
std::array<char, 8> GiftCountdown(float seconds);

} // namespace frontend
