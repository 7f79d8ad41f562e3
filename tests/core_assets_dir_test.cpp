#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CoreTestSupport.h"
#include "engine/AssetsDir.h"

namespace kw::testing {
namespace {

namespace fs = std::filesystem;

// An installed tree (prefix/games/kettlewick, prefix/share/kettlewick) that was
// moved, the place the build was configured to install the assets, and a source
// tree: each place is taken away in turn, and the next one is found.
TEST(AssetsDir, BesideTheProgramThenTheInstallThenTheSourceTree) {
    const TempFolder root = FreshTestFolder();
    const AssetPlaces places{root / "moved" / "games", "../share/kettlewick",
                             root / "configured" / "share" / "kettlewick", root / "source" / "assets"};
    const fs::path beside = root / "moved" / "games" / "assets";
    const fs::path moved = root / "moved" / "share" / "kettlewick";
    const fs::path configured = places.installedAssets;
    for (const fs::path& dir : {beside, moved, configured, places.sourceAssets}) fs::create_directories(dir);

    for (const fs::path& expected : {beside, moved, configured, places.sourceAssets}) {
        SCOPED_TRACE(expected.string());
        EXPECT_EQ(FindAssetsDir(places), expected);
        fs::remove_all(expected);
    }
    // Nowhere: the source tree's path, so the missing files are named where a developer expects them.
    EXPECT_EQ(FindAssetsDir(places), places.sourceAssets);
}

TEST(AssetsDir, AFileNamedLikeTheFolderIsPassedOverAndAnUnknownProgramFolderIsSkipped) {
    const TempFolder root = FreshTestFolder();
    fs::create_directories(root / "bin");
    { std::ofstream(root / "bin" / "assets") << "not a folder"; }
    fs::create_directories(root / "share" / "kettlewick");
    EXPECT_EQ(FindAssetsDir({root / "bin", "../share/kettlewick", root / "none", root / "src"}),
              root / "share" / "kettlewick");

    const AssetPlaces unknown{{}, "../share/kettlewick", root / "installed", root / "src"};
    EXPECT_EQ(unknown.Candidates(), (std::vector<fs::path>{root / "installed", root / "src"}));
}

}  // namespace
}  // namespace kw::testing
