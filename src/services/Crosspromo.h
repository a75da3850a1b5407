#pragma once

#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace services {

// A cross-promotion tile. When it becomes active with a network reachable it shows one of its seven
// pictures at random; offline it hides itself when `active` is set. Its button opens the store link
// of the entry shown (https: and market: links only) and sends that entry's event key followed by the
// entry number. The pictures, keys and links are settings of the scene content.
class CrosspromoTile : public engine::Behaviour {
public:
    std::vector<std::string> crossimage;
    bool active = false;
    int i = 0;
    std::vector<std::string> eventKeys;
    std::vector<std::string> storeLinks;

    void Awake() override;
    void OnEnable() override;
    void GoStore();
};

engine::Fields CrosspromoFields();
engine::Operations CrosspromoOperations();

// Three tiles of the menu and gameplay screens, each with its own table of entries.
class Crosspromo final : public CrosspromoTile {
public:
    static inline const engine::TypeInfo<Crosspromo> type{"Crosspromo", CrosspromoFields(),
                                                          CrosspromoOperations()};
};
class Crosspromo1 final : public CrosspromoTile {
public:
    static inline const engine::TypeInfo<Crosspromo1> type{"Crosspromo1", CrosspromoFields(),
                                                           CrosspromoOperations()};
};
class Crosspromo2 final : public CrosspromoTile {
public:
    static inline const engine::TypeInfo<Crosspromo2> type{"Crosspromo2", CrosspromoFields(),
                                                           CrosspromoOperations()};
};

} // namespace services
