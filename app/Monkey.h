#pragma once
#include <cstdint>
#include <ostream>

namespace kw {

class Engine;

struct MonkeyRun {
    std::uint32_t seed = 0;
    long steps = 20000;
};

// A seeded player that, from a launch, does whatever a player could do right now
// (press what is on show, steer, tap a station, type, go back, wait, answer or
// ignore the host) while the game is held to PlayWatch's rules after every line.
// Writes one coverage line and returns 0; or, at the first broken rule, writes
// the report and a script that replays the way there under `--script`, and returns 1.
int RunMonkey(Engine& engine, const MonkeyRun& run, std::ostream& out);

}  // namespace kw
