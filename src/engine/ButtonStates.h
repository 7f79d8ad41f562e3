#pragma once
#include <set>
#include <vector>

namespace kw {

// Which of a device's buttons are held, went down or came up this frame. Presses
// and releases are queued between frames and applied in arrival order when the
// frame begins: one released and pressed again between two frames still went
// down, and one pressed and released still went down and up.
template <class Button>
class ButtonStates {
public:
    void Queue(Button button, bool down) { queued_.push_back({button, down}); }

    void BeginFrame() {
        down_.clear();
        up_.clear();
        for (const Event& e : queued_) {
            if (e.down) {
                if (!held_.count(e.button)) down_.insert(e.button);
                held_.insert(e.button);
            } else if (held_.erase(e.button)) {
                up_.insert(e.button);
            }
        }
        queued_.clear();
    }

    // Taken by the one that acted on it: the rest of the frame sees it held, not gone down.
    void Spend(Button b) { down_.erase(b); }
    void SpendAll() { down_.clear(); }

    bool Down(Button b) const { return down_.count(b) > 0; }
    bool Held(Button b) const { return held_.count(b) > 0 || Down(b); }
    bool Up(Button b) const { return up_.count(b) > 0; }
    const std::set<Button>& held() const { return held_; }
    // Any button held or gone down this frame (one pressed and released between frames is not held).
    bool AnyHeldOrDown() const { return !held_.empty() || !down_.empty(); }

private:
    struct Event { Button button; bool down; };
    std::vector<Event> queued_;
    std::set<Button> held_, down_, up_;
};

}  // namespace kw
