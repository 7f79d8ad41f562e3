#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace kw {

// What a long run has recorded, newest kept: past twice `capacity` the oldest
// half goes at once (so adding stays cheap), and records that went before
// anyone took them are counted, so a reader can say that some are missing.
template <class T>
class RecentRecords {
public:
    explicit RecentRecords(size_t capacity) : capacity_(std::max<size_t>(capacity, 1)) {}

    void Add(T record) {
        records_.push_back(std::move(record));
        if (records_.size() > 2 * capacity_) DropOldest(records_.size() - capacity_);
    }
    // The records kept, oldest first: at least the newest `capacity` of them.
    const std::vector<T>& kept() const { return records_; }
    // The records added since the previous call; `missed`, when given, gets how
    // many of those went before this call could take them.
    std::vector<T> TakeNew(size_t* missed = nullptr) {
        std::vector<T> fresh(records_.begin() + static_cast<std::ptrdiff_t>(taken_), records_.end());
        taken_ = records_.size();
        if (missed) *missed = missed_;
        missed_ = 0;
        return fresh;
    }
    // Every record that went, taken or not.
    size_t dropped() const { return dropped_; }
    void Clear() {
        records_.clear();
        taken_ = 0;
        missed_ = 0;
    }

private:
    void DropOldest(size_t count) {
        records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(count));
        missed_ += count > taken_ ? count - taken_ : 0;
        taken_ = taken_ > count ? taken_ - count : 0;
        dropped_ += count;
    }

    size_t capacity_;
    std::vector<T> records_;
    size_t taken_ = 0;
    size_t missed_ = 0;
    size_t dropped_ = 0;
};

}  // namespace kw
