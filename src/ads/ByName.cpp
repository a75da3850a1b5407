/*
 * Finds a type and its operation in the global type registry and calls it on one active component;
 * operations that take arguments are refused, because Call is given none.
 */
#include "ads/ByName.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"

namespace ads {

bool CallOnFirstActive(const char* typeName, const char* operationName) {
    const engine::TypeInfoBase* type = engine::TypeRegistry::Global().Find(typeName);
    const engine::Operation* operation = type ? type->FindOperation(operationName) : nullptr;
    if (!operation || operation->arity() != 0) return false;
    engine::Component* target = engine::Engine::Current().FindObjectOfType(*type);
    if (!target) return false;
    operation->Call(*target, nullptr);
    return true;
}

} // namespace ads
