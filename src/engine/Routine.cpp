/*
 * Runs coroutines as slots in a table. A co_await stores its wait in the promise and suspends;
 * Resume then either finishes the routine or has Queue file the slot under a timer set or a list.
 * Once a pass, ResumeReady gathers what is due, sorts it by start order and resumes it. Slots are
 * reused, so the lists hold tickets with a generation, which Live checks. Stopping only marks a
 * slot; its coroutine is destroyed once no routine is running.
 */
#include "engine/Routine.h"

#include <algorithm>

#include <fmt/format.h>

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace kw {

namespace {
// Frame times add up in floating point: a wait of 2 s must not miss by one frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    // The wake time counts from the clock at the co_await: 2 seconds asked for at 3.0 gives 5.0.
    // The frame number is kept too, for the once-a-frame check in ResumeReady.
    wait = {Wait::Kind::Scaled, time->time + w.seconds, time->frameCount, {}};
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = {Wait::Kind::Realtime, time->unscaledTime + w.seconds, time->frameCount, {}};
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = {Wait::Kind::Frame, 0, time->frameCount, {}};
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = {Wait::Kind::Until, 0, time->frameCount, std::move(w.condition)};
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : slots_)
        if (e.handle) e.handle.destroy();
}

void RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    // Must be set before the first resume, since the await_transform overloads read the clock
    // through it. The initial suspend keeps the body from running earlier.
    h.promise().time = &time_;
    uint32_t slot;
    if (free_.empty()) {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    Entry& e = slots_[slot];
    e.handle = h;
    e.owner = &owner;
    // Slot numbers are reused and so cannot tell who started first; this number only grows.
    e.order = nextOrder_++;
    byOwner_[&owner].push_back(slot);
    Resume(slot);
}

void RoutineScheduler::StopAll(const Component& owner) {
    auto found = byOwner_.find(&owner);
    if (found == byOwner_.end()) return;
    // The owner's list goes as a whole here because Free does not touch byOwner_; Finish does that
    // for routines that end by themselves.
    const std::vector<uint32_t> slots = std::move(found->second);
    byOwner_.erase(found);
    for (uint32_t slot : slots) {
        Entry& e = slots_[slot];
        // Has to come before the slot is freed, as the timer's key is read from the promise.
        Unqueue(e, slot);
        e.stopped = true;
        stopping_.push_back(slot);
    }
    // A routine may be stopping itself, and its coroutine must not be destroyed while it runs. The
    // outermost Resume then does the release.
    if (resuming_ == 0) ReleaseStopped();
}

RoutineScheduler::Entry* RoutineScheduler::Live(Ticket ticket) {
    Entry& e = slots_[ticket.slot];
    // After slot 4 goes from generation 7 to 8, an old ticket {4, 7} yields null even if a new
    // routine lives there.
    return e.handle && !e.stopped && e.generation == ticket.generation ? &e : nullptr;
}

void RoutineScheduler::Resume(uint32_t slot) {
    const Routine::Handle h = slots_[slot].handle;
    // A depth, not a flag: a routine that starts another nests a second Resume inside this one.
    ++resuming_;
    h.resume();
    --resuming_;
    // The routine may have started others, so the slots may have moved.
    Entry& e = slots_[slot];
    // A routine stopped during its own run is already in stopping_, so it must be neither queued
    // nor finished here.
    if (!e.stopped) {
        if (const std::exception_ptr error = h.promise().error) {
            std::string what = "an unknown exception";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                what = ex.what();
            } catch (...) {
            }
            log_.Write(fmt::format("A routine of {} threw and was ended: {}", e.owner->gameObject().name(), what));
        }
        // A throw also ends at the final suspend, so done() is true for it as well.
        if (h.done()) Finish(slot);
        else Queue(slot);
    }
    if (resuming_ == 0) ReleaseStopped();
}

void RoutineScheduler::Queue(uint32_t slot) {
    Entry& e = slots_[slot];
    const Routine::Wait& w = e.handle.promise().wait;
    switch (w.kind) {
        case Routine::Wait::Kind::Scaled: scaled_.insert({w.until, e.order, slot}); e.timed = true; break;
        case Routine::Wait::Kind::Realtime: realtime_.insert({w.until, e.order, slot}); e.timed = true; break;
        case Routine::Wait::Kind::Until: conditionWaits_.push_back({slot, e.generation}); break;
        case Routine::Wait::Kind::Frame:
        case Routine::Wait::Kind::None: frameWaits_.push_back({slot, e.generation}); break;
    }
}

void RoutineScheduler::Unqueue(Entry& e, uint32_t slot) {
    if (!e.timed) return;  // list waits are dropped when their list is drained
    e.timed = false;
    // Rebuilds the key Queue inserted; it still matches because a suspended routine cannot change
    // its wait.
    const Routine::Wait& w = e.handle.promise().wait;
    (w.kind == Routine::Wait::Kind::Scaled ? scaled_ : realtime_).erase({w.until, e.order, slot});
}

void RoutineScheduler::TakeDue(std::set<Timer>& timers, double now) {
    // With the slack, a wait until 2.0 is due at 1.9999995 already.
    while (!timers.empty() && now + kTimeSlack >= timers.begin()->at) {
        const uint32_t slot = timers.begin()->slot;
        timers.erase(timers.begin());
        slots_[slot].timed = false;
        due_.push_back({slot, slots_[slot].generation});
    }
}

void RoutineScheduler::Finish(uint32_t slot) {
    Entry& e = slots_[slot];
    if (auto owned = byOwner_.find(e.owner); owned != byOwner_.end()) {
        std::erase(owned->second, slot);
        if (owned->second.empty()) byOwner_.erase(owned);
    }
    Free(slot);
}

void RoutineScheduler::Free(uint32_t slot) {
    Entry& e = slots_[slot];
    e.handle.destroy();
    // The generation must outlive the reset of the entry, or old tickets would match the slot's
    // next routine.
    const uint32_t generation = e.generation + 1;
    e = Entry{};
    e.generation = generation;
    free_.push_back(slot);
}

void RoutineScheduler::ReleaseStopped() {
    for (uint32_t slot : stopping_) Free(slot);
    stopping_.clear();
}

void RoutineScheduler::ResumeReady() {
    due_.clear();
    TakeDue(scaled_, time_.time);
    TakeDue(realtime_, time_.unscaledTime);
    due_.insert(due_.end(), frameWaits_.begin(), frameWaits_.end());
    due_.insert(due_.end(), conditionWaits_.begin(), conditionWaits_.end());
    frameWaits_.clear();
    conditionWaits_.clear();
    // Stopped routines leave their list tickets behind. They go before the sort, which would
    // otherwise read the order of whichever routine now holds the slot.
    std::erase_if(due_, [this](Ticket t) { return !Live(t); });
    std::sort(due_.begin(), due_.end(), [this](Ticket a, Ticket b) { return slots_[a.slot].order < slots_[b.slot].order; });
    // Routines resumed here may start, stop or requeue others: what was due
    // when the pass began is all it runs.
    for (Ticket ticket : due_) {
        // Checked again because a routine resumed earlier in this pass may have stopped this one.
        Entry* e = Live(ticket);
        if (!e) continue;
        const Routine::Wait& w = e->handle.promise().wait;
        // A wait begun in frame 10 is put back by a pass in frame 10 and can resume from frame 11,
        // even a wait of zero seconds.
        const bool waitedThisFrame = time_.frameCount <= w.afterFrame;  // never twice in one frame
        if (waitedThisFrame || (w.kind == Routine::Wait::Kind::Until && w.condition && !w.condition())) {
            // Goes into a set or list this pass has already drained, so it is next looked at in a
            // later pass.
            Queue(ticket.slot);
            continue;
        }
        Resume(ticket.slot);
    }
}

}  // namespace kw
