#pragma once
#include <filesystem>
#include <string>

namespace kw {

// What a store may do in the data folder: write (this process holds the
// folder's lock), or only read (another process holds it).
enum class DataFolderAccess { Write, ReadOnly };

// One writing process per data folder. Two games that each rewrite the whole
// preference file from their own memory lose each other's changes, so the
// first process to start takes this lock and alone writes in the folder; a
// later one is told who has it and runs without writing anything there.
//
// The lock is flock(2) on the file kettlewick.lock in the folder, held for
// the life of the object. The kernel drops it when the process ends however
// it ends (a kill included), so there is never a stale lock to clear; the
// file itself stays and is never removed, since a lock on a removed file
// would no longer meet the next process's lock on a new one. The holder
// writes its process id into the file for the message of the next one, which
// names that process only while it is the one holding the lock (an id left by
// a game that has ended, under another program's lock, names nobody).
//
// In a browser, whose flock locks nothing, a Web Lock the page holds stands in for it
// (web/TabDataFolderLock.cpp in place of DataFolderFlock.cpp).
//
// Anyone can tell whether the folder is held by trying flock(LOCK_EX |
// LOCK_NB) on that file: it fails with EWOULDBLOCK while a game has it.
// Inside the game, AppServices::dataFolderAccess() says whether this process
// may write; only such a process tidies the folder (the preferences' temp
// files found there are then a dead process's, since no one else writes).
class DataFolderLock {
public:
    static constexpr char kFileName[] = "kettlewick.lock";

    // Tries once, never waits; the folder must exist.
    static DataFolderLock Take(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    bool held() const { return fd_ >= 0; }
    // Another process holds it. Otherwise, when it is not held either, the
    // lock file could not be opened or locked (no folder, an unwritable one, a
    // file system without locks): nothing tells of another game, and such a
    // process saves as usual (where the folder cannot be written, saving
    // fails and says so), rather than lose a lone player's progress.
    bool heldElsewhere() const { return heldElsewhere_; }
    // Why it is not held, as the end of a sentence; empty when it is held.
    const std::string& refusal() const { return refusal_; }

private:
    DataFolderLock() = default;

    int fd_ = -1;
    bool heldElsewhere_ = false;
    std::string refusal_;
};

}  // namespace kw
