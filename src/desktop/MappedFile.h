#pragma once
#include <cstddef>
#include <string>

namespace kw {

// A file's bytes mapped read-only into memory for the object's life. Pages are
// read when first touched and shared with the system's file cache, so a font
// of megabytes costs only the parts its glyphs use, with no read calls.
class MappedFile {
public:
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Null when the file could not be opened or mapped (or is empty).
    const void* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace kw
