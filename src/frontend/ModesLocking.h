#pragma once

#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace engine::ui {
class Image;
}

namespace frontend {

// The environment panel's locks: each lock image covers one environment button (entry 0 the
// second environment, entry 1 the third, entry 2 and any further ones the fourth) until the
// stored progress of the game type opens it. Every opening starts from all locks shown.
class ModesLocking final : public engine::Behaviour {
public:
    std::vector<std::string> Locksprites; // the lock pictures, by how much progress each asks for
    std::vector<engine::Ref<engine::ui::Image>> Lockimage;
    engine::Ref<engine::GameObject> Loading; // overlay hidden once the locks are set

    void OnEnable() override;
    void OnDisable() override;

    static const engine::TypeInfo<ModesLocking> type;

private:
    void Picture(int lock, int sprite);
    void Open(int locks); // hides the first `locks` lock images (all for any larger number)
};

// The lock over one mode-panel button, opened for good once any career environment has five
// levels unlocked.
class ModesLocking1 final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Lockimage;

    void OnEnable() override;

    static const engine::TypeInfo<ModesLocking1> type;
};

} // namespace frontend
