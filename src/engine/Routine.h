#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"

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
        std::exception_ptr error;    // what ended it, if it threw

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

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
// once per frame, after Update. Only routines with something to do are touched:
// timed waits sit in order of wake time, frame and condition waits in lists
// drained each frame, so thousands of long waits cost nothing per frame.
// Routines ready in one frame resume in the order they were started; one
// started or re-queued during the pass waits for the next frame. A routine that
// throws is ended and logged; the others go on.
class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine up to its first wait; it is owned by `owner` from then on.
    void Start(Component& owner, Routine routine);
    // Ends every routine of `owner`; safe from inside one of them, which then
    // ends at its next wait. The runtime calls it before a component goes.
    void StopAll(const Component& owner);
    void ResumeReady();
    size_t running() const { return slots_.size() - free_.size() - stopping_.size(); }

private:
    struct Entry {
        Routine::Handle handle;  // null while the slot is free
        const Component* owner = nullptr;
        uint64_t order = 0;      // start order
        uint32_t generation = 0; // tells a reused slot from the routine that left it
        bool timed = false;      // waiting in one of the timer sets
        bool stopped = false;
    };
    struct Ticket {
        uint32_t slot;
        uint32_t generation;
    };
    struct Timer {
        double at;
        uint64_t order;
        uint32_t slot;
        bool operator<(const Timer& other) const { return at != other.at ? at < other.at : order < other.order; }
    };

    Entry* Live(Ticket ticket);
    void Resume(uint32_t slot);
    void Queue(uint32_t slot);
    void Unqueue(Entry& entry, uint32_t slot);
    void TakeDue(std::set<Timer>& timers, double now);
    void Finish(uint32_t slot);
    void Free(uint32_t slot);
    void ReleaseStopped();

    const Time& time_;
    Log& log_;
    std::vector<Entry> slots_;
    std::vector<uint32_t> free_;
    std::unordered_map<const Component*, std::vector<uint32_t>> byOwner_;
    std::set<Timer> scaled_, realtime_;
    std::vector<Ticket> frameWaits_, conditionWaits_;
    std::vector<Ticket> due_;           // scratch for one pass
    std::vector<uint32_t> stopping_;    // stopped while a routine ran: freed after it
    uint64_t nextOrder_ = 0;
    int resuming_ = 0;
};

}  // namespace kw
