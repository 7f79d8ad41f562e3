/*
 * Checks a bounded store of records that trims itself in steps, and the count it gives of records
 * that went before anyone took them. The log and the headless audio device are then filled well
 * past their limits to show that both stay within twice their kept number.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/HeadlessAudioDevice.h"
#include "engine/Log.h"
#include "engine/RecentRecords.h"

namespace kw::testing {
namespace {

std::vector<int> Numbers(int from, int to) {
    std::vector<int> out;
    // Both ends are included, so from 5 to 7 gives three numbers.
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

// Capacity 3: past six records the oldest go, down to the newest three.
TEST(RecentRecords, KeepsTheNewestAndCountsWhatWentUntaken) {
    RecentRecords<int> records(3);
    for (int i = 1; i <= 2; ++i) records.Add(i);
    // Starts at a wrong value, so the zero below proves that TakeNew writes the count even when
    // nothing was missed.
    size_t missed = 99;
    EXPECT_EQ(records.TakeNew(&missed), Numbers(1, 2));
    EXPECT_EQ(missed, 0u);

    for (int i = 3; i <= 6; ++i) records.Add(i);
    EXPECT_EQ(records.kept(), Numbers(1, 6)) << "at twice the capacity nothing goes yet";
    records.Add(7);
    EXPECT_EQ(records.kept(), Numbers(5, 7));
    // Records 1 to 4 were dropped. This total also includes those already taken, unlike the missed
    // count below.
    EXPECT_EQ(records.dropped(), 4u);
    EXPECT_EQ(records.TakeNew(&missed), Numbers(5, 7));
    EXPECT_EQ(missed, 2u) << "1 and 2 had been taken; 3 and 4 went unseen";
    EXPECT_EQ(records.TakeNew(&missed), std::vector<int>{});
    EXPECT_EQ(missed, 0u);

    for (int i = 8; i <= 30; ++i) records.Add(i);
    EXPECT_LE(records.kept().size(), 6u);
    EXPECT_EQ(records.kept().back(), 30);
    const std::vector<int> fresh = records.TakeNew(&missed);
    EXPECT_EQ(fresh.back(), 30);
    // Records 8 to 30 are 23, however the trimming happened to fall.
    EXPECT_EQ(fresh.size() + missed, 23u) << "every record since the last take is either given or counted";
}

// The records a headless run keeps stay bounded however long it runs.
TEST(RecentRecords, LogAndSoundRecordsStayBoundedInALongRun) {
    Log log;
    for (int i = 0; i < 10 * static_cast<int>(Log::kKeptLines); ++i) log.Write("line " + std::to_string(i));
    EXPECT_LE(log.lines().size(), 2 * Log::kKeptLines);
    EXPECT_TRUE(log.Contains("line " + std::to_string(10 * Log::kKeptLines - 1)));
    EXPECT_NE(log.lines().front(), "line 0");
    size_t missed = 0;
    // Nothing was taken before, so given and missed together must equal all the lines written.
    EXPECT_EQ(log.TakeNew(&missed).size() + missed, 10 * Log::kKeptLines);

    HeadlessAudioDevice device;
    for (size_t i = 0; i < 10 * HeadlessAudioDevice::kKeptRecords; ++i) device.Submit({});
    EXPECT_LE(device.records().size(), 2 * HeadlessAudioDevice::kKeptRecords);
}

}  // namespace
}  // namespace kw::testing
