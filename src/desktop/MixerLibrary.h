#pragma once
#include <SDL_mixer.h>

#include <string>

namespace kw {

// The SDL_mixer functions the game calls, as one table.
#define KW_MIXER_FUNCTIONS(X)                                                                                 \
    X(OpenAudio) X(QuerySpec) X(CloseAudio) X(AllocateChannels) X(GroupChannel) X(GroupAvailable) X(GroupCount) \
    X(GroupOldest) X(QuickLoad_RAW) X(FreeChunk) X(PlayChannel) X(HaltChannel) X(Playing) X(Pause) X(Resume)   \
    X(Volume) X(RegisterEffect) X(LoadMUS) X(FreeMusic) X(PlayMusic) X(HaltMusic) X(PauseMusic) X(ResumeMusic) \
    X(PlayingMusic) X(VolumeMusic)

struct MixerLibrary {
#define KW_MIXER_MEMBER(name) decltype(&Mix_##name) name = nullptr;
    KW_MIXER_FUNCTIONS(KW_MIXER_MEMBER)
#undef KW_MIXER_MEMBER
};

// SDL_mixer is opened while the program runs, not as it starts: with the
// decoders it links (a MIDI synthesiser with its sound servers, glib and
// readline among them) it is a sixth of the libraries the program would load
// before its first line, and none of them is needed to show the first frame.

// Starts opening the library on a thread of its own; once is enough.
void OpenMixerLibraryAhead();
// Its functions, waiting for the opening if it is still under way; null when
// it cannot be opened (`problem` says why).
const MixerLibrary* Mixer(std::string* problem = nullptr);

}  // namespace kw
