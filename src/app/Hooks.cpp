#include "app/Hooks.h"

namespace app {

GameHooks& Hooks() {
    static GameHooks hooks;
    return hooks;
}

} // namespace app
