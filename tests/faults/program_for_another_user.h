#pragma once
// The game program and its assets copied where every user can reach them, for a
// run as another user: the build may lie in a folder that only its owner enters
// (a clone in a home folder of mode 700, or in what mktemp -d makes).
#include <filesystem>

#include "TempFolder.h"
#include "engine/AssetsDir.h"

namespace kw::testing {

class ProgramForAnotherUser {
public:
    // In a folder of its own in `place`, a place every user reaches.
    explicit ProgramForAnotherUser(const std::filesystem::path& place) : folder_("kw-program-for-another-user", place) {
        namespace fs = std::filesystem;
        const fs::path program(KW_GAME_PROGRAM);
        // Where the game would find its assets, beside the program or further off.
        AssetPlaces places = AssetPlaces::OfThisProgram();
        places.programDir = program.parent_path();
        fs::copy(FindAssetsDir(places), folder_ / "assets", fs::copy_options::recursive);
        fs::copy_file(program, this->program());
        // Open to others, whatever the umask the build and the clone were made with.
        const auto open = [](const fs::path& path, bool passable) {
            fs::permissions(path, fs::perms::others_read | (passable ? fs::perms::others_exec : fs::perms::none),
                            fs::perm_options::add);
        };
        open(this->program(), true);
        open(folder_ / "assets", true);
        for (const auto& entry : fs::recursive_directory_iterator(folder_ / "assets"))
            open(entry.path(), entry.is_directory());
    }

    const std::filesystem::path& folder() const { return folder_.path(); }
    std::filesystem::path program() const { return folder_ / "kettlewick"; }

private:
    TempFolder folder_;
};

}  // namespace kw::testing
