/*
 * Gives each kind of audio request the fixed word by which it is printed.
 */
#include "engine/AudioDevice.h"

namespace kw {

std::string_view AudioRequestKindName(AudioRequestKind kind) {
    switch (kind) {
        case AudioRequestKind::Play: return "play";
        case AudioRequestKind::OneShot: return "oneshot";
        case AudioRequestKind::Stop: return "stop";
        case AudioRequestKind::Pause: return "pause";
        case AudioRequestKind::UnPause: return "unpause";
        case AudioRequestKind::Mute: return "mute";
        case AudioRequestKind::Unmute: return "unmute";
        case AudioRequestKind::Volume: return "volume";
    }
    // Each enumerator returns above, so only a value outside the enum gets here.
    return "?";
}

}  // namespace kw
