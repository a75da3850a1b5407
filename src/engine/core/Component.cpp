/*
 * Passes a component's requests on to the running engine, which keeps the delayed calls and timed
 * sequences. Operation names given to Invoke and InvokeRepeating are first resolved through the
 * component's type. The enabled flag is stored here, and the engine hears of a change once the
 * object is in a scene. The forwarded calls need a current engine, since Engine::Current() throws
 * without one.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"

namespace engine {

Component::EnabledFlag& Component::EnabledFlag::operator=(bool value) {
    owner_.SetEnabled(value);
    return *this;
}

// Assigning the value it already has runs no hook. The new value is stored before the engine is
// told because OnEnabledChanged reads it back. On a detached object just the flag changes, and
// Activate looks at it later.
void Component::SetEnabled(bool value) {
    if (enabled.value_ == value) return;
    enabled.value_ = value;
    if (gameObject_ && gameObject_->inScene_) Engine::Current().OnEnabledChanged(*this);
}

Transform& Component::transform() const { return gameObject_->transform(); }
bool Component::CompareTag(const char* tag) const { return gameObject_->CompareTag(tag); }

// An unknown name throws BadValue at the call that schedules it, not when the delay has passed.
const Operation& Component::OperationFor(const char* name) const {
    if (const Operation* op = type_->FindOperation(name)) return *op;
    throw BadValue(std::string(type_->name) + " has no operation '" + name + "'");
}

void Component::Invoke(const char* operation, float seconds) {
    Engine::Current().Invoke(*this, OperationFor(operation), seconds);
}
void Component::InvokeRepeating(const char* operation, float seconds, float repeatRate) {
    Engine::Current().Invoke(*this, OperationFor(operation), seconds, repeatRate);
}
void Component::CancelInvoke() { Engine::Current().CancelInvoke(*this, nullptr); }
void Component::CancelInvoke(const char* operation) { Engine::Current().CancelInvoke(*this, operation); }
bool Component::IsInvoking() const { return Engine::Current().IsInvoking(*this, nullptr); }
bool Component::IsInvoking(const char* operation) const {
    return Engine::Current().IsInvoking(*this, operation);
}

std::uint64_t Component::StartCoroutine(Routine routine) {
    return Engine::Current().StartCoroutine(*this, std::move(routine));
}
void Component::StopCoroutine(std::uint64_t id) { Engine::Current().StopCoroutine(id); }
void Component::StopAllCoroutines() { Engine::Current().StopCoroutines(*this); }

} // namespace engine
