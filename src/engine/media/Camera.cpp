/*
 * Keeps the enabled cameras in a shared LiveList, joined in OnEnable and left in OnDisable; lookup
 * by tag and draw order both start from it.
 */
#include "engine/media/Camera.h"

#include "engine/app/Screen.h"
#include "engine/core/LiveList.h"
#include "engine/core/SortInPlace.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return LiveList<Camera>::All(); }

void Camera::InDrawOrder(std::vector<Camera*>& out) {
    out.assign(allCameras().begin(), allCameras().end());
    // Sorts the caller's copy, so the shared list keeps its enabling order.
    InsertionSort(out, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

float Camera::aspect() const {
    const float w = static_cast<float>(Screen::width()) * rect.z;
    const float h = static_cast<float>(Screen::height()) * rect.w;
    // A zero height would divide by zero, so the ratio falls back to 1.
    return h > 0 ? w / h : 1.0f;
}

void Camera::OnEnable() { LiveList<Camera>::Of().Add(*this); }
void Camera::OnDisable() { LiveList<Camera>::Of().Remove(*this); }

} // namespace engine
