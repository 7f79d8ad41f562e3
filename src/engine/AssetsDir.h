#pragma once
#include <filesystem>
#include <vector>

namespace kw {

// Where the game looks for its assets folder, in order: beside the program
// (assets/), then where the install put them (first as reached from the
// program's own folder, so a moved install still finds them, then where the
// build was configured to install them), then the source tree the program was
// built from.
struct AssetPlaces {
    std::filesystem::path programDir;
    std::filesystem::path fromProgramDir;  // relative, e.g. ../share/kettlewick from PREFIX/games
    std::filesystem::path installedAssets;
    std::filesystem::path sourceAssets;

    // The places of this program: its own folder, and the install and source tree it was built with.
    static AssetPlaces OfThisProgram();

    std::vector<std::filesystem::path> Candidates() const;
};

// The first candidate that is a folder; the last one when none is.
std::filesystem::path FindAssetsDir(const AssetPlaces& places);

// The assets folder of this program.
const std::filesystem::path& DefaultAssetsDir();

}  // namespace kw
