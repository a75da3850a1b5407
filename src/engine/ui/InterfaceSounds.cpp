/*
 * Unregisters a sound player on destruction, unless another has replaced it.
 */
#include "engine/ui/InterfaceSounds.h"

namespace engine::ui {

engine::ui::InterfaceSounds::~InterfaceSounds() {
    if (current_ == this) current_ = nullptr;
}

} // namespace engine::ui
