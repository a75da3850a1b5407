#pragma once

#include "engine/core/Event.h"
#include "engine/core/TypeInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named parameters of an animator. Content gives initial values by their JSON kind:
// {"Close": false, "Anim": 0.0, "Level": 2, "Go": "trigger"}.
class AnimatorParameters {
public:
    enum class Kind { Bool, Float, Int, Trigger };
    struct Parameter {
        std::string name;
        Kind kind = Kind::Bool;
        float number = 0;  // float and int values
        bool flag = false; // bool and trigger values
    };

    Parameter* Find(std::string_view name);
    const Parameter* Find(std::string_view name) const;
    // The parameter, created with that kind on first use (and turned to it if it had another).
    Parameter& Get(std::string_view name, Kind kind);
    const std::vector<Parameter>& all() const { return list_; }

private:
    std::vector<Parameter> list_;
};

template <> struct Codec<AnimatorParameters> {
    static AnimatorParameters Decode(const Value& v);
    static Value Encode(const AnimatorParameters& p);
};

// Calls made at given seconds after the animator starts its state (the end of a loading panel's
// animation, say): [{"time": 2.5, "target": "Panel", "method": "MainMenu.LoadingDisable"}].
struct AnimationEvents {
    std::vector<float> times;
    std::vector<Binding> calls;
};
void ReadContentField(AnimationEvents& events, const Value& v, LoadContext& ctx);
Value WriteContentField(const AnimationEvents& events);

// The animation state of a character, vehicle part or panel: which controller and avatar it uses,
// its parameters and the state it plays. Drawing the pose belongs to the renderer; this keeps the
// state the game sets and reads. The state's clock runs in game time × speed from OnEnable or
// Play; it restarts when the animator is switched off unless keepStateOnDisable is set.
class Animator final : public Component {
public:
    std::string controller;
    std::string avatar;
    float speed = 1;
    bool keepStateOnDisable = false;
    AnimatorParameters parameters;
    AnimationEvents events;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    // Starts a state by name from its beginning.
    void Play(std::string state);
    const std::string& state() const { return state_; }
    float stateTime() const { return stateTime_; }

    void OnEnable() override;
    void Update() override;

private:
    std::string state_;
    float stateTime_ = 0;
    std::size_t nextEvent_ = 0; // events before this one have run in this state

public:
    static inline const TypeInfo<Animator> type{"Animator",
                                                Fields{{"controller", &Animator::controller},
                                                       {"avatar", &Animator::avatar},
                                                       {"speed", &Animator::speed},
                                                       {"keepStateOnDisable", &Animator::keepStateOnDisable},
                                                       {"parameters", &Animator::parameters},
                                                       {"events", &Animator::events},
                                                       {"state", &Animator::state_}},
                                                Operations{{"SetBool", &Animator::SetBool},
                                                           {"GetBool", &Animator::GetBool},
                                                           {"SetFloat", &Animator::SetFloat},
                                                           {"GetFloat", &Animator::GetFloat},
                                                           {"SetInteger", &Animator::SetInteger},
                                                           {"GetInteger", &Animator::GetInteger},
                                                           {"SetTrigger", &Animator::SetTrigger},
                                                           {"ResetTrigger", &Animator::ResetTrigger},
                                                           {"Play", &Animator::Play}}};
};

} // namespace engine
