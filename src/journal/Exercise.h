#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kw {

// What a set was: the five station exercises and the two bar levels.
enum class Exercise { Squat, SitUp, PushUp, BicepCurl, PunchingBag, Jogging, Swimming };

inline constexpr Exercise kEveryExercise[] = {Exercise::Squat,       Exercise::SitUp,   Exercise::PushUp,
                                             Exercise::BicepCurl,   Exercise::PunchingBag, Exercise::Jogging,
                                             Exercise::Swimming};

// The name the journal stores and exports ("squat", "sit-up", ..., "swimming").
std::string_view ExerciseName(Exercise exercise);
std::optional<Exercise> ExerciseNamed(std::string_view name);
// The exercise of a station's trigger tag ("squat", "situp", "pushup", "bicep",
// "punch"); none for any other tag. Further stations count as squats, as they
// play the squat's part everywhere else.
Exercise ExerciseOfStation(std::string_view tag);
// The bar levels fill a progress bar instead of counting repetitions.
bool IsBarExercise(Exercise exercise);

}  // namespace kw
