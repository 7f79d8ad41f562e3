#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kw {

class Log;

// Text resources by path below the assets folder ("My/lang" is assets/My/lang.txt
// or assets/My/lang). A missing resource is one log line and no text.
class Resources {
public:
    Resources(std::filesystem::path root, Log& log) : root_(std::move(root)), log_(log) {}

    std::optional<std::string> LoadText(std::string_view path) const;
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    Log& log_;
};

}  // namespace kw
