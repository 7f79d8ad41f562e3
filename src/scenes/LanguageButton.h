#pragma once
#include "engine/GameObject.h"
#include "ui/UiBuilder.h"

namespace kw {

// The publisher's language button in the settings window, at `place`; it shows
// itself only on the channel that offers a choice.
void BuildLanguageButton(GameObject& settingsWindow, const Place& place);

}  // namespace kw
