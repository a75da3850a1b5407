#include "physics/ContactTracker.h"

#include "engine/core/Engine.h"
#include "physics/BulletMath.h"
#include "physics/BulletScene.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

#include <algorithm>
#include <memory>
#include <string>

namespace physics {
namespace {
// Solids touch once Bullet holds contact points for them, which is when the solver starts to act
// (points a little apart count: the solver uses them to stop an approach within the step).
// Triggers touch only once the volumes overlap, so enter and exit are where they meet.
constexpr float kTriggerTouch = 0.0f;

std::uint64_t KeyOf(int slotA, int slotB) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(slotA)) << 32) |
           static_cast<std::uint32_t>(slotB);
}

template <class Call> void Guarded(engine::Component& c, const char* hook, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        engine::Engine::Current().ReportError(
            std::string(c.typeInfo().name) + "." + hook + " on " + engine::PathOf(c.gameObject()), e);
    }
}
} // namespace

void ContactTracker::Collect(btDispatcher& dispatcher, const PairRules& rules) {
    // Pairs that ended early, and last step's exits, are gone now.
    std::erase_if(pairs_, [](const Pair& p) { return p.dead || p.phase == Phase::Exit; });

    found_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const ObjectInfo* ia = InfoOf(m->getBody0());
        const ObjectInfo* ib = InfoOf(m->getBody1());
        if (!ia || !ib || !rules.ShouldTest(*ia, *ib))
            continue; // a pair that stopped counting keeps stale points
        const bool trigger = ia->trigger || ib->trigger;
        bool touching = !trigger;
        for (int j = 0; j < n && !touching; ++j)
            touching = m->getContactPoint(j).getDistance() <= kTriggerTouch;
        if (!touching) continue;

        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* c0 = ia->collider ? ia->collider : ia->body->PartAt(first.m_index0);
        Collider* c1 = ib->collider ? ib->collider : ib->body->PartAt(first.m_index1);
        if (!c0 || !c1) continue;
        // Side a is the lower slot; Bullet's normal points from body1 to body0.
        const bool swap = c0->slot_ > c1->slot_;
        Pair p;
        p.a = swap ? c1 : c0;
        p.b = swap ? c0 : c1;
        p.key = KeyOf(p.a->slot_, p.b->slot_);
        p.trigger = trigger;
        const float sign = swap ? -1.0f : 1.0f;
        for (int j = 0; j < n && p.contact.pointCount < Collision::kMaxContacts; ++j) {
            const btManifoldPoint& cp = m->getContactPoint(j);
            p.contact.points[static_cast<std::size_t>(p.contact.pointCount++)] = {
                ToVec((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f),
                ToVec(cp.m_normalWorldOnB) * sign, cp.getDistance()};
            p.contact.impulse += ToVec(cp.m_normalWorldOnB) * (sign * cp.getAppliedImpulse());
        }
        found_.push_back(p);
    }
    std::sort(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });

    // Merge with the live pairs (both sorted): in both, stay; only found, enter; only live, exit.
    merged_.clear();
    std::size_t live = 0, now = 0;
    while (live < pairs_.size() || now < found_.size()) {
        if (now < found_.size() && !merged_.empty() && merged_.back().key == found_[now].key) {
            Collision& into = merged_.back().contact; // a second manifold of the same pair
            for (int j = 0; j < found_[now].contact.pointCount && into.pointCount < Collision::kMaxContacts;
                 ++j)
                into.points[static_cast<std::size_t>(into.pointCount++)] =
                    found_[now].contact.points[static_cast<std::size_t>(j)];
            into.impulse += found_[now].contact.impulse;
            ++now;
        } else if (now == found_.size() || (live < pairs_.size() && pairs_[live].key < found_[now].key)) {
            merged_.push_back(pairs_[live++]);
            merged_.back().phase = Phase::Exit;
            merged_.back().contact.pointCount = 0;
        } else if (live == pairs_.size() || found_[now].key < pairs_[live].key) {
            merged_.push_back(found_[now++]);
            merged_.back().phase = Phase::Enter;
        } else {
            merged_.push_back(found_[now++]);
            merged_.back().phase = Phase::Stay;
            merged_.back().seen = pairs_[live++].seen;
        }
    }
    pairs_.swap(merged_);
}

void ContactTracker::Dispatch() {
    // Index loop over a list that does not grow while it is sent: callbacks may end pairs.
    for (std::size_t i = 0; i < pairs_.size(); ++i)
        if (!pairs_[i].dead) Send(pairs_[i], pairs_[i].phase);
}

void ContactTracker::EndPairsOf(const Collider& collider) {
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (p.dead || (p.a != &collider && p.b != &collider)) continue;
        p.contact.pointCount = 0;
        Send(p, Phase::Exit);
    }
}

void ContactTracker::Clear() {
    pairs_.clear();
    found_.clear();
    merged_.clear();
}

std::size_t ContactTracker::pairCount() const {
    return static_cast<std::size_t>(std::count_if(
        pairs_.begin(), pairs_.end(), [](const Pair& p) { return !p.dead && p.phase != Phase::Exit; }));
}

void ContactTracker::Send(Pair& pair, Phase phase) {
    if (phase == Phase::Exit) pair.dead = true; // before the callbacks, so nothing ends it twice
    for (int side = 0; side < 2; ++side) {
        const auto bit = static_cast<std::uint8_t>(1u << side);
        if (phase == Phase::Exit) {
            if (pair.seen & bit) SendSide(pair, phase, side == 1);
            continue;
        }
        if (pair.dead) return; // a callback on the other side ended it
        if (phase == Phase::Enter) pair.seen |= bit;
        SendSide(pair, phase, side == 1);
    }
}

void ContactTracker::SendSide(Pair& pair, Phase phase, bool sideB) {
    Collider& self = sideB ? *pair.b : *pair.a;
    Collider& other = sideB ? *pair.a : *pair.b;
    // Hold both lives: a callback may unload the scene, which deletes everything at once.
    const std::shared_ptr<engine::Life> selfLife = self.life(), otherLife = other.life();
    engine::GameObject* objects[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != objects[0])
        objects[1] = &body->gameObject();

    Collision view;
    if (!pair.trigger) {
        view = pair.contact;
        view.other = &other;
        if (sideB) {
            for (int j = 0; j < view.pointCount; ++j)
                view.points[static_cast<std::size_t>(j)].normal *= -1.0f;
            view.impulse *= -1.0f;
        }
        auto before = [](const Collider& c) {
            const Rigidbody* body = c.attachedRigidbody();
            return body ? body->velocityBeforeStep_ : engine::Vec3(0);
        };
        view.relativeVelocity = before(other) - before(self);
    }

    for (engine::GameObject* object : objects) {
        // While this collider lives, so do its object and the body's object above it.
        if (!object || !selfLife->alive) continue;
        const std::shared_ptr<engine::Life> objectLife = object->life();
        for (std::size_t i = 0; i < object->components().size(); ++i) {
            if (!selfLife->alive || !otherLife->alive || !objectLife->alive) return;
            if (!object->activeInHierarchy()) break;
            if (phase != Phase::Exit && pair.dead) return;
            engine::Component& c = *object->components()[i];
            if (c.destroyRequested()) continue;
            if (pair.trigger) {
                switch (phase) {
                case Phase::Enter:
                    Guarded(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
                    break;
                case Phase::Stay:
                    Guarded(c, "OnTriggerStay", [&] { c.OnTriggerStay(other); });
                    break;
                case Phase::Exit:
                    Guarded(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
                    break;
                }
            } else {
                switch (phase) {
                case Phase::Enter:
                    Guarded(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(view); });
                    break;
                case Phase::Stay:
                    Guarded(c, "OnCollisionStay", [&] { c.OnCollisionStay(view); });
                    break;
                case Phase::Exit:
                    Guarded(c, "OnCollisionExit", [&] { c.OnCollisionExit(view); });
                    break;
                }
            }
        }
    }
}

} // namespace physics
