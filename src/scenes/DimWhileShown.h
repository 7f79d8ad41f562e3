#pragma once
#include "engine/Color32.h"
#include "engine/Component.h"

namespace kw {

class GameObject;
class Image;

// The dimming layer of a dialog that the game shows and hides by itself: the
// layer stays in the scene, drawn (and taking the touches) only while the
// dialog shows.
class DimWhileShown : public Component {
public:
    GameObject* dialog = nullptr;
    Image* layer = nullptr;

    void LateUpdate() override;
};

// Gives `layer` (a full-screen group, the dialog's parent) the dimming `color`,
// drawn while `dialog` shows.
void DimBehind(GameObject& layer, GameObject& dialog, Color32 color);

}  // namespace kw
