/*
 * Builds one object holding the sound manager and the main music source, with child objects for
 * the other sources, whose addresses go into the manager's fields.
 */
#include "scenes/SoundManagerBuilder.h"

#include "media/SoundManagerScript.h"
#include "engine/AudioSource.h"
#include "engine/Scene.h"

namespace kw {

SoundManagerScript& MakeSoundManager(Scene& scene, AudioClipPtr backgroundTrack) {
    GameObject& object = scene.CreateObject("soundManager_Script");
    object.setTag("soundmanager");
    // The main source's own clip is the menu's music; what it lays over that are effects.
    auto& main = object.AddComponent<AudioSource>();
    main.loop = true;
    main.bus = AudioBus::Music;
    auto& manager = object.AddComponent<SoundManagerScript>();
    UseNamedClips(manager);

    // Without a track no child is made and gamePlayTrack is left as the component initialises it.
    // The test must precede the move below, which empties the pointer.
    if (backgroundTrack) {
        GameObject& track = scene.CreateObject("gamePlayTrack", object);
        auto& music = track.AddComponent<AudioSource>();
        music.clip = std::move(backgroundTrack);
        music.loop = true;
        music.bus = AudioBus::Music;
        music.playOnAwake = true;
        music.setVolume(0.6f);
        manager.gamePlayTrack = &track;
    }
    auto& horn = scene.CreateObject("hornAudioSource_Component", object).AddComponent<AudioSource>();
    // Looping, so once started the horn sounds until something stops it.
    horn.loop = true;
    manager.hornAudioSource_Component = &horn;
    manager.GameoverAudioSource_Component =
        &scene.CreateObject("GameoverAudioSource_Component", object).AddComponent<AudioSource>();
    return manager;
}

}  // namespace kw
