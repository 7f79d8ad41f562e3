#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/Time.h"

namespace kw {

class Component;

// What a routine may wait for. Scaled waits hold while the time scale is 0.
struct WaitForSeconds { double seconds; };
struct WaitForSecondsRealtime { double seconds; };
struct NextFrame {};
struct WaitUntil { std::function<bool()> condition; };

// A resumable routine: a member function of a component returning Routine that
// co_awaits the waits above. Started with Component::StartCoroutine; never write
// one as a capturing lambda (its captures die with the closure).
class Routine {
public:
    struct Wait {
        enum class Kind { None, Scaled, Realtime, Frame, Until } kind = Kind::None;
        double until = 0;
        long afterFrame = 0;
        std::function<bool()> condition;
    };

    struct promise_type {
        Wait wait;
        const Time* time = nullptr;  // set when the routine is started

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() { Handle h = handle_; handle_ = {}; return h; }

private:
    Handle handle_;
};

// Owns the running routines of an engine and resumes those whose wait is over,
// once per frame, after Update.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    // Runs the routine up to its first wait; it is owned by `owner` from then on.
    void Start(Component& owner, Routine routine);
    void StopAll(const Component& owner);
    void ResumeReady();
    size_t running() const;

private:
    struct Entry {
        Routine::Handle handle;
        const Component* owner;
        std::weak_ptr<char> ownerAlive;
        bool cancelled = false;
    };
    bool Ready(const Routine::Wait& wait) const;
    void Resume(Entry& entry);
    void Sweep();

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    int resuming_ = 0;
};

}  // namespace kw
