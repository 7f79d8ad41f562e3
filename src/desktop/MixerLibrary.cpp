#include "desktop/MixerLibrary.h"

#include <dlfcn.h>

#include <future>
#include <mutex>

namespace kw {
namespace {

// The library's name as the system's loader knows it: the one its package installs.
constexpr char kLibrary[] = "libSDL2_mixer-2.0.so.0";

struct Opened {
    const MixerLibrary* library = nullptr;
    std::string problem;
};

// Never closed: the sound device's threads run its code until the process ends.
Opened Open() {
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return {nullptr, dlerror()};
    static MixerLibrary library;
#define KW_MIXER_FIND(name)                                                                         \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, "Mix_" #name));           \
    if (!library.name) return {nullptr, std::string(kLibrary) + " has no Mix_" #name};
    KW_MIXER_FUNCTIONS(KW_MIXER_FIND)
#undef KW_MIXER_FIND
    return {&library, {}};
}

std::once_flag started;
std::shared_future<Opened> opening;

}  // namespace

void OpenMixerLibraryAhead() {
    std::call_once(started, [] { opening = std::async(std::launch::async, Open).share(); });
}

const MixerLibrary* Mixer(std::string* problem) {
    OpenMixerLibraryAhead();
    const Opened& opened = opening.get();
    if (problem) *problem = opened.problem;
    return opened.library;
}

}  // namespace kw
