#pragma once
#include "engine/Scene.h"

namespace kw {

// Binds every fixed label of a freshly built scene to the string table: a label
// whose text is exactly the English text of a key gets a LocalizationText with
// that key, unless it already has one. Texts the game sets itself are kept out
// of the table, so those labels stay as they are.
void BindFixedLabels(Scene& scene);

// The builder followed by BindFixedLabels, for registering scenes.
SceneBuilder WithFixedLabels(SceneBuilder builder);

}  // namespace kw
