#include "MotionTraceModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <numbers>
#include <random>

namespace kw::testing {

namespace {

using glm::dmat3;
using glm::dvec3;
constexpr double kPi = std::numbers::pi;
constexpr double kGravity = 9.81;
constexpr double kStill = 1.5;  // seconds still before and after the movement

struct Pose {
    dvec3 position{0.0};
    dmat3 orientation{1.0};  // device axes to the room's (z up)
};
using Body = std::function<Pose(double t)>;

dmat3 Rotation(double radians, dvec3 axis) {
    return dmat3(glm::rotate(glm::dmat4(1.0), radians, glm::normalize(axis)));
}

// 0 at rest, up to 1 and back within one repetition (u from 0 to 1).
double Lift(double u) { return u <= 0 || u >= 1 ? 0 : (1 - std::cos(2 * kPi * u)) / 2; }

// 1 between `from` and `to`, easing in and out over 0.4 s so that the
// movement it scales starts and stops without a jolt.
double Envelope(double t, double from, double to) {
    const auto ease = [](double x) {
        x = std::clamp(x, 0.0, 1.0);
        return x * x * (3 - 2 * x);
    };
    return ease((t - from) / 0.4) * ease((to - t) / 0.4);
}

// Where each repetition starts, with the pace varying a little from one to the next.
struct Schedule {
    std::vector<double> starts;
    double period = 0;
    double active = 0;  // the time a movement takes, at most
    // The phase of the repetition under way at t (0..1), 0 between repetitions.
    // A movement that fills its period ends where the next one starts.
    double Phase(double t) const {
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const double next = i + 1 < starts.size() ? starts[i + 1] : starts[i] + period;
            const double length = std::min(active, next - starts[i]);
            if (t >= starts[i] && t < starts[i] + length) return (t - starts[i]) / length;
        }
        return 0;
    }
    double end() const { return starts.empty() ? kStill : starts.back() + period; }
};

Schedule MakeSchedule(double period, double activeShare, int count, std::mt19937& random) {
    std::uniform_real_distribution<double> jitter(0.93, 1.07);
    Schedule s;
    s.period = period;
    s.active = period * activeShare;
    double t = kStill;
    for (int i = 0; i < count; ++i) {
        s.starts.push_back(t);
        t += period * jitter(random);
    }
    return s;
}

// Seconds per repetition, slow / normal / fast (a step for jogging).
double PeriodOf(Exercise exercise, Pace pace) {
    const int p = static_cast<int>(pace);
    switch (exercise) {
        case Exercise::Squat: return std::array{4.0, 2.2, 1.3}[p];
        case Exercise::SitUp: return std::array{4.0, 2.5, 1.5}[p];
        case Exercise::PushUp: return std::array{3.5, 2.0, 1.3}[p];
        case Exercise::BicepCurl: return std::array{4.0, 2.2, 1.3}[p];
        case Exercise::PunchingBag: return std::array{1.6, 1.0, 0.6}[p];
        case Exercise::Jogging: return std::array{0.45, 0.36, 0.28}[p];
        case Exercise::Swimming: return std::array{3.0, 2.0, 1.3}[p];
    }
    return 2;
}

Body ExerciseBody(Exercise exercise, const Schedule& s, double range) {
    switch (exercise) {
        case Exercise::Squat:  // the hands at the chest go down and up
            return [=](double t) {
                const double l = Lift(s.Phase(t));
                return Pose{{0, 0, 1.3 - 0.4 * range * l}, Rotation(0.08 * l, {0, 1, 0})};
            };
        case Exercise::PushUp:  // tucked against the chest
            return [=](double t) {
                const double l = Lift(s.Phase(t));
                return Pose{{0, 0, 0.45 - 0.32 * range * l}, Rotation(0.05 * l, {0, 1, 0})};
            };
        case Exercise::SitUp:  // held to the chest, the torso swings up about the hips
            return [=](double t) {
                const double a = 1.3 * range * Lift(s.Phase(t));
                return Pose{{-0.45 * std::cos(a), 0, 0.45 * std::sin(a)}, Rotation(-a, {0, 1, 0})};
            };
        case Exercise::BicepCurl:  // in the hand, the forearm turns about the elbow
            return [=](double t) {
                const double a = 2.36 * range * Lift(s.Phase(t));
                return Pose{{0.3 * std::sin(a), 0, 1.0 - 0.3 * std::cos(a)}, Rotation(-a, {0, 1, 0})};
            };
        case Exercise::PunchingBag:  // the fist out and back, with a turn of the wrist
            return [=](double t) {
                const double l = Lift(s.Phase(t));
                return Pose{{0.4 * range * l, 0, 1.4}, Rotation(0.5 * l, {1, 0, 0})};
            };
        case Exercise::Jogging:  // the body bounces once a step, the arm swings once a stride
            return [=](double t) {
                const double l = Lift(s.Phase(t));
                const double swing = Envelope(t, s.starts.front(), s.end()) * std::sin(kPi * (t - s.starts.front()) / s.period);
                return Pose{{0.12 * swing, 0, 1.1 + 0.09 * range * l}, Rotation(0.35 * swing, {0, 1, 0})};
            };
        case Exercise::Swimming:  // the arm goes round the shoulder once a stroke
            return [=](double t) {
                const double u = s.Phase(t);
                const double a = range >= 1 ? 2 * kPi * u : kPi * range * Lift(u);
                return Pose{{0.6 * std::sin(a), 0, 1.5 - 0.6 * std::cos(a)}, Rotation(-a, {0, 1, 0})};
            };
    }
    return [](double) { return Pose{}; };
}

Body WalkingBody(double seconds) {
    return [=](double t) {
        // Out across the room and back, turning a little, a step every 0.55 s.
        const double walking = Envelope(t, kStill, seconds - kStill);
        const double heading = 0.4 * std::sin(0.3 * t);
        const double along = 3.0 * Lift((t - kStill) / (seconds - 2 * kStill));
        const dvec3 forward{std::cos(heading), std::sin(heading), 0};
        const double bob = walking * 0.03 * std::cos(2 * kPi * t / 0.55);
        const double swing = walking * std::sin(kPi * t / 0.55);
        return Pose{forward * along + dvec3(0.08 * swing, 0, 1.0 + bob),
                    Rotation(heading, {0, 0, 1}) * Rotation(0.25 * swing, {0, 1, 0})};
    };
}

Body ShakingBody(std::mt19937& random) {
    std::uniform_real_distribution<double> unit(-1, 1);
    const dvec3 axis = glm::normalize(dvec3(unit(random), unit(random), unit(random)) + dvec3(0, 0, 0.01));
    return [=](double t) {
        const double w = (Envelope(t, 1.5, 4.5) + Envelope(t, 6, 9)) * std::sin(2 * kPi * 6 * t);
        return Pose{dvec3(0, 0, 1.2) + axis * (0.012 * w), Rotation(0.15 * w, glm::cross(axis, {0.3, 0.5, 0.8}))};
    };
}

// What the sensors read as the body moves the device, by finite differences.
std::vector<MotionSample> Sense(const Body& body, const TraceRecipe& recipe, double seconds, std::mt19937& random) {
    const dmat3 grip = recipe.tilted ? Rotation(0.7, {1, 1, 0.3}) : dmat3(1.0);
    std::normal_distribution<double> accelNoise(0, recipe.noisy ? 0.06 : 0.0);
    std::normal_distribution<double> gyroNoise(0, recipe.noisy ? 0.02 : 0.0);
    const dvec3 accelBias = recipe.noisy ? dvec3(0.12, -0.08, 0.2) : dvec3(0.0);
    const dvec3 gyroBias = recipe.noisy ? dvec3(0.01, 0.015, -0.01) : dvec3(0.0);
    constexpr double h = 1e-3;
    std::vector<MotionSample> out;
    for (double t = 0; t <= seconds; t += 1.0 / recipe.rateHz) {
        const Pose before = body(t - h), here = body(t), after = body(t + h);
        const dvec3 acceleration = (after.position - 2.0 * here.position + before.position) / (h * h);
        const dmat3 device = here.orientation * grip;
        const dmat3 turn = glm::transpose(device) * (after.orientation * grip);
        const dvec3 rate = dvec3(turn[1][2] - turn[2][1], turn[2][0] - turn[0][2], turn[0][1] - turn[1][0]) / (2 * h);
        const dvec3 force = glm::transpose(device) * (acceleration + dvec3(0, 0, kGravity));
        MotionSample sample{t, force + accelBias, rate + gyroBias};
        for (int i = 0; i < 3; ++i) sample.accel[i] += accelNoise(random), sample.gyro[i] += gyroNoise(random);
        out.push_back(sample);
    }
    return out;
}

}  // namespace

Trace MakeTrace(const TraceRecipe& recipe) {
    std::mt19937 random(recipe.seed);
    Trace trace;
    switch (recipe.activity) {
        case Activity::LyingStill: {
            const Pose flat{{0, 0, 0.8}, Rotation(0.05, {1, 0, 0})};
            trace.samples = Sense([=](double) { return flat; }, recipe, 10, random);
            return trace;
        }
        case Activity::Walking: trace.samples = Sense(WalkingBody(12), recipe, 12, random); return trace;
        case Activity::Shaking: trace.samples = Sense(ShakingBody(random), recipe, 10.5, random); return trace;
        case Activity::HeldInHand: {
            // The hand on the floor moves with the arm only a little.
            const Schedule s = MakeSchedule(PeriodOf(recipe.exercise, recipe.pace), 0.9, recipe.repetitions, random);
            const Body hand = [=](double t) { return Pose{{0, 0, 0.0}, Rotation(0.06 * Lift(s.Phase(t)), {1, 0, 0})}; };
            trace.samples = Sense(hand, recipe, s.end() + kStill, random);
            trace.truth = recipe.repetitions;
            return trace;
        }
        case Activity::Repetitions:
        case Activity::HalfRepetitions: break;
    }
    const bool half = recipe.activity == Activity::HalfRepetitions;
    const double period = PeriodOf(recipe.exercise, recipe.pace);
    // A punch is quick whatever the pace between punches; the other movements fill most of their period.
    // The steps of jogging follow one another without a pause.
    const double share = recipe.exercise == Exercise::PunchingBag ? std::min(0.9, 0.35 / period)
                         : recipe.exercise == Exercise::Jogging   ? 2.0
                                                                : 0.9;
    const Schedule s = MakeSchedule(period, share, recipe.repetitions, random);
    trace.samples = Sense(ExerciseBody(recipe.exercise, s, half ? 0.45 * recipe.range : recipe.range), recipe, s.end() + kStill, random);
    trace.truth = half ? 0 : recipe.repetitions;
    return trace;
}

}  // namespace kw::testing
