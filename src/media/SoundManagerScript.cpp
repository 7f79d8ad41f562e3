/*
 * Turns an effect's name into a sound by way of one constant table, whose rows hold the name, the
 * clip field, the source and the manner of playing. A request is counted first, then looked up,
 * and then either played on the main or horn source or passed to the jingle path, which also stops
 * the main source and hides the gameplay track. A null source leaves the effect counted but
 * silent. The last functions fill the clip fields with clips that carry a name and no samples.
 */
#include "media/SoundManagerScript.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"

namespace kw {

namespace {

using ClipField = AudioClipPtr SoundManagerScript::*;

enum class How {
    Once,        // over whatever the main source plays; its clip stays
    SetAndPlay,  // becomes the source's clip, from its beginning
    SetAndStop,  // becomes the horn's clip, and the horn stops
    Jingle,      // the result jingle: main source stopped, gameplay track hidden
};
enum class On { Main, Horn, Result };

struct Effect {
    std::string_view name;
    ClipField clip;
    On source;
    How how;
};

using S = SoundManagerScript;
// horn_Clip serves three rows: hornStart and hornStop set it on the horn source, while trafficHorn
// plays it once over the main source, leaving that source's own clip in place.
constexpr Effect kEffects[] = {
    {"buttonClick", &S::buttonClick_Clip, On::Main, How::Once},
    {"cameraClick", &S::cameraClick, On::Main, How::Once},
    {"punchSound", &S::punchSound, On::Main, How::Once},
    {"stickManPunchSound", &S::stickManPunchSound, On::Main, How::Once},
    {"selection", &S::selection_Clip, On::Main, How::SetAndPlay},
    {"mainmenu", &S::mainmenu_Clip, On::Main, How::SetAndPlay},
    {"hornStart", &S::horn_Clip, On::Horn, How::SetAndPlay},
    {"hornStop", &S::horn_Clip, On::Horn, How::SetAndStop},
    {"levelFailed", &S::levelFailed_Clip, On::Result, How::Jingle},
    {"levelComplete", &S::levelComplete_Clip, On::Result, How::Jingle},
    {"hitCount", &S::xpIncreament_Clip, On::Main, How::Once},
    {"lightOnOff", &S::lightOnOff_Clip, On::Main, How::Once},
    {"successfullyPurchased", &S::carPurchased_Clip, On::Main, How::Once},
    {"timerWarning", &S::timerWarning_Clip, On::Main, How::Once},
    {"trafficHorn", &S::horn_Clip, On::Main, How::Once},
    {"robotToCar", &S::robotToCar_Clip, On::Main, How::Once},
    {"carToRobot", &S::carToRobot_Clip, On::Main, How::Once},
    {"blast", &S::blast_Clip, On::Main, How::Once},
};

const Effect* FindEffect(std::string_view name) {
    for (const Effect& effect : kEffects)
        if (effect.name == name) return &effect;
    return nullptr;
}

}  // namespace

void SoundManagerScript::Awake() { audioSource_Component = gameObject().GetComponent<AudioSource>(); }

void SoundManagerScript::PlayAudioClip(const char* currentClipName) {
    // A string literal picks this overload, and building a string_view from a null pointer is
    // undefined behaviour, so null is dropped here, uncounted.
    if (currentClipName) PlayAudioClip(std::string_view(currentClipName));
}

int SoundManagerScript::RequestCount(std::string_view name) const {
    // The map's transparent comparator lets find take the string_view without building a string.
    const auto found = requests_.find(name);
    return found == requests_.end() ? 0 : found->second;
}

void SoundManagerScript::PlayAudioClip(std::string_view currentClipName) {
    ++requests_[std::string(currentClipName)];
    const Effect* effect = FindEffect(currentClipName);
    if (!effect) return;
    const AudioClipPtr& clip = this->*effect->clip;
    // Jingles leave before a source is chosen, since they act on two sources and must hide the
    // track even when both are null. No On::Result row gets further, so the choice below is only
    // between horn and main.
    if (effect->how == How::Jingle) return PlayJingle(clip);

    AudioSource* source = effect->source == On::Horn ? hornAudioSource_Component : audioSource_Component;
    if (!source) return;
    switch (effect->how) {
        case How::Once:
            source->PlayOneShot(clip);
            break;
        case How::SetAndPlay:
            source->clip = clip;
            source->Play();
            break;
        case How::SetAndStop:
            source->clip = clip;
            source->Stop();
            break;
        case How::Jingle:
            break;
    }
}

void SoundManagerScript::PlayJingle(const AudioClipPtr& jingle) {
    if (audioSource_Component) audioSource_Component->Stop();
    if (GameoverAudioSource_Component) {
        GameoverAudioSource_Component->clip = jingle;
        GameoverAudioSource_Component->Play();
    }
    if (gamePlayTrack) gamePlayTrack->SetActive(false);
}

AudioClipPtr NamedClip(std::string_view name) { return AudioClip::FromSamples(std::string(name), 44100, {}); }

void UseNamedClips(SoundManagerScript& manager) {
    struct Named { ClipField field; std::string_view name; };
    static constexpr Named kNamed[] = {
        {&S::buttonClick_Clip, "buttonClick"},     {&S::lightOnOff_Clip, "lightOnOff"},
        {&S::selection_Clip, "selection"},         {&S::mainmenu_Clip, "mainmenu"},
        {&S::horn_Clip, "horn"},                   {&S::levelComplete_Clip, "levelComplete"},
        {&S::levelFailed_Clip, "levelFailed"},     {&S::xpIncreament_Clip, "xpIncreament"},
        {&S::carPurchased_Clip, "carPurchased"},   {&S::timerWarning_Clip, "timerWarning"},
        {&S::robotToCar_Clip, "robotToCar"},       {&S::carToRobot_Clip, "carToRobot"},
        {&S::blast_Clip, "blast"},                 {&S::punchSound, "punchSound"},
        {&S::stickManPunchSound, "stickManPunchSound"}, {&S::cameraClick, "cameraClick"},
    };
    // The field is a pointer to member, so each row writes one clip of the manager given; clips
    // set before are replaced.
    for (const Named& named : kNamed) manager.*named.field = NamedClip(named.name);
}

}  // namespace kw
