#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
struct Life;

// Hears every change of one transform's pose (its own, or a parent's: moved, turned, scaled,
// re-parented) and of its object's layer. Physics watches its static geometry this way instead
// of looking at every static object each step. A transform keeps its watchers in a chain through
// the watchers themselves, so watching allocates nothing.
class TransformWatcher {
public:
    virtual void TransformChanged() = 0;

protected:
    TransformWatcher() = default;
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;
    virtual ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;
    bool watching_ = false;
};

// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
// World values are computed through the parents; positions and rotations set in world space
// are converted into local space.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    const std::shared_ptr<Life>& life() const;

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    enum class Space { Self, World };
    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = kUp);

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }
    Mat4 localToWorldMatrix() const;

    Transform* parent() const { return parent_; }
    // keepWorld: the object stays where it is in the world (its local values change).
    void SetParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Throws IndexOutOfRange naming this object when the child does not exist.
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names separated by '/'; nullptr when absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& other) const;
    Transform& root();

    // Bumped on every change of this transform or a parent; physics uses it to notice teleports.
    unsigned long long version() const { return version_; }
    // A watcher watches one transform at a time and must stop before either goes away.
    void Watch(TransformWatcher& watcher);
    void StopWatching(TransformWatcher& watcher);

private:
    friend class GameObject;
    friend class Engine;
    void Touch();
    void TellWatchers();
    void DetachFromParent();

    GameObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned long long version_ = 0;
    TransformWatcher* watchers_ = nullptr;
    // The world position and rotation as last computed, good while version_ is the version they
    // were computed at: most transforms are read many times a frame and moved at most once.
    static constexpr unsigned long long kNotYet = ~0ull;
    mutable Vec3 worldPosition_{0, 0, 0};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable unsigned long long positionAt_ = kNotYet;
    mutable unsigned long long rotationAt_ = kNotYet;
};

} // namespace engine
