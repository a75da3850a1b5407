/*
 * Enabled shape renderers add themselves to a shared LiveList and leave it when disabled;
 * `visible` plays no part in this.
 */
#include "engine/media/ShapeRenderer.h"

#include "engine/core/LiveList.h"

namespace engine {

const std::vector<ShapeRenderer*>& ShapeRenderer::All() { return LiveList<ShapeRenderer>::All(); }
void ShapeRenderer::OnEnable() { LiveList<ShapeRenderer>::Of().Add(*this); }
void ShapeRenderer::OnDisable() { LiveList<ShapeRenderer>::Of().Remove(*this); }

} // namespace engine
