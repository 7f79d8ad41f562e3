/*
 * Carries out --count-reps by reading a recording, parsing it, feeding its samples in order to a
 * RepetitionDetector and printing what that found.
 */
#include "CountReps.h"

#include <fmt/format.h>

#include <iterator>
#include <ostream>
#include <sstream>

#include "BoundedFile.h"
#include "motion/MotionCsv.h"
#include "motion/RepetitionDetector.h"
#include "engine/Utf8.h"

namespace kw {

namespace {

constexpr int kNoRecording = 1;
constexpr int kUnreadable = 2;

}  // namespace

int CountReps(const std::string& file, Exercise exercise, std::ostream& out, std::ostream& err) {
    const BoundedFile read = ReadBoundedFile(file, "the recording", kLargestRecordingBytes);
    if (!read.error.empty()) {
        err << "kettlewick: " << read.error << '\n';
        return kUnreadable;
    }
    std::istringstream in(read.text);
    const MotionRecording recording = ReadMotionCsv(in);
    if (!recording.error.empty()) {
        err << "kettlewick: the recording " << QuotedText(file, 200) << ", " << recording.error << '\n';
        return kNoRecording;
    }
    if (ProfileOf(exercise).poorlySensedInHand)
        err << fmt::format("kettlewick: a device held in the hand barely moves in a {}: the count may fall short\n",
                           ExerciseName(exercise));
    RepetitionDetector detector(exercise);
    for (const MotionSample& sample : recording.samples) detector.Feed(sample);
    // The first write to `out`: both failures above return before it, so a refused recording
    // leaves `out` untouched.
    out << detector.repetitions().size() << '\n';
    for (double t : detector.repetitions()) out << fmt::format("{:.2f}\n", t);
    return 0;
}

std::string ExerciseNamesWanted() {
    std::string names;
    for (Exercise exercise : kEveryExercise) {
        const std::string_view name = ExerciseName(exercise);
        // The last entry is recognised by its value, so it must not occur earlier in
        // kEveryExercise. Names a, b and c give "a, b or c". A name with a space is quoted, as a
        // shell needs it to pass the name as one argument.
        if (!names.empty()) names += exercise == std::end(kEveryExercise)[-1] ? " or " : ", ";
        names += name.find(' ') == std::string_view::npos ? std::string(name) : fmt::format("\"{}\"", name);
    }
    return names;
}

}  // namespace kw
