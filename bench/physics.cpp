// One physics step of a gym: 50 solid colliders, 10 triggers and a walking
// capsule. Goal: under 0.05 ms per fixed step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Physics.h"

namespace {

using namespace kw;

// Times the fixed physics step in a furnished gym whose scene is built once per benchmark run,
// outside the timed loop. Loading the scene runs the builder, which adds the colliders and stores
// the capsule's body in player. Each timed iteration then queues one move on that body and
// advances physics by 0.02 s. The capsule keeps its position between iterations, so every step
// starts where the last one ended.
struct Gym {
    Engine engine{{.dataDir = std::filesystem::temp_directory_path() / "kw-bench-physics"}};
    Rigidbody* player = nullptr;

    Gym() {
        // The builder captures this, so a Gym must stay at its address while its engine can still
        // load the scene.
        engine.RegisterScene("gym", [this](Scene& s) { Build(s); });
        engine.LoadSceneNow("gym");
    }

    void Build(Scene& s) {
        // 30 boxes (four walls, then equipment, every third one turned), 10 spheres, 10 capsules.
        const glm::vec3 walls[4][2] = {{{0, 1.5f, 20}, {40, 3, 0.5f}}, {{0, 1.5f, -20}, {40, 3, 0.5f}},
                                       {{20, 1.5f, 0}, {0.5f, 3, 40}}, {{-20, 1.5f, 0}, {0.5f, 3, 40}}};
        for (const auto& [at, size] : walls) Solid<BoxCollider>(s, at).size = size;
        // A grid 6 m apart, six to a row: i = 25 lands in column 1 of row 4, at x = -10, z = 9.
        for (int i = 0; i < 26; ++i) {
            auto& box = Solid<BoxCollider>(s, {-16.0f + 6.0f * (i % 6), 0.5f, -15.0f + 6.0f * (i / 6)});
            box.size = {1.2f, 1, 0.8f};
            if (i % 3 == 0) box.transform().setEulerAngles({0, 30, 0});
        }
        for (int i = 0; i < 10; ++i) Solid<SphereCollider>(s, {-13.0f + 3.0f * i, 0.4f, 13}).radius = 0.4f;
        for (int i = 0; i < 10; ++i) Solid<CapsuleCollider>(s, {-13.0f + 3.0f * i, 1, -13});
        for (int i = 0; i < 10; ++i) {
            GameObject& o = s.CreateObject("station");
            o.transform().localPosition = {-14.0f + 3.0f * i, 1, 3.0f * (i % 3) - 3};
            auto& trigger = o.AddComponent<BoxCollider>();
            trigger.isTrigger = true;
            trigger.size = {1.5f, 2, 1.5f};
        }
        GameObject& p = s.CreateObject("Player");
        auto& capsule = p.AddComponent<CapsuleCollider>();
        capsule.center = {0, 1, 0};
        capsule.radius = 0.35f;
        capsule.height = 1.8f;
        player = &p.AddComponent<Rigidbody>();
    }

    // Returns the new collider so that callers can set its shape; the capsules keep their
    // defaults.
    template <class T>
    T& Solid(Scene& s, glm::vec3 at) {
        GameObject& o = s.CreateObject("solid");
        o.transform().localPosition = at;
        return o.AddComponent<T>();
    }
};

// The capsule walks a wide circle through the stations at 3 m/s.
void BM_PhysicsStepWalking(benchmark::State& state) {
    Gym gym;
    Physics& physics = gym.engine.system<Physics>();
    float angle = 0;
    for (auto _ : state) {
        // Turning 0.005 rad per 0.06 m step gives a 12 m radius when nothing blocks the way, about
        // 1257 steps a lap.
        angle += 0.02f * 0.25f;
        gym.player->RequestMove(glm::vec3(std::cos(angle), 0, -std::sin(angle)) * (3.0f * 0.02f));
        physics.FixedStep(0.02f);
    }
    // A total over all iterations, so it grows with the iteration count.
    state.counters["enters"] = static_cast<double>(gym.player->triggerEnters());
}
BENCHMARK(BM_PhysicsStepWalking);

// The worst case for the mover: pressed into a wall's corner every step.
void BM_PhysicsStepPushingIntoACorner(benchmark::State& state) {
    Gym gym;
    Physics& physics = gym.engine.system<Physics>();
    for (auto _ : state) {
        // The direction is not normalised: 0.06 m on each axis, about 0.085 m a step.
        gym.player->RequestMove(glm::vec3(1, 0, 1) * (3.0f * 0.02f));
        physics.FixedStep(0.02f);
    }
}
BENCHMARK(BM_PhysicsStepPushingIntoACorner);

}  // namespace

BENCHMARK_MAIN();
