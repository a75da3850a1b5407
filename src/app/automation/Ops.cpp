/*
 * Keeps the one process-wide table of operations, which are added as OpSpecs and looked up by
 * name. Operations that are known but not registered stand in kPending, so that they can be
 * refused with the system they need.
 */
#include "app/automation/Ops.h"

#include <algorithm>
#include <utility>

namespace app {
namespace {

// Operations of the protocol whose systems register them when they exist.
struct Pending {
    const char* op;
    const char* system;
};
constexpr Pending kPending[] = {
    {"teleport", "the player's vehicle"},
    {"screenshot", "the renderer, built with STUNT_BUILD_RENDER=ON"},
};

} // namespace

OpTable& OpTable::Global() {
    static OpTable table;
    return table;
}

// A second spec with the same name replaces the first in place, so names stay unique.
void OpTable::Add(OpSpec spec) {
    for (auto& op : ops_)
        if (op.name == spec.name) {
            op = std::move(spec);
            return;
        }
    ops_.push_back(std::move(spec));
}

// The pointer leads into ops_, so a later Add may change what it points at.
const OpSpec* OpTable::Find(std::string_view name) const {
    for (const auto& op : ops_)
        if (op.name == name) return &op;
    return nullptr;
}

std::vector<std::string> OpTable::names() const {
    std::vector<std::string> out;
    for (const auto& op : ops_)
        out.push_back(op.name);
    std::sort(out.begin(), out.end());
    return out;
}

const char* OpTable::MissingSystem(std::string_view name) const {
    // A registered entry overrides kPending: only its own missing check counts, and having none
    // means available.
    if (const OpSpec* op = Find(name)) return op->missing ? op->missing() : nullptr;
    for (const auto& p : kPending)
        if (name == p.op) return p.system;
    return nullptr;
}

std::vector<std::string> OpTable::pendingNames() const {
    std::vector<std::string> out;
    // Registered names are left to the second loop, so none is listed twice.
    for (const auto& p : kPending)
        if (!Find(p.op)) out.emplace_back(p.op);
    for (const auto& op : ops_)
        if (op.missing && op.missing()) out.push_back(op.name);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace app
