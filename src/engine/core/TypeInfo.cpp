/*
 * Links each component type's table to its base's and registers it by name as it is constructed.
 * Lookups climb from the derived table to the base, so a derived entry hides a base entry of the
 * same name. The registry stores only pointers, so a table has to outlive its use there.
 */
#include "engine/core/TypeInfo.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

[[noreturn]] void ThrowMissingReference(const char* owner, const char* field, const char* typeName,
                                        bool wasSet) {
    std::string where = owner && field ? std::string(owner) + "." + field : std::string("a reference");
    throw MissingReference(where + ": the " + typeName +
                           (wasSet ? " it refers to was destroyed" : " is not set"));
}

TypeInfoBase::TypeInfoBase(const char* typeName, Fields fieldList, Operations operationList,
                           const TypeInfoBase* baseType)
    : name(typeName), fields(std::move(fieldList)), operations(std::move(operationList)), base(baseType) {
    // Add reads only the name, which is already set; the derived object isn't constructed yet, so
    // Add must not call its virtual functions.
    TypeRegistry::Global().Add(*this);
}

const Field* TypeInfoBase::FindField(std::string_view fieldName) const {
    for (const TypeInfoBase* t = this; t; t = t->base)
        for (const Field& f : t->fields)
            if (fieldName == f.name) return &f;
    return nullptr;
}

const Operation* TypeInfoBase::FindOperation(std::string_view operationName) const {
    for (const TypeInfoBase* t = this; t; t = t->base)
        for (const Operation& op : t->operations)
            if (operationName == op.name) return &op;
    return nullptr;
}

bool TypeInfoBase::IsA(const TypeInfoBase& other) const {
    for (const TypeInfoBase* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// Inherited fields are labelled with this table's name too, not with that of the base which
// declares them.
void TypeInfoBase::LabelReferences(Component& component) const {
    for (const TypeInfoBase* t = this; t; t = t->base)
        for (const Field& f : t->fields)
            if (f.label) f.label(component, name);
}

TypeRegistry& TypeRegistry::Global() {
    // Built on first use, so tables constructed during static initialization can register in any
    // order.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(const TypeInfoBase& type) {
    // Checked before either container changes, so a refused type is absent from both.
    if (Find(type.name)) {
        log::Error("two component types are named ", type.name, "; the second is ignored");
        return;
    }
    types_.push_back(&type);
    byName_.emplace(type.name, &type); // the name is the type's own static text
}

const TypeInfoBase* TypeRegistry::Find(std::string_view typeName) const {
    const auto it = byName_.find(typeName);
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<const TypeInfoBase*> TypeRegistry::All() const { return types_; }

} // namespace engine
