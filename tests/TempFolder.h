#pragma once
// A folder of a test's own, made new in the system's temp folder ($TMPDIR, else
// /tmp) and removed with all it holds when the test is done with it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace kw::testing {

class TempFolder {
public:
    // `name` ("kw-..." by custom), a dash and six letters of its own, in `place`.
    explicit TempFolder(std::string name, const std::filesystem::path& place = std::filesystem::temp_directory_path()) {
        std::replace(name.begin(), name.end(), '/', '_');
        std::string pattern = (place / (name.substr(0, 200) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        path_ = pattern;
        // Open to all as mkdir under the usual umask leaves a folder (mkdtemp keeps
        // it to its owner): a test that drops to another user passes through it.
        using std::filesystem::perms;
        std::filesystem::permissions(path_, perms::owner_all | perms::group_read | perms::group_exec |
                                                perms::others_read | perms::others_exec);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(TempFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& part) const { return path_ / part; }

private:
    std::filesystem::path path_;
};

// Whether a user who is neither owner nor group may pass through every folder of `path`.
inline bool EveryUserPasses(const std::filesystem::path& path) {
    for (std::filesystem::path p = std::filesystem::absolute(path);; p = p.parent_path()) {
        struct stat status {};
        if (::stat(p.c_str(), &status) != 0 || !(status.st_mode & S_IXOTH)) return false;
        if (p == p.parent_path()) return true;
    }
}

// The system's temp folder, or /tmp when that is private (a TMPDIR of mode 700); empty when neither will do.
inline std::filesystem::path PlaceEveryUserReaches() {
    for (const std::filesystem::path& place : {std::filesystem::temp_directory_path(), std::filesystem::path("/tmp")})
        if (EveryUserPasses(place)) return place;
    return {};
}

// The variable through which a test process tells its children where its folder is.
inline std::string TestFolderVariable(pid_t process) { return "KW_TEST_FOLDER_OF_" + std::to_string(process); }

// A folder of its own for the running test, named after it. A death test's child
// runs the test again in a process of its own and dies there, leaving its folder
// behind: so a child makes it inside its parent's, which the parent removes.
inline TempFolder FreshTestFolder(const std::filesystem::path& place = std::filesystem::temp_directory_path()) {
    const char* parents = std::getenv(TestFolderVariable(::getppid()).c_str());
    if (parents && std::filesystem::is_directory(parents)) return TempFolder("kw-child", parents);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    TempFolder folder(std::string("kw-test-") + info->test_suite_name() + "." + info->name(), place);
    ::setenv(TestFolderVariable(::getpid()).c_str(), folder.path().c_str(), 1);
    return folder;
}

}  // namespace kw::testing
