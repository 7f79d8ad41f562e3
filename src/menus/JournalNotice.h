#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

namespace kw {

class GameObject;
class Journal;

// Tells the player, once a run, that their sets are not being kept (no room
// left, the journal replaced or not writable): `notice` is shown for a few
// seconds. It sits on an object that stays active, so that its routine runs.
class JournalNotice : public Component {
public:
    static constexpr double kShowSeconds = 6.0;

    void Update() override;

    Journal* journal = nullptr;
    GameObject* notice = nullptr;

private:
    Routine HideLater();
};

}  // namespace kw
