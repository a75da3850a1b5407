/*
 * Moves transforms over time and chains such motions into sequences. The factory functions
 * register each new object with the manager, whose AfterUpdate advances the free tweens first,
 * then the sequences, and finally drops what has ended. A tween appended to a sequence is marked
 * as owned, so only the sequence advances it from then on. Advancing a tween returns the time it
 * did not need, which the sequence hands to its next step, so a chain does not lose part of a
 * frame at each join.
 */
#include "platform/motion/Tweens.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace platform {

// The start value is read on the first advance, not at creation, so a tween waiting in a sequence
// starts from wherever the earlier steps left its object.
void Tween::Begin() {
    begun_ = true;
    if (!target_) return;
    switch (property_) {
    case Property::Position:
        from_ = target_->position();
        break;
    case Property::LocalPosition:
        from_ = target_->localPosition();
        break;
    case Property::LocalScale:
        from_ = target_->localScale();
        break;
    case Property::None:
        break;
    }
}

void Tween::Apply(float progress) {
    if (!target_ || !life_->alive) return;
    const engine::Vec3 value = from_ + (to_ - from_) * Evaluate(ease, progress);
    switch (property_) {
    case Property::Position:
        target_->SetPosition(value);
        break;
    case Property::LocalPosition:
        target_->SetLocalPosition(value);
        break;
    case Property::LocalScale:
        target_->SetLocalScale(value);
        break;
    case Property::None:
        break;
    }
}

float Tween::Advance(float dt) {
    // Nothing is used up here, so a sequence that reaches an already finished tween passes the
    // whole step on.
    if (finished_) return dt;
    if (life_ && !life_->alive) {
        finished_ = true; // its object is gone: end without the callback
        return 0;
    }
    if (!begun_) Begin();
    elapsed_ += dt;
    const float progress = duration_ <= 0 ? 1.0f : std::min(1.0f, elapsed_ / duration_);
    Apply(progress);
    if (progress < 1.0f) return 0;
    // Set before the callback runs, so a callback that calls Kill on this same tween has no effect
    // and cannot run itself again.
    finished_ = true;
    if (onComplete) onComplete();
    // With a duration of 1, 0.9 already elapsed and a dt of 0.3, this returns 0.2.
    return std::max(0.0f, elapsed_ - duration_);
}

void Tween::Kill(bool complete) {
    if (finished_) return;
    if (complete) {
        if (!begun_) Begin();
        Apply(1.0f);
        finished_ = true;
        if (onComplete) onComplete();
        return;
    }
    finished_ = true;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    // The manager still lists the tween until its next AfterUpdate, which skips and removes it;
    // the handle in the step keeps it alive after that.
    tween->owned_ = true;
    steps_.push_back({tween, 0, {}});
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    steps_.push_back({nullptr, seconds, {}});
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    steps_.insert(steps_.begin(), Step{nullptr, seconds, {}});
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    steps_.push_back({nullptr, 0, std::move(callback)});
    return *this;
}
void Sequence::Kill() { finished_ = true; }

// Works through as many steps as dt covers. A sequence with no steps completes on its first
// advance, so steps have to be added before the manager's next AfterUpdate.
bool Sequence::Advance(float dt) {
    while (!finished_ && current_ < steps_.size()) {
        Step& step = steps_[current_];
        if (step.tween) {
            dt = step.tween->Advance(dt);
            if (step.tween->active()) return false;
        } else if (step.interval > 0) {
            waited_ += dt;
            if (waited_ < step.interval) return false;
            // Only the excess goes on: an interval of 0.5 with 0.4 waited and a dt of 0.3 leaves
            // 0.2 for the next step.
            dt = waited_ - step.interval;
            waited_ = 0;
        } else if (step.callback) {
            step.callback();
        }
        ++current_;
    }
    // A step's callback may have killed the sequence, in which case the completion callback is not
    // run.
    if (!finished_) {
        finished_ = true;
        if (onComplete_) onComplete_();
    }
    return true;
}

TweenHandle TweenManager::Start(TweenHandle tween) {
    tweens_.push_back(tween);
    return tween;
}

SequenceHandle TweenManager::Start(SequenceHandle sequence) {
    sequences_.push_back(sequence);
    return sequence;
}

void TweenManager::AfterUpdate() {
    const float dt = engine::Time::deltaTime();
    // Index loops: completion callbacks may start new tweens.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // A copy of the handle, since a callback that starts a tween can make the vector
        // reallocate during the call.
        TweenHandle t = tweens_[i];
        if (!t->owned_) t->Advance(dt);
    }
    // A sequence started by a tween's callback is reached in this same frame, whereas a tween
    // started from a sequence waits for the next one.
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        SequenceHandle s = sequences_[i];
        s->Advance(dt);
    }
    // Removal waits until both loops are done, so that no index shifts while callbacks are
    // running.
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->active() || t->owned_; }),
        tweens_.end());
    sequences_.erase(
        std::remove_if(sequences_.begin(), sequences_.end(), [](auto& s) { return !s->active(); }),
        sequences_.end());
}

// Drops everything without running completion callbacks. A handle held elsewhere stays valid, but
// the manager no longer advances it.
void TweenManager::OnSceneUnloading() {
    tweens_.clear();
    sequences_.clear();
}

namespace tweens {
namespace {
TweenManager& Manager() { return engine::Engine::Current().GetService<TweenManager>(); }

TweenHandle Make(engine::Transform& target, Tween::Property property, const engine::Vec3& to,
                 float duration) {
    return Manager().Start(std::make_shared<Tween>(target, property, to, duration));
}
} // namespace

TweenHandle Move(engine::Transform& target, const engine::Vec3& to, float duration) {
    return Make(target, Tween::Property::Position, to, duration);
}
TweenHandle MoveLocal(engine::Transform& target, const engine::Vec3& to, float duration) {
    return Make(target, Tween::Property::LocalPosition, to, duration);
}
TweenHandle Scale(engine::Transform& target, const engine::Vec3& to, float duration) {
    return Make(target, Tween::Property::LocalScale, to, duration);
}
SequenceHandle NewSequence() { return Manager().Start(std::make_shared<Sequence>()); }
std::size_t ActiveCount() { return Manager().activeCount(); }
} // namespace tweens

} // namespace platform
