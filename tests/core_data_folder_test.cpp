/*
 * Checks that emptying a data folder clears what it should and refuses what it must not touch. The
 * tests work on real folders under a fresh root and look at what is left as well as at the
 * returned result.
 */
#include "CoreTestSupport.h"

#include <cstdlib>
#include <fstream>

#include "app/DataFolder.h"

namespace kw::testing {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, FreshDataEmptiesTheFolderButKeepsIt) {
    const fs::path root = FreshTestFolder();
    const fs::path dir = root / "data";
    fs::create_directories(dir / "screenshots" / "album");
    std::ofstream(dir / "preferences.json") << "{}";
    std::ofstream(dir / "screenshots" / "album" / "shot.png") << "png";
    fs::create_directories(root / "elsewhere");
    std::ofstream(root / "elsewhere" / "keep.txt") << "not the game's";
    fs::create_directory_symlink(root / "elsewhere", dir / "link");  // removed as a link, never followed
    std::string error;
    ASSERT_TRUE(EmptyDataFolder(dir, error)) << error;
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_TRUE(fs::exists(root / "elsewhere" / "keep.txt"));

    // The folder was just emptied, so neither level of this path exists and both must be created.
    const fs::path missing = dir / "not" / "yet";
    ASSERT_TRUE(EmptyDataFolder(missing, error)) << error;
    EXPECT_TRUE(fs::is_directory(missing));
    fs::remove_all(root);
}

TEST(DataFolder, RefusesFoldersThatCannotBeTheGamesOwn) {
    const fs::path dir = FreshTestFolder();
    std::ofstream(dir / "plain-file") << "x";
    // The working directory belongs to the whole process: the "." and ".." cases depend on the
    // change below, and it is put back before the folder is removed.
    const fs::path cwd = fs::current_path();
    fs::create_directories(dir / "inside");
    fs::current_path(dir / "inside");
    struct Case { fs::path folder; const char* says; };
    const Case cases[] = {
        {"/", "root of the file system"},
        {std::getenv("HOME") ? std::getenv("HOME") : "/root", "holds"},
        {".", "holds"},
        {"..", "holds"},       // holds the current folder
        {dir / "inside" / ".." / "plain-file", "is not a folder"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(EmptyDataFolder(c.folder, error)) << c.folder;
        // The message is compared too, so a folder refused for a different reason still fails the
        // case.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.folder << " said: " << error;
    }
    fs::current_path(cwd);
    EXPECT_TRUE(fs::exists(dir / "plain-file"));
    EXPECT_TRUE(fs::is_directory(dir / "inside"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kw::testing
