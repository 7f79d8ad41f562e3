#pragma once
#include <functional>
#include <vector>

namespace kw {

// The listeners of a widget's event (a click, a value change), called in the
// order they were added. A listener may add listeners; those wait for the next call.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Listener> now = listeners_;
        for (const auto& listener : now) listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace kw
