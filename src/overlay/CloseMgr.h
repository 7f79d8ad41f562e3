#pragma once
#include "engine/Component.h"
#include "engine/Lifetime.h"

namespace kw {

// Holds a close control back: hidden when it starts, shown 3 seconds of game
// time later, so an offer cannot be dismissed at a glance.
class CloseMgr : public Component {
public:
    static constexpr double kDelaySeconds = 3.0;

    void Start() override;
    void Show();

private:
    // Runs on the persistent bridge: a hidden object runs no routines of its own.
    static Routine ShowLater(Ref<CloseMgr> control);
};

}  // namespace kw
