#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace kw {

class GameObject;

// The back key in the gym: with a dialog open it closes the top one the way
// its own dismissing button does; with none open it pauses the level. Start
// (or a pad taken away) pauses with no dialog open and resumes from the pause.
class GymBackKey : public Component {
public:
    struct Dialog {
        GameObject* object = nullptr;
        // What back does while this dialog is the top one; empty where only
        // the dialog's own buttons lead on (the story, the form, the result).
        std::function<void()> close;
        bool isPause = false;  // Start closes it too
    };
    std::vector<Dialog> dialogs;  // the top-most first
    std::function<void()> pause;

    void Update() override;

private:
    const Dialog* TopDialog() const;
};

}  // namespace kw
