#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "platform/motion/Ease.h"

#include <functional>
#include <memory>
#include <vector>

// Tweened motion in game time: move and scale transforms with ease curves, sequences of steps
// with intervals, completion callbacks. A tween whose transform is destroyed ends quietly.
namespace platform {

class TweenManager;

class Tween {
public:
    enum class Property { Position, LocalPosition, LocalScale, None };

    Tween(engine::Transform& target, Property property, const engine::Vec3& to, float duration)
        : target_(&target), life_(target.life()), property_(property), to_(to), duration_(duration) {}

    Tween& SetEase(Ease e) {
        ease = e;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        onComplete = std::move(callback);
        return *this;
    }
    // Stops it; `complete` jumps to the end value and runs the completion callback.
    void Kill(bool complete = false);
    bool active() const { return !finished_; }

private:
    friend class TweenManager;
    friend class Sequence;
    // Advances by dt; returns the time left over once it has finished.
    float Advance(float dt);
    void Begin();
    void Apply(float progress);

    engine::Transform* target_ = nullptr;
    std::shared_ptr<engine::Life> life_;
    Property property_ = Property::None;
    engine::Vec3 from_{}, to_{};
    float duration_ = 0, elapsed_ = 0;
    bool begun_ = false, finished_ = false, owned_ = false;
    Ease ease = Ease::Linear;
    std::function<void()> onComplete;
};

using TweenHandle = std::shared_ptr<Tween>;

// Steps run one after another; an interval is a step that only waits.
class Sequence {
public:
    Sequence& Append(const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& OnComplete(std::function<void()> callback) {
        onComplete_ = std::move(callback);
        return *this;
    }
    void Kill();
    bool active() const { return !finished_; }

private:
    friend class TweenManager;
    struct Step {
        TweenHandle tween;
        float interval = 0;
        std::function<void()> callback;
    };
    bool Advance(float dt); // true when finished

    std::vector<Step> steps_;
    std::size_t current_ = 0;
    float waited_ = 0;
    bool finished_ = false;
    std::function<void()> onComplete_;
};

using SequenceHandle = std::shared_ptr<Sequence>;

// Runs every tween and sequence after the frame's updates, in game time.
class TweenManager final : public engine::Service, public engine::System {
public:
    explicit TweenManager(engine::Engine&) {}
    void AfterUpdate() override;
    void OnSceneUnloading() override; // tweens belong to the scene that made them
    std::size_t activeCount() const { return tweens_.size() + sequences_.size(); }

    TweenHandle Start(TweenHandle tween);
    SequenceHandle Start(SequenceHandle sequence);

private:
    std::vector<TweenHandle> tweens_;
    std::vector<SequenceHandle> sequences_;
};

// Tweens of the running engine. A tween made here starts by itself unless appended to a sequence.
namespace tweens {
TweenHandle Move(engine::Transform& target, const engine::Vec3& to, float duration);
TweenHandle MoveLocal(engine::Transform& target, const engine::Vec3& to, float duration);
TweenHandle Scale(engine::Transform& target, const engine::Vec3& to, float duration);
SequenceHandle NewSequence();
std::size_t ActiveCount();
} // namespace tweens

} // namespace platform
