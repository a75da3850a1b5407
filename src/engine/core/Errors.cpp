/*
 * Throws IndexOutOfRange with a message such as "lives: index 5 is outside the list of 3".
 */
#include "engine/core/Errors.h"

namespace engine {

void ThrowIndexOutOfRange(const char* what, long long index, std::size_t size) {
    throw IndexOutOfRange(std::string(what) + ": index " + std::to_string(index) +
                          " is outside the list of " + std::to_string(size));
}

} // namespace engine
