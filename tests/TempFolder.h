#pragma once
// A folder of a test's own, made new in the system's temp folder ($TMPDIR, else
// /tmp) and removed with all it holds when the test is done with it.
#include <gtest/gtest.h>
#include <stdlib.h>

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

// A folder of its own for the running test, named after it.
inline TempFolder FreshTestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return TempFolder(std::string("kw-test-") + info->test_suite_name() + "." + info->name());
}

}  // namespace kw::testing
