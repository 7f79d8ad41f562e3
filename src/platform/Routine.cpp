/*
 * Runs coroutines whose co_await stores a Wait in the promise and suspends. Start takes the handle
 * out of the Routine and runs it to its first wait; ResumeReady then goes through the entries and
 * resumes those whose wait is over. Cancelled, finished and ownerless entries are destroyed in
 * Sweep, which Start and StopAll put off while a routine is being resumed, because it may be the
 * one calling them.
 */
#include "platform/Routine.h"

#include <algorithm>

#include "platform/Component.h"

namespace kw {

namespace {
// Frame times add up in floating point: a wait of 2 s must not miss by one frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    // Started at time 1.0, a wait of 2 s gets until = 3.0 and, with the slack, is already over at
    // 2.9999995.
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
    for (auto& e : entries_) e->handle.destroy();
}

void RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    // Must be set before the first resume, as await_transform reads the clock through it.
    h.promise().time = &time_;
    entries_.push_back(std::make_unique<Entry>(Entry{h, &owner, owner.lifetime().watch()}));
    // The entry lives on the heap, so this reference holds even when the routine starts others and
    // entries_ grows.
    Resume(*entries_.back());
    if (resuming_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e->owner == &owner) e->cancelled = true;
    if (resuming_ == 0) Sweep();
}

bool RoutineScheduler::Ready(const Routine::Wait& w) const {
    if (time_.frameCount <= w.afterFrame) return false;  // never twice in one frame
    switch (w.kind) {
        case Routine::Wait::Kind::Scaled: return time_.time + kTimeSlack >= w.until;
        case Routine::Wait::Kind::Realtime: return time_.unscaledTime + kTimeSlack >= w.until;
        case Routine::Wait::Kind::Frame: return true;
        case Routine::Wait::Kind::Until: return !w.condition || w.condition();
        case Routine::Wait::Kind::None: return true;
    }
    return true;
}

void RoutineScheduler::Resume(Entry& entry) {
    // A depth, not a flag: a resumed routine may start another, which is resumed inside it.
    ++resuming_;
    entry.handle.resume();
    --resuming_;
}

void RoutineScheduler::ResumeReady() {
    const size_t count = entries_.size();  // routines started during this pass wait a frame
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.cancelled || e.handle.done()) continue;
        if (e.ownerAlive.expired()) { e.cancelled = true; continue; }
        if (!Ready(e.handle.promise().wait)) continue;
        Resume(e);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    auto finished = [](const std::unique_ptr<Entry>& e) {
        if (!e->cancelled && !e->handle.done() && !e->ownerAlive.expired()) return false;
        // Entry has no destructor of its own to free the coroutine, so it is destroyed here,
        // before erase drops the entry.
        e->handle.destroy();
        return true;
    };
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), finished), entries_.end());
}

size_t RoutineScheduler::running() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return !e->cancelled && !e->handle.done() && !e->ownerAlive.expired();
    }));
}

}  // namespace kw
