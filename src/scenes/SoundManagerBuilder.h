#pragma once
#include "engine/AudioClip.h"

namespace kw {

class Scene;
class SoundManagerScript;

// A scene's sound manager: the object "soundManager_Script", tagged
// "soundmanager", with the main source (looping, for the menu music) on itself
// and every clip named for the desktop's synthesiser. With a background track,
// its first child is "gamePlayTrack", a looping source that starts with the
// scene. Then come "hornAudioSource_Component" and
// "GameoverAudioSource_Component" with the horn and result-jingle sources.
SoundManagerScript& MakeSoundManager(Scene& scene, AudioClipPtr backgroundTrack = nullptr);

}  // namespace kw
