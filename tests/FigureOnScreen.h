#pragma once
// Where a drawn character lies on the screen, for tests of what the camera shows.
#include <glm/glm.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/RectTransform.h"

namespace kw::testing {

// Every workout station with a repetition counter: its level and its volume.
struct Station {
    int level;
    const char* volume;
};
inline constexpr Station kStations[] = {
    {1, "LevelsObject[0]/squatStation"}, {4, "LevelsObject[3]/situpStation"}, {5, "LevelsObject[4]/bicepStation"},
    {6, "LevelsObject[5]/punchStation"}, {7, "LevelsObject[6]/squatStation"}, {8, "LevelsObject[7]/pushupStation"},
    {9, "LevelsObject[8]/squatStation"}, {10, "LevelsObject[9]/bicepStation"},
};

// Half the thickness of a limb or of the head, around each joint point.
inline constexpr float kFlesh = 0.12f;

// The screen rectangle (pixels, from the bottom-left) around every joint and
// limb end of the character in its current pose, each padded by its
// thickness. `behind` is set when any of those points lies behind the camera.
inline UiRect FigureOnScreen(const GameObject& character, const Camera& camera, bool* behind = nullptr) {
    const auto frames = JointFrames(character.GetComponent<Humanoid>()->pose());
    const glm::mat4 toWorld = character.transform().localToWorld();
    UiRect box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (int j = 0; j < kJointCount; ++j) {
        const auto joint = static_cast<Joint>(j);
        const float along = joint == Joint::Spine || joint == Joint::Head ? 1.0f : -1.0f;
        for (const glm::vec3 point : {glm::vec3(0), glm::vec3(0, along * RestOf(joint).length, 0)})
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 pad(corner & 1 ? kFlesh : -kFlesh, corner & 2 ? kFlesh : -kFlesh, corner & 4 ? kFlesh : -kFlesh);
                const glm::vec3 world = glm::vec3(toWorld * frames[j] * glm::vec4(point, 1)) + pad;
                const glm::vec3 screen = camera.WorldToScreenPoint(world);
                if (behind && screen.z <= 0) *behind = true;
                box.min = glm::min(box.min, glm::vec2(screen));
                box.max = glm::max(box.max, glm::vec2(screen));
            }
    }
    return box;
}

}  // namespace kw::testing
