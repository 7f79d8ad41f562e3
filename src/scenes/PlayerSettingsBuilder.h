#pragma once

namespace kw {

class GameObject;
class SoundManagerScript;

// The player's own settings in the settings window (the volumes, text size and
// joystick side on the right, reduced motion under the sound switch), built at
// their saved values, with the panel that saves and applies each change.
void BuildPlayerSettings(GameObject& settingsWindow, SoundManagerScript& sound);

}  // namespace kw
