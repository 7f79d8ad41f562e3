#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "journal/Exercise.h"

namespace kw {

// The phone-side host on the desktop: by default an active break stands in for
// each rewarded video; `sim` plays a simulated video; `none` pays at once.
enum class HostChoice { Default, Sim, None };

// Everything the command line can say. Fields left unset keep the program's defaults.
struct Options {
    bool help = false;
    std::optional<std::filesystem::path> dataDir;  // else the desktop's data folder
    bool freshData = false;                        // empty the data folder before the run
    glm::ivec2 window{1280, 720};
    bool windowGiven = false;                      // --window was given: not the remembered size
    bool fullscreen = false;
    long frames = -1;                              // -1: until the player quits
    std::string screenshot;                        // PNG of the last frame
    std::string scene;                             // start here instead of the first scene
    int level = 0;                                 // 1..10: start the gym on this level
    bool headless = false;
    std::string script;                            // a file, or "-" for standard input
    std::optional<std::string> channel;            // the distribution channel the host names
    std::optional<std::string> lang;               // "en" or "zh": the language, kept over the launch's own
    HostChoice host = HostChoice::Default;
    std::optional<std::filesystem::path> musicDir; // where the music player looks for mp3 files
    std::optional<std::uint32_t> monkey;           // the seed of a monkey run
    long steps = 20000;                            // of the monkey
    bool checkLayout = true;                       // the monkey also holds each screen to the layout check
    bool checkLayoutGiven = false;                 // --check-layout, the default, was given
    std::optional<std::string> exportJournal;      // write the journal as CSV here ("-": standard output) and exit
    std::optional<std::string> countReps;          // count the repetitions in this motion recording and exit
    std::optional<Exercise> exercise;              // of --count-reps
    std::optional<std::string> recordMotion;       // write the motion samples sets are played from here
};

struct ParsedCommandLine {
    Options options;
    std::string error;  // empty when the arguments were sound
};

// Reads the arguments after the program's name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text.
std::string UsageText();

}  // namespace kw
