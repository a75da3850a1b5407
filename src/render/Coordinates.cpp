#include "render/Coordinates.h"

#include <glm/gtc/matrix_transform.hpp>

namespace render {

engine::Mat4 ViewMatrix(const engine::Vec3& position, const engine::Quat& rotation) {
    // Camera space of the engine (looking along +Z), then the mirror that turns +Z into GL's -Z.
    const engine::Mat4 cameraToWorld = glm::translate(engine::Mat4(1), position) * glm::mat4_cast(rotation);
    const engine::Mat4 mirrorZ = glm::scale(engine::Mat4(1), engine::Vec3(1, 1, -1));
    return mirrorZ * glm::inverse(cameraToWorld);
}

engine::Mat4 ProjectionMatrix(float verticalFovDegrees, float aspect, float nearClip, float farClip) {
    return glm::perspective(glm::radians(verticalFovDegrees), aspect, nearClip, farClip);
}

glm::mat3 NormalMatrix(const engine::Mat4& model) { return glm::transpose(glm::inverse(glm::mat3(model))); }

} // namespace render
