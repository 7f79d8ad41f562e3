#pragma once
#include <fstream>
#include <string>

namespace kw {

class MotionFeed;

// --record-motion FILE: the samples the game's sets are played from, written
// as the CSV --count-reps reads, a line each as it is fed to a detector. The
// stream must outlive the feed's use of it. False, with `error`, when the file
// cannot be made.
bool RecordMotionTo(const std::string& path, std::ofstream& out, MotionFeed& feed, std::string& error);

}  // namespace kw
