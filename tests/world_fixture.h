#pragma once
// A bare gym for the runtime's world tests: an engine with one empty scene,
// builders for bodies and volumes, and components that record what they get.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/HeadlessDriver.h"
#include "TempFolder.h"

namespace kw::test {

// Records every trigger call as "enter:Other", "stay:Other", "exit:Other".
struct ContactLog : Component {
    std::vector<std::string> calls;
    void OnTriggerEnter(Collider& c) override { calls.push_back("enter:" + c.gameObject().name()); }
    void OnTriggerStay(Collider& c) override { calls.push_back("stay:" + c.gameObject().name()); }
    void OnTriggerExit(Collider& c) override { calls.push_back("exit:" + c.gameObject().name()); }
    long count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
};

// Counts fixed steps, so tests can run an exact number of them.
struct StepCounter : Component {
    long steps = 0;
    void FixedUpdate() override { ++steps; }
};

// Asks its body to move at a constant velocity on every fixed step.
struct Walker : Component {
    glm::vec3 velocity{0.0f};
    void FixedUpdate() override {
        if (auto* body = gameObject().GetComponent<Rigidbody>()) body->RequestMove(velocity * engine().time().fixedDeltaTime);
    }
};

class World {
public:
    explicit World(const std::string& name = "kw-world")
        : folder_(name), engine_({.dataDir = folder_.path()}), driver_(engine_) {
        engine_.RegisterScene("gym", [](Scene&) {});
        engine_.LoadSceneNow("gym");
        counter_ = &scene().CreateObject("clock").AddComponent<StepCounter>();
    }

    Engine& engine() { return engine_; }
    Scene& scene() { return *engine_.activeScene(); }
    HeadlessDriver& driver() { return driver_; }

    // A standing player: a capsule 2 m tall, 0.5 m in radius, feet at `feet`.
    GameObject& Body(const std::string& name, glm::vec3 feet) {
        GameObject& o = scene().CreateObject(name);
        o.transform().localPosition = feet;
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.center = {0, 1, 0};
        o.AddComponent<Rigidbody>();
        o.AddComponent<ContactLog>();
        return o;
    }

    template <class Shape = BoxCollider>
    Shape& Volume(const std::string& name, glm::vec3 position, bool trigger, const std::string& tag = "Untagged") {
        GameObject& o = scene().CreateObject(name);
        o.setTag(tag);
        o.transform().localPosition = position;
        auto& shape = o.AddComponent<Shape>();
        shape.isTrigger = trigger;
        return shape;
    }

    // Runs whole frames until `count` more fixed steps have run.
    void FixedSteps(long count) {
        const long until = counter_->steps + count;
        for (int guard = 0; counter_->steps < until && guard < 100000; ++guard) driver_.Frames(1);
    }

private:
    testing::TempFolder folder_;  // made first, removed last
    Engine engine_;
    HeadlessDriver driver_;
    StepCounter* counter_ = nullptr;
};

inline ContactLog& LogOf(GameObject& o) { return *o.GetComponent<ContactLog>(); }

}  // namespace kw::test
