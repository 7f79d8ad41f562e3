#pragma once
#include <glm/vec3.hpp>
#include <vector>

namespace kw {

class Engine;
class GameObject;
class GamePlayScript;
class Scene;

// The gym's floor is 2 × 12 m across (x, east positive) by 2 × 16 m along (z,
// north positive), centred on the origin.
inline constexpr float kGymHalfWidth = 12.0f;
inline constexpr float kGymHalfDepth = 16.0f;
inline constexpr float kGymWallHeight = 5.0f;

// What the builders of the "GamePlay" scene share. The gym's frame (floor, walls,
// level objects with their destinations, spawn points, player, canvases and
// dialogs) is built first; each feature then adds its own objects and wiring.
struct Gym {
    Scene& scene;
    GamePlayScript& gamePlay;
    GameObject& world;    // root of the 3D gym
    GameObject& hud;      // the in-play canvas (canvas_UI's object)
    GameObject& overlay;  // the canvas of dialogs, above the in-play canvas
    GameObject& player;
    std::vector<GameObject*> levels;  // LevelsObject, in level order
};

// Registers the "GamePlay" scene: the frame above, then each feature's builder.
void RegisterGamePlayScene(Engine& engine);

// Stations, pool, table trigger, the player's script and exercise animations.
void BuildGymStations(Gym& gym);
// The gym owner's story, the intake form, the navigation aid and the follow camera.
void BuildGymStory(Gym& gym);
// The room's dressing: windows, lamps, mirrors, posters, floor markings and kit along the walls.
void BuildGymDressing(Gym& gym);
// The reception desk the gym owner stands behind, centred at `at` on the floor.
void ReceptionDesk(GameObject& world, const glm::vec3& at);
// The exercise panel's feedback: the "+1", the counter's pulse, the tap buttons' cues.
void BuildExerciseFeedback(Gym& gym);
// The exercise panel's move-along switch and sensor status.
void BuildGymMoveAlong(Gym& gym);
// The selfie camera and preview, the music panel and the sprint button.
void BuildGymMedia(Gym& gym);

}  // namespace kw
