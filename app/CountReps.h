#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>

#include "journal/Exercise.h"

namespace kw {

// The largest recording --count-reps reads: an hour at 200 samples a second.
inline constexpr std::size_t kLargestRecordingBytes = 64u << 20;

// --count-reps FILE --exercise NAME: counts the repetitions of `exercise` in
// the recording at `file` ("-": standard input) and writes their number on the
// first line of `out`, then the time of each, one a line. Where a device in
// the hand sees the exercise poorly, a line on `err` says so. The exit status:
// 0; 1 when the file is no recording (a line on `err` gives the line and why);
// 2 when it cannot be read.
int CountReps(const std::string& file, Exercise exercise, std::ostream& out, std::ostream& err);

// The exercise names --exercise takes, as the help and its error say them.
std::string ExerciseNamesWanted();

}  // namespace kw
