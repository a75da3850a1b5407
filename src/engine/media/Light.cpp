/*
 * Enabled lights add themselves to a shared LiveList and leave it when disabled; All() exposes it.
 */
#include "engine/media/Light.h"

#include "engine/core/LiveList.h"

namespace engine {

const std::vector<Light*>& Light::All() { return LiveList<Light>::All(); }
void Light::OnEnable() { LiveList<Light>::Of().Add(*this); }
void Light::OnDisable() { LiveList<Light>::Of().Remove(*this); }

} // namespace engine
