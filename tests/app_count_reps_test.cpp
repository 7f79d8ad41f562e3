/*
 * Checks the counting of repetitions in a recorded motion file, from the CSV text to the printed
 * result, and the command line options that ask for it. Modelled traces are written out as CSV,
 * saved to a file and counted, so writer, reader and counter are tried together; hand-written
 * lines try what the reader refuses. Each run hands back its status, the output with count and
 * times, and the error text with any complaint. The options test parses arguments and counts
 * nothing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "MotionTraceModel.h"
#include "TempFolder.h"
#include "app/CommandLine.h"
#include "app/CountReps.h"
#include "motion/MotionCsv.h"

namespace kw::testing {
namespace {

struct Counting {
    int status;
    std::string out, err;
};

class CountRepsFile : public ::testing::Test {
protected:
    Counting Count(const std::string& text, Exercise exercise) {
        const std::string file = (folder_.path() / "motion.csv").string();
        // Binary mode keeps a recording's \r\n as given. The temporary stream closes at the end of
        // the statement, so the whole text is in the file before CountReps opens it; a second call
        // in the same test writes over the first.
        std::ofstream(file, std::ios::binary) << text;
        std::ostringstream out, err;
        const int status = CountReps(file, exercise, out, err);
        return {status, out.str(), err.str()};
    }
    TempFolder folder_{"kw-count-reps"};
};

std::string Csv(const std::vector<MotionSample>& samples, bool header = true) {
    std::ostringstream out;
    if (header) WriteMotionCsvHeader(out);
    for (const MotionSample& s : samples) WriteMotionCsvLine(out, s);
    return out.str();
}

TEST_F(CountRepsFile, PrintsTheCountThenWhenEachCameWithOrWithoutAHeader) {
    // Five full squats with sensor noise, a tilted device and seed 4. Fields left out of a recipe,
    // as in the tests below, keep its defaults.
    const Trace trace = MakeTrace({Exercise::Squat, Activity::Repetitions, Pace::Normal, 5, 1, true, true, 4});
    for (bool header : {true, false}) {
        const Counting counted = Count(Csv(trace.samples, header), Exercise::Squat);
        EXPECT_EQ(counted.status, 0);
        EXPECT_EQ(counted.err, "");
        std::istringstream lines(counted.out);
        int count = 0;
        lines >> count;
        EXPECT_EQ(count, 5) << counted.out;
        // The squats start at 1.5 s, one about every 2.2 s: each is reported at its top, in order.
        double last = 0;
        // With last at 0, the first time must lie beyond 1.5 s, where the movement begins, and
        // each later one more than 1.5 s after the one before. A list cut to three times would end
        // near 1.5 + 3 * 2.2 = 8.1 s and fail the check for 9.0 below.
        for (double t; lines >> t; last = t) EXPECT_GT(t, last + 1.5) << counted.out;
        EXPECT_GT(last, 9.0);
    }
}

TEST_F(CountRepsFile, ARecordingWrittenOnWindowsReadsTheSame) {
    std::string text = Csv(MakeTrace({Exercise::BicepCurl, Activity::Repetitions, Pace::Normal, 3}).samples);
    // The insert moves the newline to at + 1, so the search goes on from at + 2; from at + 1 it
    // would find the same newline again and never end.
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) text.insert(at, "\r");
    EXPECT_EQ(Count(text, Exercise::BicepCurl).out.substr(0, 2), "3\n");
}

TEST_F(CountRepsFile, SaysWhereAPushUpIsPoorlySeenAndStillCounts) {
    // A device on a table gives no repetitions, yet the run succeeds: the remark goes to the error
    // text and leaves the output a bare 0.
    const Counting counted = Count(Csv(MakeTrace({Exercise::PushUp, Activity::LyingStill}).samples), Exercise::PushUp);
    EXPECT_EQ(counted.status, 0);
    EXPECT_EQ(counted.out, "0\n");
    EXPECT_NE(counted.err.find("barely moves in a push-up"), std::string::npos) << counted.err;
}

TEST_F(CountRepsFile, ALineThatIsNoSampleIsRefusedWithItsNumberAndStatusOne) {
    const std::string sound = "t_seconds,ax,ay,az,gx,gy,gz\n0,0,0,9.81,0,0,0\n";
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"six columns", sound + "0.01,0,0,9.81,0,0\n", "line 3: wants seven numbers"},
        {"eight columns", sound + "0.01,0,0,9.81,0,0,0,0\n", "line 3: wants seven numbers"},
        {"a word", sound + "0.01,0,zero,9.81,0,0,0\n", "line 3: wants seven numbers"},
        {"not a number", sound + "0.01,0,nan,9.81,0,0,0\n", "line 3: wants seven numbers"},
        {"infinite", sound + "0.01,0,inf,9.81,0,0,0\n", "line 3: wants seven numbers"},
        {"an empty field", sound + "0.01,,0,9.81,0,0,0\n", "line 3: wants seven numbers"},
        {"time going back", sound + "-0.5,0,0,9.81,0,0,0\n", "line 3: the time -0.5 comes before the line above's 0"},
        {"a header in the middle", sound + sound, "line 3: wants seven numbers"},
        {"an escape, shown escaped", "0,0,0,9.81,0,0,\x1b[2J\n", "line 1: wants seven numbers, t_seconds,ax,ay,az,gx,gy,gz, not \"0,0,0,9.81,0,0,\\x1b[2J\""},
        {"nothing", "", "holds no samples"},
        {"a header alone", "t_seconds,ax,ay,az,gx,gy,gz\n\n", "holds no samples"},
    };
    for (const Case& c : cases) {
        const Counting counted = Count(c.text, Exercise::Squat);
        EXPECT_EQ(counted.status, 1) << c.name;
        // Nothing may be printed before the whole file has been accepted, so a refusal cannot be
        // taken for a count.
        EXPECT_EQ(counted.out, "") << c.name;
        EXPECT_NE(counted.err.find(c.says), std::string::npos) << c.name << ": " << counted.err;
    }
}

TEST(CountRepsOptions, TakeAFileAndAnExerciseByTheJournalsNamesTogetherOnly) {
    const ParsedCommandLine parsed = ParseCommandLine({"--count-reps", "set.csv", "--exercise", "bicep curl"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.countReps, "set.csv");
    EXPECT_EQ(parsed.options.exercise, Exercise::BicepCurl);
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Either option without the other is an error. A line break in a file name is shown as \x0a,
    // which keeps the message itself on one line.
    const Case cases[] = {
        {{"--count-reps", "set.csv"}, "--count-reps counts one exercise: give --exercise NAME"},
        {{"--exercise", "squat"}, "--exercise names what --count-reps counts: give --count-reps FILE"},
        {{"--count-reps", "set.csv", "--exercise", "burpee"},
         "--exercise wants squat, sit-up, push-up, \"bicep curl\", \"punching bag\", jogging or swimming, not \"burpee\""},
        {{"--count-reps", "set\n.csv", "--exercise", "squat"}, "--count-reps \"set\\x0a.csv\" holds a line break"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ParseCommandLine(c.args).error.find(c.says), std::string::npos) << ParseCommandLine(c.args).error;
}

}  // namespace
}  // namespace kw::testing
