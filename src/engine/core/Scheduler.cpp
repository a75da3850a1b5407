/*
 * Runs delayed operations and coroutine tasks on behalf of components. Invoke puts timers on a
 * heap that RunTimers drains up to the current game time. StartCoroutine runs a routine to its
 * first wait; RunCoroutines then polls that wait and hands ready tasks to Drive. Cancelling or
 * stopping marks entries instead of removing them, so a pass in progress keeps its place.
 * pendingInvokes_ and runningTasks_ count a component's entries and let searches end early, so
 * they must stay in step with the lists.
 */
#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

// Delayed calls (a min-heap of timers in game time) and timed sequences (coroutine tasks).
namespace engine {
namespace {
bool Later(const auto& a, const auto& b) { return a.Later(b); }
bool SameName(const char* a, const char* b) { return a == b || std::strcmp(a, b) == 0; }
} // namespace

// The operation is kept by pointer, so it must outlive the timer. A negative delay counts as zero,
// and a zero delay requested by a running operation is served within the same RunTimers call.
void Engine::Invoke(Component& target, const Operation& op, float seconds, float repeatRate) {
    timers_.push_back({time_.time + std::max(0.0f, seconds), timerSequence_++, &target, target.life(), &op,
                       repeatRate, nullptr, nullptr});
    ++target.pendingInvokes_;
    std::push_heap(timers_.begin(), timers_.end(),
                   [](const Timer& a, const Timer& b) { return Later(a, b); });
}

void Engine::CancelInvoke(const Component& target, const char* operationName) {
    for (std::size_t i = 0; i < timers_.size() && target.pendingInvokes_ > 0; ++i) {
        Timer& t = timers_[i];
        if (t.target == &target && (!operationName || SameName(t.op->name, operationName))) {
            // The emptied entry keeps its due time, so the heap order holds; RunTimers discards it
            // when it comes up.
            t.target = nullptr;
            t.op = nullptr;
            --target.pendingInvokes_;
        }
    }
}

bool Engine::IsInvoking(const Component& target, const char* operationName) const {
    if (target.pendingInvokes_ == 0) return false;
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return t.target == &target && t.life->alive &&
               (!operationName || SameName(t.op->name, operationName));
    });
}

std::size_t Engine::pendingInvokeCount() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.op && t.life->alive; }));
}

void Engine::RunTimers() {
    auto later = [](const Timer& a, const Timer& b) { return Later(a, b); };
    while (!timers_.empty() && timers_.front().due <= time_.time + 1e-9) {
        std::pop_heap(timers_.begin(), timers_.end(), later);
        // Moved out of the heap first, because the call below may add timers and reallocate the
        // vector.
        Timer timer = std::move(timers_.back());
        timers_.pop_back();
        // The target is a raw pointer, so the shared life flag must be checked before it is
        // touched.
        if (!timer.life->alive) continue;
        if (timer.destroyObject) {
            Destroy(*timer.destroyObject);
        } else if (timer.destroyComponent) {
            Destroy(*timer.destroyComponent);
        } else if (timer.op && timer.target) {
            --timer.target->pendingInvokes_;
            if (timer.repeatRate > 0) {
                // Rescheduled first, so the call may cancel its own repetition.
                Timer again = timer;
                // Counting from the due time makes up for missed repeats: due at 1.0 with a rate
                // of 0.5, at time 2.1 it runs for 1.0, 1.5 and 2.0. The floor makes due advance,
                // so the loop can end.
                again.due += std::max(timer.repeatRate, 0.001f);
                again.sequence = timerSequence_++;
                ++again.target->pendingInvokes_;
                timers_.push_back(std::move(again));
                std::push_heap(timers_.begin(), timers_.end(), later);
            }
            Component& target = *timer.target;
            const Operation& op = *timer.op;
            Guard(target, op.name, [&] { op.Call(target, nullptr); });
        }
    }
}

std::uint64_t Engine::StartCoroutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    if (!owner.gameObject().activeInHierarchy()) {
        // Release passed ownership here, so the frame would leak if it were not destroyed before
        // the throw.
        handle.destroy();
        throw std::logic_error(std::string("a timed sequence cannot start on the inactive object ") +
                               PathOf(owner.gameObject()));
    }
    const std::uint64_t id = nextTaskId_++;
    tasks_.push_back({id, &owner, handle});
    ++owner.runningTasks_;
    Drive(tasks_.back()); // runs up to its first wait, as the game's rules expect
    return id;
}

// Resumes the innermost routine of a task and follows the chain until something has to wait. If A
// awaits B and B awaits two seconds, top moves from A to B and stays there; when the time is up, B
// finishes, its frame is destroyed and A continues within the same call.
void Engine::Drive(Task& task) {
    // Copy out: starting a routine inside the body may grow tasks_ and move this task.
    const std::uint64_t id = task.id;
    Component* owner = task.owner;
    Routine::Handle top = task.top;
    for (;;) {
        top.promise().wait = {};
        // Marks the task as executing, so that KillTask called from inside the body does not
        // destroy the running frame.
        running_.push_back(id);
        top.resume();
        running_.pop_back();
        Task* self = nullptr;
        for (auto& t : tasks_)
            if (t.id == id) self = &t;
        if (self->done) { // stopped from inside its own body: its frames can go now
            self->top = top;
            self->done = false;
            KillTask(*self);
            return;
        }
        // Tested before done(), because a routine that threw is also done. The awaiting routines
        // are destroyed with it and never see the error, which is copied first since the promise
        // dies with its frame.
        if (top.promise().error) {
            std::exception_ptr error = top.promise().error;
            self->top = top;
            KillTask(*self);
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                ReportError(std::string(owner->typeInfo().name) + " timed sequence on " +
                                PathOf(owner->gameObject()),
                            e);
            }
            return;
        }
        if (top.done()) {
            Routine::Handle parent = top.promise().parent;
            top.destroy();
            if (!parent) {
                self->top = {};
                Finish(*self);
                return;
            }
            parent.promise().child = {};
            top = parent;
            self->top = top;
            continue; // the awaiting routine goes on at once
        }
        if (top.promise().wait.kind == Wait::Kind::Child) {
            top = top.promise().child;
            self->top = top;
            continue;
        }
        self->top = top;
        return;
    }
}

void Engine::Finish(Task& task) {
    task.done = true;
    // Finish runs twice for a task stopped from inside its body, the second time through Drive;
    // the flag keeps the owner's count from dropping twice.
    if (task.counted) {
        task.counted = false;
        --task.owner->runningTasks_;
    }
}

void Engine::KillTask(Task& task) {
    if (std::find(running_.begin(), running_.end(), task.id) !=
        running_.end()) { // cannot destroy a frame that is executing; Drive finishes it
        Finish(task);
        return;
    }
    Routine::Handle h = task.top;
    while (h) {
        Routine::Handle parent = h.promise().parent;
        h.destroy();
        h = parent;
    }
    task.top = {};
    Finish(task);
}

void Engine::StopCoroutine(std::uint64_t id) {
    for (Task& t : tasks_)
        if (t.id == id && !t.done) KillTask(t);
}

void Engine::StopCoroutines(const Component& owner) {
    for (std::size_t i = 0; i < tasks_.size() && owner.runningTasks_ > 0; ++i)
        if (tasks_[i].owner == &owner && !tasks_[i].done) KillTask(tasks_[i]);
}

std::size_t Engine::runningCoroutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return !t.done; }));
}

void Engine::RunCoroutines(bool fixedStep) {
    // The size is read afresh each time, because Drive can append tasks, which are then visited in
    // this same pass.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i].done) continue;
        const Wait& w = tasks_[i].top.promise().wait;
        bool ready = false;
        switch (w.kind) {
        case Wait::Kind::FixedStep:
            ready = fixedStep;
            break;
        case Wait::Kind::Frame:
            // Strictly greater, so a task that began waiting in this frame is not resumed before
            // the next.
            ready = !fixedStep && time_.frameCount > w.frame;
            break;
        case Wait::Kind::GameTime:
            ready = !fixedStep && time_.time + 1e-9 >= w.until;
            break;
        case Wait::Kind::RealTime:
            ready = !fixedStep && time_.realtime + 1e-9 >= w.until;
            break;
        case Wait::Kind::Until:
            if (!fixedStep) {
                try {
                    ready = w.condition();
                } catch (const std::exception& e) {
                    Component* owner = tasks_[i].owner;
                    // This destroys the frame w refers to, so w must not be used afterwards.
                    KillTask(tasks_[i]);
                    ReportError(std::string(owner->typeInfo().name) + " wait condition", e);
                }
            }
            break;
        case Wait::Kind::None:
        case Wait::Kind::Child:
            ready = !fixedStep;
            break;
        }
        if (ready && !tasks_[i].done) Drive(tasks_[i]);
    }
    // Erased only after the loop, so indexes stay valid while tasks run; a fixed-step pass leaves
    // finished entries for the next frame pass.
    if (!fixedStep)
        tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return t.done; }),
                     tasks_.end());
}

} // namespace engine
