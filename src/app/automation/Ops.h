#pragma once

#include "app/automation/Args.h"
#include "engine/core/Value.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class Automation;

// One automation operation: its name, the arguments it accepts besides "id" and "op", and the
// handler that answers it. A handler returns the fields of the answer (an object) and throws
// RequestError, engine::BadValue or any std::exception to refuse the request.
struct OpSpec {
    std::string name;
    std::vector<std::string> arguments;
    std::function<engine::Value(Automation&, const Args&)> handler;
    // For an operation built on a hook that a game system fills: the system it still waits for,
    // or nullptr once it is there. Unset: always available.
    std::function<const char*()> missing = {};
};

// Every operation the driver knows. Each group of operations registers itself from its own file
// with a static OpRegistration, so a system that lands adds its file and the driver stays as it is.
class OpTable {
public:
    static OpTable& Global();
    // Replaces an operation of the same name.
    void Add(OpSpec spec);
    const OpSpec* Find(std::string_view name) const;
    std::vector<std::string> names() const; // sorted

    // The system an operation waits for: its own `missing` answer, or for a protocol operation
    // no handler is registered for yet, the system that will bring it. nullptr when it is
    // available, or when the name is no operation at all (Find tells those apart).
    const char* MissingSystem(std::string_view name) const;
    std::vector<std::string> pendingNames() const;

private:
    std::vector<OpSpec> ops_;
};

struct OpRegistration {
    explicit OpRegistration(OpSpec spec) { OpTable::Global().Add(std::move(spec)); }
};

} // namespace app
