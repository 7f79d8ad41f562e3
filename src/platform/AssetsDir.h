#pragma once
#include <filesystem>
#include <vector>

namespace kw {

// Where the game looks for its assets folder, in order: beside the program
// (assets/), then the install prefix (share/kettlewick/, first as reached from
// the program's own bin/, so a moved install still finds it, then the prefix the
// build was configured with), then the source tree the program was built from.
struct AssetPlaces {
    std::filesystem::path programDir;
    std::filesystem::path installPrefix;
    std::filesystem::path sourceAssets;

    // The places of this program: its own folder, and the prefix and source tree it was built with.
    static AssetPlaces OfThisProgram();

    std::vector<std::filesystem::path> Candidates() const;
};

// The first candidate that is a folder; the last one when none is.
std::filesystem::path FindAssetsDir(const AssetPlaces& places);

// The assets folder of this program.
const std::filesystem::path& DefaultAssetsDir();

}  // namespace kw
