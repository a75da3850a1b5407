/*
 * Keeps an animator's named parameters and makes timed calls as its state clock advances. Setters
 * go through Get, which creates a missing parameter, while getters only look and fall back to
 * false or 0. Event times and calls are two lists matched by index and read from content in time
 * order, so Update needs just nextEvent_ to know what is still to run. Play resets that index
 * along with the clock, as does OnEnable unless keepStateOnDisable is set.
 */
#include "engine/media/Animator.h"

#include "engine/core/Time.h"

namespace engine {

// The pointer leads into list_, so adding a parameter through Get may invalidate it.
AnimatorParameters::Parameter* AnimatorParameters::Find(std::string_view name) {
    for (Parameter& p : list_)
        if (p.name == name) return &p;
    return nullptr;
}

const AnimatorParameters::Parameter* AnimatorParameters::Find(std::string_view name) const {
    for (const Parameter& p : list_)
        if (p.name == name) return &p;
    return nullptr;
}

// Looks before adding, so a name occurs once in the list. Changing the kind leaves number and flag
// alone: after SetFloat 0.5 and then SetBool true, GetFloat still returns 0.5.
AnimatorParameters::Parameter& AnimatorParameters::Get(std::string_view name, Kind kind) {
    Parameter* p = Find(name);
    if (!p) {
        list_.push_back({std::string(name), kind});
        p = &list_.back();
    }
    p->kind = kind;
    return *p;
}

AnimatorParameters Codec<AnimatorParameters>::Decode(const Value& v) {
    if (!v.is_object()) throw BadValue("expected an object of parameters by name");
    AnimatorParameters out;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const Value& x = it.value();
        // The integer test stands before the general number test, which accepts integers too: 2
        // becomes an Int and 2.0 a Float. A trigger starts unset.
        if (x.is_boolean())
            out.Get(it.key(), AnimatorParameters::Kind::Bool).flag = x.get<bool>();
        else if (x.is_number_integer())
            out.Get(it.key(), AnimatorParameters::Kind::Int).number = x.get<float>();
        else if (x.is_number())
            out.Get(it.key(), AnimatorParameters::Kind::Float).number = x.get<float>();
        else if (x == "trigger")
            out.Get(it.key(), AnimatorParameters::Kind::Trigger);
        else
            throw BadValue("parameter '" + it.key() + "': expected true/false, a number or \"trigger\"");
    }
    return out;
}

Value Codec<AnimatorParameters>::Encode(const AnimatorParameters& p) {
    Value out = Value::object();
    for (const auto& x : p.all()) {
        switch (x.kind) {
        case AnimatorParameters::Kind::Bool:
            out[x.name] = x.flag;
            break;
        case AnimatorParameters::Kind::Float:
            out[x.name] = x.number;
            break;
        case AnimatorParameters::Kind::Int:
            out[x.name] = static_cast<int>(x.number);
            break;
        case AnimatorParameters::Kind::Trigger:
            out[x.name] = x.flag;
            break;
        }
    }
    return out;
}

// Checks the times and their order before handing the calls to ReadBindings. The deferred step
// holds a reference to events, so that object must still exist when the step runs.
void ReadContentField(AnimationEvents& events, const Value& v, LoadContext& ctx) {
    if (!v.is_array())
        throw BadValue("expected a list of {\"time\": seconds, \"target\": .., \"method\": ..}");
    // Split off the times; the rest of each entry is an ordinary binding.
    Value bindings = Value::array();
    std::vector<float> times;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_object() || !v[i].contains("time") || !v[i]["time"].is_number())
            throw BadValue("event " + std::to_string(i) + ": expected \"time\": seconds");
        try {
            times.push_back(Decode<float>(v[i]["time"]));
        } catch (const BadValue& e) {
            throw BadValue("event " + std::to_string(i) + ": time: " + e.what());
        }
        Value call = v[i];
        call.erase("time");
        bindings.push_back(std::move(call));
    }
    // Update stops at the first event that isn't due, so a smaller time further down would run
    // late. Equal times are allowed; 1.0 followed by 0.5 is refused as event 1.
    for (std::size_t i = 1; i < times.size(); ++i)
        if (times[i] < times[i - 1])
            throw BadValue("event " + std::to_string(i) + ": events are listed in time order");
    ReadBindings(events.calls, bindings, ctx, false);
    // After the bindings' resolutions, so a refused binding leaves the times as they were too.
    ctx.Defer([&events, times = std::move(times)]() mutable { events.times = std::move(times); });
}

Value WriteContentField(const AnimationEvents& events) {
    Value out = WriteBindings(events.calls);
    for (std::size_t i = 0; i < out.size() && i < events.times.size(); ++i)
        out[i]["time"] = events.times[i];
    return out;
}

void Animator::SetBool(const std::string& name, bool value) {
    parameters.Get(name, AnimatorParameters::Kind::Bool).flag = value;
}
bool Animator::GetBool(const std::string& name) const {
    const auto* p = parameters.Find(name);
    return p && p->flag;
}
void Animator::SetFloat(const std::string& name, float value) {
    parameters.Get(name, AnimatorParameters::Kind::Float).number = value;
}
float Animator::GetFloat(const std::string& name) const {
    const auto* p = parameters.Find(name);
    return p ? p->number : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    // Held as float, which is exact for whole numbers up to 16777216 in size.
    parameters.Get(name, AnimatorParameters::Kind::Int).number = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
    const auto* p = parameters.Find(name);
    return p ? static_cast<int>(p->number) : 0;
}
void Animator::SetTrigger(const std::string& name) {
    parameters.Get(name, AnimatorParameters::Kind::Trigger).flag = true;
}
void Animator::ResetTrigger(const std::string& name) {
    parameters.Get(name, AnimatorParameters::Kind::Trigger).flag = false;
}
// Checks the kind as well, so a Bool parameter that is true doesn't count as a set trigger;
// GetBool makes no such check.
bool Animator::IsTriggerSet(const std::string& name) const {
    const auto* p = parameters.Find(name);
    return p && p->kind == AnimatorParameters::Kind::Trigger && p->flag;
}

// Restarts the clock even when the same state is named again, so its events run again too.
void Animator::Play(std::string state) {
    state_ = std::move(state);
    stateTime_ = 0;
    nextEvent_ = 0;
}

void Animator::OnEnable() {
    if (!keepStateOnDisable) {
        stateTime_ = 0;
        nextEvent_ = 0;
    }
}

void Animator::Update() {
    // With speed 2 and a delta time of 0.5 s the clock moves 1 s, so from a fresh start events at
    // 0.3 and 0.9 both run in this one update, in order.
    stateTime_ += Time::deltaTime() * speed;
    // An event may switch this animator off or restart it; stop as soon as it does.
    while (nextEvent_ < events.times.size() && events.times[nextEvent_] <= stateTime_ &&
           isActiveAndEnabled()) {
        // Moved on before the call: an event that calls Play sets nextEvent_ to 0, and an
        // increment afterwards would skip the first event of the new state. It also keeps an event
        // that throws from being repeated.
        const std::size_t i = nextEvent_++;
        try {
            events.calls[i].Call(nullptr);
        } catch (const std::exception& e) {
            ReportEventError(*this, "events",
                             "event " + std::to_string(i) + " (" + events.calls[i].method + ")", e);
        }
    }
}

} // namespace engine
