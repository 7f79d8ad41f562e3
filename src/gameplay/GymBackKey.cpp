/*
 * Turns a back press, a Start press or a lost pad into at most one action per frame: pausing, or
 * closing the first listed dialog that is active.
 */
#include "gameplay/GymBackKey.h"

#include "engine/GameKeys.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace kw {

const GymBackKey::Dialog* GymBackKey::TopDialog() const {
    for (const Dialog& dialog : dialogs)
        if (dialog.object && dialog.object->activeInHierarchy()) return &dialog;
    return nullptr;
}

void GymBackKey::Update() {
    const Input& input = engine().input();
    const bool back = BackPressed(input), start = StartPressed(input);
    if (!back && !start && !input.padLost()) return;
    // A lost pad alone closes nothing, and a dialog without a close function swallows the press
    // instead of pausing.
    const Dialog* top = TopDialog();
    if (!top) {
        if (pause) pause();
    } else if ((back || (start && top->isPause)) && top->close) {
        top->close();
    }
}

}  // namespace kw
