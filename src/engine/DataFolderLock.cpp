/*
 * Hands the lock's descriptor from one object to another, leaving -1 behind so that only the new
 * owner closes it.
 */
#include "engine/DataFolderLock.h"

#include <unistd.h>

#include <utility>

namespace kw {

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), heldElsewhere_(other.heldElsewhere_), refusal_(std::move(other.refusal_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    // Self-assignment would otherwise close the descriptor being kept.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        heldElsewhere_ = other.heldElsewhere_;
        refusal_ = std::move(other.refusal_);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
}

}  // namespace kw
