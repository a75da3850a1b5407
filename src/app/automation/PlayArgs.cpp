/*
 * Turns the number arguments of a request into a PlaySpec: each is range-checked as it is read,
 * then the combination is validated as a whole.
 */
#include "app/automation/PlayArgs.h"

#include "app/automation/Args.h"
#include "app/automation/Ops.h"
#include "state/StoredKeys.h"

#include <stdexcept>

namespace app {

PlaySpec ReadPlaySpec(const Args& args) {
    PlaySpec spec;
    spec.type = static_cast<int>(args.Int("type", 0, 7));
    spec.submode = static_cast<int>(args.Int("submode", 0, 99));
    spec.level = static_cast<int>(args.Int("level", 0, 999));
    if (args.Has("vehicle"))
        spec.vehicle = static_cast<int>(args.Int("vehicle", 0, state::kOwnedVehicleCount - 1));
    try {
        ValidatePlaySpec(spec);
    } catch (const std::invalid_argument& e) {
        // Rethrown as the error type that refuses a request, keeping the validator's text.
        throw RequestError(e.what());
    }
    return spec;
}

} // namespace app
