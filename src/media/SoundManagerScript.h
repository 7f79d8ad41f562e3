#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace kw {

class AudioSource;
class GameObject;

// The one sound manager of a scene. Screens ask for an effect by name and the
// manager picks the clip, the source it sounds on, and whether it overlaps or
// replaces what that source plays. It never looks at the sound setting: the
// screens that own the setting mute its sources instead.
class SoundManagerScript : public Component {
public:
    AudioSource* audioSource_Component = nullptr;         // taken from this object when the scene starts
    AudioSource* hornAudioSource_Component = nullptr;
    AudioSource* GameoverAudioSource_Component = nullptr;  // the result jingles
    AudioClipPtr buttonClick_Clip;
    AudioClipPtr lightOnOff_Clip;
    AudioClipPtr selection_Clip;
    AudioClipPtr mainmenu_Clip;
    AudioClipPtr horn_Clip;
    AudioClipPtr levelComplete_Clip;
    AudioClipPtr levelFailed_Clip;
    AudioClipPtr xpIncreament_Clip;
    AudioClipPtr carPurchased_Clip;
    AudioClipPtr timerWarning_Clip;
    AudioClipPtr robotToCar_Clip;
    AudioClipPtr carToRobot_Clip;
    AudioClipPtr blast_Clip;
    AudioClipPtr punchSound;
    AudioClipPtr stickManPunchSound;
    AudioClipPtr cameraClick;
    GameObject* gamePlayTrack = nullptr;  // hidden when a level ends

    // Awake rather than Start, so that screens may ask for sounds in their own Start.
    void Awake() override;

    // Plays the effect of that exact (case-sensitive) name; an unknown or
    // missing name plays nothing.
    void PlayAudioClip(std::string_view currentClipName);
    void PlayAudioClip(const char* currentClipName);
    // How often `name` was asked for, whether it plays or not (the silent
    // "charSound" of the story's typing among them).
    int RequestCount(std::string_view name) const;

private:
    std::map<std::string, int, std::less<>> requests_;
    void PlayJingle(const AudioClipPtr& jingle);
};

// Gives every clip field of `manager` a clip named after the field (without a
// "_Clip" ending: "buttonClick", "carPurchased", "xpIncreament", …); the desktop
// synthesises each sound from its clip's name, so no sound files are needed.
void UseNamedClips(SoundManagerScript& manager);
// A clip known by its name only, for the desktop to synthesise.
AudioClipPtr NamedClip(std::string_view name);

}  // namespace kw
