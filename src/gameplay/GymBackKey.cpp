#include "gameplay/GymBackKey.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace kw {

void GymBackKey::Update() {
    if (!engine().input().GetKeyDown(Key::Escape)) return;
    for (const Dialog& dialog : dialogs) {
        if (!dialog.object || !dialog.object->activeInHierarchy()) continue;
        if (dialog.close) dialog.close();
        return;
    }
    if (pause) pause();
}

}  // namespace kw
