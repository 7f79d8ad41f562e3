#pragma once
#include <vector>

#include "journal/SetRecord.h"

namespace kw {

// A made-up history of sets over the last `days` days up to today by `clock`,
// the same every time: a few levels most days, some days off, now and then a
// failed or abandoned set. For pictures and trials of the progress screen
// (the script command journal-sample); it goes through the journal like any set.
std::vector<SetRecord> SampleHistory(const JournalClock& clock, int days);

}  // namespace kw
