#pragma once

#include "engine/core/TypeInfo.h"

#include <memory>
#include <string>

namespace engine {
struct AsyncOperation;
namespace ui {
class Image;
}
} // namespace engine

namespace gameplay {

// The loading panel's scene loader: loads a screen by name in the background and fills the
// panel's progress bar while it loads. The panel is shown by whoever asks for the load; the load
// itself ends the panel with the rest of the scene.
class SceneLoader final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> progressBar; // optional: a filled image

    // Throws std::invalid_argument naming the scene when no scene of that name is registered.
    void LoadScene(const std::string& name);
    bool loading() const { return static_cast<bool>(load_); }

    void Update() override;

    static const engine::TypeInfo<SceneLoader> type;

private:
    std::shared_ptr<engine::AsyncOperation> load_;
};

} // namespace gameplay
