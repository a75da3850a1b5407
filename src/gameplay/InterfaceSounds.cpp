/*
 * Unregisters a destroyed player, unless another has already taken its place.
 */
#include "gameplay/InterfaceSounds.h"

namespace gameplay {

InterfaceSounds::~InterfaceSounds() {
    if (current_ == this) current_ = nullptr;
}

} // namespace gameplay
