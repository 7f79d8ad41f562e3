#pragma once
#include <string>
#include <vector>

#include "engine/MotionSample.h"

namespace kw {

class Engine;
class HeadlessDriver;

// A motion recording (the CSV --count-reps reads) for the script command
// `motion`; empty, with `error` set, when it cannot be read or holds no sample.
std::vector<MotionSample> ReadScriptMotion(const std::string& path, std::string& error);

// Plays the samples into the engine's motion feed as a controller's sensors
// would, each once the game's clock has run to its time and stamped with it,
// and returns when the last is in.
void PlayMotion(const std::vector<MotionSample>& samples, Engine& engine, HeadlessDriver& driver);

}  // namespace kw
