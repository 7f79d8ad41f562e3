// The built program given what a careless user, a broken pipe or an attacker
// gives it: scripts of bad bytes, endless devices, folders, nesting past the
// stack, numbers past any clock, and odd options. Each run must end by itself
// with the exit status --help documents (1 for a bad script, 2 for bad
// arguments), a line that says why, and output that is well-formed text: no
// signal, no abort.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameProgram.h"
#include "OddInput.h"

namespace kw::testing {
namespace {

const std::filesystem::path kScratch = std::filesystem::path(KW_FAULTS_BINARY_DIR) / "input_program";

Finished RunGame(const std::vector<std::string>& args, const std::string& input) {
    return RunGameProgram(kScratch, args, input);
}

struct Attempt {
    const char* name;
    std::vector<std::string> args;  // after a headless run on the scratch data folder, unless `bare`
    std::string script;             // on standard input, for "--script -"
    int status;
    const char* says;               // in standard output or standard error
    bool bare = false;              // the arguments alone
};

std::vector<Attempt> Attempts() {
    const std::string folder = kScratch.string();
    const std::string dataDir = (kScratch / "data").string();
    return {
        {"a sound script", {"--script", "-"}, "launch\nframes 2\n", 0, "\"done\":true"},
        {"invalid UTF-8 in a word", {"--script", "-"}, "launch\nclick \xff\xfe\n", 1, "not UTF-8 text"},
        {"invalid UTF-8 in free text", {"--script", "-"}, "pref-str PlayerName Sa\xc3\n", 1, "not UTF-8 text"},
        {"a NUL", {"--script", "-"}, std::string("frames\0 1\n", 10), 1, "control character"},
        {"random bytes", {"--script", "-"}, RandomBytes(4096, 21), 1, "\"ok\":false"},
        {"a DEL where a number goes", {"--script", "-"}, "launch\nwait \x7f\n", 1, "control character"},
        {"a repeat 100,000 deep", {"--script", "-"}, Repeated("repeat 1\n", 100000) + Repeated("end\n", 20), 1,
         "nested more than 16 deep"},
        {"a wait of 1e19 seconds", {"--script", "-"}, "launch\nwait 1e19\n", 1, "from 0 to 3600"},
        {"repeats past a hundred hours", {"--script", "-"}, "repeat 100000\nrepeat 100000\nframes 1\nend\nend\n", 1,
         "100 hours"},
        {"a missing argument", {"--script", "-"}, "launch\nclick\n", 1, "takes 1 argument"},
        {"a huge number", {"--script", "-"}, "frames 99999999999999999999999\n", 1, "whole number"},
        {"an endless device", {"--script", "/dev/urandom"}, "", 2, "larger than 1048576 bytes"},
        {"a folder", {"--script", folder}, "", 2, "is a folder"},
        {"a missing file", {"--script", folder + "/none.kws"}, "", 2, "cannot read the script"},
        {"an export to a name of bad bytes in no folder", {"--export-journal", folder + "/none/\xff\xfe.csv"}, "", 1,
         "cannot write"},
        {"an export to a name with an escape", {"--export-journal", folder + "/\x1b[2J.csv"}, "", 2,
         "\" holds a line break or another control character"},  // the name, quoted short
        {"a channel with a line break", {"--channel", "hw\nfake log line"}, "", 2, "--channel \"hw\\x0afake log line\" holds"},
        {"a recording that is a folder", {"--count-reps", folder, "--exercise", "squat"}, "", 2, "is a folder", true},
        {"a missing recording", {"--count-reps", folder + "/none.csv", "--exercise", "squat"}, "", 2,
         "cannot read the recording", true},
        {"an endless recording", {"--count-reps", "/dev/zero", "--exercise", "squat"}, "", 2, "larger than 67108864 bytes",
         true},
        {"a recording of random bytes", {"--count-reps", "-", "--exercise", "jogging"}, RandomBytes(4096, 22), 1,
         "line 1: wants seven numbers", true},
        {"an unknown exercise", {"--count-reps", "-", "--exercise", "burpee[2J"}, "", 2,
         "not \"burpee\\x1b[2J\"", true},
        {"an unknown option", {"--frobnicate"}, "", 2, "unknown argument \"--frobnicate\"", true},
        {"an option given twice", {"--headless", "--frames", "1", "--frames", "2"}, "", 2, "--frames is given twice", true},
        {"a flag given twice", {"--headless", "--headless"}, "", 2, "--headless is given twice", true},
        {"a missing value", {"--headless", "--frames"}, "", 2, "--frames wants a value", true},
        {"an option in place of a value", {"--script", "--headless"}, "", 2, "--script wants a value before --headless", true},
        {"an empty script name", {"--headless", "--script", ""}, "", 2, "--script wants a value, not an empty one", true},
        {"an empty scene", {"--headless", "--scene", ""}, "", 2, "--scene wants a value, not an empty one", true},
        {"a huge frame count", {"--headless", "--frames", "99999999999999999999"}, "", 2, "--frames wants", true},
        {"a huge level", {"--headless", "--level", "4294967297"}, "", 2, "--level wants", true},
        {"a huge window", {"--window", "99999x99999"}, "", 2, "--window wants", true},
        {"an option of bad bytes and escapes", {"--\xff\x1b[2J\n"}, "", 2, "unknown argument \"--\uFFFD\\x1b[2J\\x0a\"", true},
        // An argument of the system's largest length, 128 KiB, less a little.
        {"a scene of 100,000 letters", {"--headless", "--data-dir", dataDir, "--scene", std::string(100000, 's')}, "", 2,
         "no scene \"sss", true},
    };
}

TEST(ProgramInput, EndsWithTheDocumentedStatusAndACleanLineThatSaysWhy) {
    for (const Attempt& run : Attempts()) {
        SCOPED_TRACE(run.name);
        std::vector<std::string> args = run.args;
        if (!run.bare) args.insert(args.begin(), {"--headless", "--data-dir", (kScratch / "data").string()});
        const Finished done = RunGame(args, run.script);
        ASSERT_FALSE(done.signalled) << "killed by signal " << done.status << "\n" << done.err.substr(0, 2000);
        EXPECT_EQ(done.status, run.status) << done.out.substr(0, 500) << done.err.substr(0, 500);
        const std::string said = done.out + done.err;
        EXPECT_NE(said.find(run.says), std::string::npos) << said.substr(0, 500);
        EXPECT_LT(done.err.size(), 4096u) << "an error line quotes what it refuses short";
        ExpectJsonLines(done.out);
        ExpectCleanText(done.out, U"\n");
        ExpectCleanText(done.err, U"\n");
    }
    std::filesystem::remove_all(kScratch);
}

}  // namespace
}  // namespace kw::testing
