/*
 * Keeps a layer's image enabled to match its dialog's own active flag.
 */
#include "scenes/DimWhileShown.h"

#include "engine/GameObject.h"
#include "engine/Image.h"

namespace kw {

void DimWhileShown::LateUpdate() {
    if (layer) layer->setEnabled(dialog && dialog->activeSelf());
}

void DimBehind(GameObject& layer, GameObject& dialog, Color32 color) {
    auto& image = layer.AddComponent<Image>();
    image.color = color;
    // Matches the dialog from the start, before the first LateUpdate runs.
    image.setEnabled(dialog.activeSelf());
    auto& dim = layer.AddComponent<DimWhileShown>();
    dim.dialog = &dialog;
    dim.layer = &image;
}

}  // namespace kw
