// The page links SDL_mixer into the program: its functions are there from the start.
#include "desktop/MixerLibrary.h"

namespace kw {

void OpenMixerLibraryAhead() {}

const MixerLibrary* Mixer(std::string*) {
    static const MixerLibrary linked{
#define KW_MIXER_LINKED(name) &Mix_##name,
        KW_MIXER_FUNCTIONS(KW_MIXER_LINKED)
#undef KW_MIXER_LINKED
    };
    return &linked;
}

}  // namespace kw
