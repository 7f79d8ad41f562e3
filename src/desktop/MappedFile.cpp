/*
 * Maps a regular, non-empty file for reading and unmaps it on destruction; a failure at any step
 * throws nothing and leaves the pointer null and the size zero.
 */
#include "desktop/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kw {

MappedFile::MappedFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    // A zero length would make mmap fail, so empty files stop here.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        void* mapped = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            data_ = mapped;
            size_ = static_cast<std::size_t>(info.st_size);
        }
    }
    close(fd);  // the mapping outlives the descriptor
}

MappedFile::~MappedFile() {
    if (data_) munmap(data_, size_);
}

}  // namespace kw
