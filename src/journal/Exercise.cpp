/*
 * Maps exercises to their stored names and back, and station tags to exercises.
 */
#include "journal/Exercise.h"

#include <array>

namespace kw {

namespace {

// Must keep the enum's order, because ExerciseName indexes it by the enum's value; a missing entry
// would still compile and leave an empty name.
constexpr std::array<std::string_view, std::size(kEveryExercise)> kNames = {
    "squat", "sit-up", "push-up", "bicep curl", "punching bag", "jogging", "swimming"};

}  // namespace

std::string_view ExerciseName(Exercise exercise) { return kNames[static_cast<std::size_t>(exercise)]; }

std::optional<Exercise> ExerciseNamed(std::string_view name) {
    for (Exercise exercise : kEveryExercise)
        if (ExerciseName(exercise) == name) return exercise;
    return std::nullopt;
}

Exercise ExerciseOfStation(std::string_view tag) {
    if (tag == "situp") return Exercise::SitUp;
    if (tag == "pushup") return Exercise::PushUp;
    if (tag == "bicep") return Exercise::BicepCurl;
    if (tag == "punch") return Exercise::PunchingBag;
    // Reached by "squat" itself and by every tag not listed above.
    return Exercise::Squat;
}

bool IsBarExercise(Exercise exercise) { return exercise == Exercise::Jogging || exercise == Exercise::Swimming; }

}  // namespace kw
