#pragma once

#include "app/PlaySpec.h"

namespace app {

class Args;

// The level a request names with "type", "submode", "level" and optionally "vehicle", as `play`
// and `record` take it; throws RequestError for a number out of range or a level the game lacks.
PlaySpec ReadPlaySpec(const Args& args);

} // namespace app
