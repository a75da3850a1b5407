#pragma once

#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace track {

// One race level's computer cars: a path per car and the spawn pose of the car with the same
// index. A plain record in MP_Manager's per-level list; content gives it as
//   {"name": "Race03", "path": ["Paths/0", "Paths/1"], "genPoints": ["Grid/0", "Grid/1"]}
struct GenManager {
    std::string name;
    std::vector<engine::Ref<engine::GameObject>> path;
    std::vector<engine::Ref<engine::Transform>> genPoints;
};

void ReadContentField(std::vector<GenManager>& list, const engine::Value& v, engine::LoadContext& ctx);
engine::Value WriteContentField(const std::vector<GenManager>& list);

} // namespace track
