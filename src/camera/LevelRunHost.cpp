/*
 * Withdraws a host on destruction, unless another was published since.
 */
#include "camera/LevelRunHost.h"

namespace camera {

LevelRunHost::~LevelRunHost() {
    if (current_ == this) Publish(nullptr);
}

} // namespace camera
