/*
 * Builds an ordered list of possible assets folders from the running program's location and three
 * build-time paths, and picks the first that exists as a folder. DefaultAssetsDir does this once,
 * on its first call, and keeps the answer for the rest of the process.
 */
#include "engine/AssetsDir.h"

#include <system_error>

namespace kw {

AssetPlaces AssetPlaces::OfThisProgram() {
    std::error_code error;
    // On Linux this link names the running binary. If it can't be read, programDir stays empty and
    // Candidates leaves out the two places that depend on it.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return {error ? std::filesystem::path{} : program.parent_path(), KW_ASSETS_FROM_PROGRAM, KW_INSTALLED_ASSETS,
            KW_SOURCE_ASSETS};
}

std::vector<std::filesystem::path> AssetPlaces::Candidates() const {
    std::vector<std::filesystem::path> out;
    if (!programDir.empty()) {
        out.push_back(programDir / "assets");
        out.push_back((programDir / fromProgramDir).lexically_normal());
    }
    out.push_back(installedAssets);
    out.push_back(sourceAssets);
    return out;
}

std::filesystem::path FindAssetsDir(const AssetPlaces& places) {
    const std::vector<std::filesystem::path> candidates = places.Candidates();
    for (const auto& dir : candidates) {
        std::error_code error;
        if (std::filesystem::is_directory(dir, error)) return dir;
    }
    // Candidates adds its last two places unconditionally, so there is a last element even without
    // programDir.
    return candidates.back();
}

const std::filesystem::path& DefaultAssetsDir() {
    static const std::filesystem::path dir = FindAssetsDir(AssetPlaces::OfThisProgram());
    return dir;
}

}  // namespace kw
