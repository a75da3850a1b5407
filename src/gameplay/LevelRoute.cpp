#include "gameplay/LevelRoute.h"

namespace gameplay {

// Binds each route list to the name content data uses for it; the names must stay as they are for
// existing data to load.
const engine::TypeInfo<LevelRoute> LevelRoute::type{
    "LevelRoute", engine::Fields{{"points", &LevelRoute::points},
                                 {"speeds", &LevelRoute::speeds},
                                 {"gates", &LevelRoute::gates},
                                 {"widths", &LevelRoute::widths},
                                 {"estimatedSeconds", &LevelRoute::estimatedSeconds}}};

} // namespace gameplay
