/*
 * Keeps a tree of local poses and derives world poses from it on demand. Reads climb from a
 * transform through its parents; world setters convert their input into the parent's space, store
 * it as local values and end in Touch. Touch carries a version bump down the subtree, and that
 * version decides whether a cached world position or rotation may be reused. Code that writes the
 * local fields directly has to call Touch afterwards, or descendants and watchers keep the old
 * pose.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

const std::shared_ptr<Life>& Transform::life() const { return owner_.life(); }

// A child's world pose depends on this one, so bumping the version of each descendant makes its
// cached values stale without computing anything. The bump comes before the watchers are told, so
// one that reads position() there gets the new pose.
void Transform::Touch() {
    ++version_;
    if (watchers_) TellWatchers();
    for (Transform* child : children_)
        child->Touch();
}

void Transform::TellWatchers() {
    for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_)
        w->TransformChanged();
}

void Transform::Watch(TransformWatcher& watcher) {
    if (watcher.watching_) throw std::logic_error("a transform watcher already watches a transform");
    watcher.nextWatcher_ = watchers_;
    watcher.watching_ = true;
    watchers_ = &watcher;
}

void Transform::StopWatching(TransformWatcher& watcher) {
    // Walks the links rather than the watchers, so removing the head needs no special case; a
    // watcher that isn't in this chain is left untouched.
    for (TransformWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_)
        if (*link == &watcher) {
            *link = watcher.nextWatcher_;
            watcher.nextWatcher_ = nullptr;
            watcher.watching_ = false;
            return;
        }
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Touch();
}

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    // Equal versions mean that neither this transform nor a parent has changed since the last
    // read. Under an unrotated, unscaled root at (5,0,0), local (1,0,0) is computed once as
    // (6,0,0) and then served from the cache until the next Touch.
    if (positionAt_ != version_) {
        worldPosition_ = parent_->TransformPoint(localPosition_);
        positionAt_ = version_;
    }
    return worldPosition_;
}
Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (rotationAt_ != version_) {
        worldRotation_ = parent_->rotation() * localRotation_;
        rotationAt_ = version_;
    }
    return worldRotation_;
}
// Multiplies axis by axis and ignores rotation, so it can't express the skew a turned child gets
// under an unevenly scaled parent.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vec3 Transform::TransformPoint(const Vec3& local) const {
    const Vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    // Parents are undone first, from the root down, then this transform's move, turn and scale in
    // that order. For an unrotated root at x 10 with scale 2, world x 16 becomes 6, then 3. An
    // axis scaled to 0 yields 0 instead of a division by zero.
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    // Both values are converted before the single Touch, so watchers are told once and don't see
    // the new position with the old rotation.
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    Touch();
}

void Transform::Translate(const Vec3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    const Quat turn = EulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    const Vec3 direction = worldPoint - position();
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction, worldUp));
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw IndexOutOfRange(PathOf(owner_) + " has no child " + std::to_string(index) + " (it has " +
                              std::to_string(childCount()) + ")");
    return *children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_.name != first) continue;
        if (slash == std::string_view::npos) return child;
        // Siblings may share a name: for "a/b", an "a" without a "b" is passed over and the next
        // "a" is tried.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Removed first, so the index counts among the other siblings: moving A to 2 in A B C D gives
    // B C A D. Larger values clamp to the end.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    positionAt_ = rotationAt_ = kNotYet; // computed through the parent it leaves
    auto& siblings = parent_->children_;
    if (siblings.back() == this) // a tree is taken down from its last child
        siblings.pop_back();
    else
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // IsChildOf also counts the transform itself, so this refuses self-parenting as well as
    // cycles, which would make the climb to the root endless.
    if (newParent && newParent->IsChildOf(*this))
        throw std::invalid_argument(PathOf(owner_) + " cannot become a child of its own descendant");
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    Transform* oldParent = parent_;
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (keepWorld) {
        localPosition_ = newParent ? newParent->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ =
            glm::normalize(newParent ? glm::inverse(newParent->rotation()) * worldRotation : worldRotation);
        // World scale 6 under a parent scale of 2 becomes local 3; on an axis where the parent's
        // scale is 0, the world value is stored as it is.
        const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3(1);
        auto safeDiv = [](float v, float s) { return s == 0.0f ? v : v / s; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    Touch();
    if (Engine::HasCurrent()) Engine::Current().OnParentChanged(owner_, oldParent);
}

} // namespace engine
