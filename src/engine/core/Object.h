#pragma once

#include <memory>

namespace engine {

// Shared between an object and every handle to it, so a handle knows when its object is gone.
struct Life {
    bool alive = true;
};

// Base of game objects and components: identity and lifetime tracking for handles.
class Object {
public:
    Object() : life_(std::make_shared<Life>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<Life>& life() const { return life_; }
    // Destroy() was called; the object goes at the end of the frame (or after its delay).
    bool destroyRequested() const { return destroyRequested_; }

protected:
    friend class Engine;
    bool destroyRequested_ = false;

private:
    std::shared_ptr<Life> life_;
};

} // namespace engine
