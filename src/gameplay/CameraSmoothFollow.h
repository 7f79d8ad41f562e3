#pragma once
#include "engine/Component.h"

namespace kw {

class Transform;

// A follow camera: trails its target `distance` metres behind and `height`
// metres above it, easing its heading and its height toward the target's by the
// dampings (per second of scaled time, so a paused game holds both), and looks
// at the target. Does nothing without a target.
class CameraSmoothFollow : public Component {
public:
    Transform* target = nullptr;
    float distance = 10;
    float height = 5;
    float rotationDamping = 0;
    float heightDamping = 0;
    // Reduced motion: the camera takes the target's heading once, then keeps it
    // as the target turns (it still follows where the target goes).
    bool keepHeading = false;

    // After every movement of the frame.
    void LateUpdate() override;

private:
    bool headingTaken_ = false;
};

// a + (b - a) * t, t kept within 0..1.
float Lerp(float a, float b, float t);
// The same for angles in degrees, turning the shorter way round.
float LerpAngle(float a, float b, float t);

}  // namespace kw
