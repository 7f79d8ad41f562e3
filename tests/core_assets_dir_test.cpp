#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CoreTestSupport.h"
#include "platform/AssetsDir.h"

namespace kw::testing {
namespace {

namespace fs = std::filesystem;

// An installed tree (prefix/bin/kettlewick, prefix/share/kettlewick), a prefix
// the build was configured with, and a source tree: each place is taken away
// in turn, and the next one is found.
TEST(AssetsDir, BesideTheProgramThenTheInstallPrefixThenTheSourceTree) {
    const fs::path root = FreshTestFolder();
    const AssetPlaces places{root / "moved" / "bin", root / "configured", root / "source" / "assets"};
    const fs::path beside = root / "moved" / "bin" / "assets";
    const fs::path movedPrefix = root / "moved" / "share" / "kettlewick";
    const fs::path configuredPrefix = root / "configured" / "share" / "kettlewick";
    for (const fs::path& dir : {beside, movedPrefix, configuredPrefix, places.sourceAssets}) fs::create_directories(dir);

    for (const fs::path& expected : {beside, movedPrefix, configuredPrefix, places.sourceAssets}) {
        SCOPED_TRACE(expected.string());
        EXPECT_EQ(FindAssetsDir(places), expected);
        fs::remove_all(expected);
    }
    // Nowhere: the source tree's path, so the missing files are named where a developer expects them.
    EXPECT_EQ(FindAssetsDir(places), places.sourceAssets);
    fs::remove_all(root);
}

TEST(AssetsDir, AFileNamedLikeTheFolderIsPassedOverAndAnUnknownProgramFolderIsSkipped) {
    const fs::path root = FreshTestFolder();
    fs::create_directories(root / "bin");
    { std::ofstream(root / "bin" / "assets") << "not a folder"; }
    fs::create_directories(root / "share" / "kettlewick");
    EXPECT_EQ(FindAssetsDir({root / "bin", root / "none", root / "src"}), root / "share" / "kettlewick");

    const AssetPlaces unknown{{}, root / "prefix", root / "src"};
    EXPECT_EQ(unknown.Candidates(), (std::vector<fs::path>{root / "prefix" / "share" / "kettlewick", root / "src"}));
    fs::remove_all(root);
}

}  // namespace
}  // namespace kw::testing
