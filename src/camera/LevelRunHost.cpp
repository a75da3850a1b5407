#include "camera/LevelRunHost.h"

namespace camera {

LevelRunHost::~LevelRunHost() {
    if (current_ == this) current_ = nullptr;
}

} // namespace camera
