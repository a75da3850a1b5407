#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Input.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Per-engine storage behind Input; clears the one-frame flags at the end of every frame.
class InputState final : public Service, public System {
public:
    explicit InputState(Engine& engine);
    static InputState& Get() { return Engine::Current().GetService<InputState>(); }

    void EndOfFrame() override;

    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    static constexpr std::size_t kMouseButtons = 3;
    static constexpr std::size_t kMaxTouches = 10;
    enum Flag : std::uint8_t { kHeld = 1, kDown = 2, kUp = 4 };

    struct Axis {
        std::string name;
        float value = 0;
        bool perFrame = false; // a movement: back to 0 at the end of each frame
    };
    struct TouchSlot {
        Touch touch;
        bool endPending = false; // ended before any frame saw it begin
    };

    std::array<std::uint8_t, kKeys> keys{};
    std::array<std::uint8_t, kMouseButtons> mouse{};
    Vec2 mousePosition{0, 0};
    std::vector<Axis> axes;
    std::array<TouchSlot, kMaxTouches> touches{};
    std::size_t touchCount = 0;

    Axis* FindAxis(std::string_view name);
};

} // namespace engine
