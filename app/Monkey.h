#pragma once
#include <cstdint>
#include <ostream>
#include <string>

namespace kw {

class Engine;

struct MonkeyRun {
    std::uint32_t seed = 0;
    long steps = 20000;
    // The options a replay must be given as the run had them (--host, --music-dir),
    // as command-line words ready for a shell; empty for none.
    std::string replayOptions;
    bool checkLayout = true;  // the layout check is one of the rules too
};

// A seeded player that, from a launch, does whatever a player could do right now
// (press what is on show, steer, tap a station, type, go back, wait, answer or
// ignore the host) while the game is held to PlayWatch's rules after every line.
// Writes one coverage line and returns 0; or, at the first broken rule, writes
// the report and returns 1. The report names a script, written beside the data
// folder, that replays the way there under `--script` on a fresh data folder.
int RunMonkey(Engine& engine, const MonkeyRun& run, std::ostream& out);

}  // namespace kw
