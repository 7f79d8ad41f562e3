// The gym's room and its levels, the player and the camera of the "GamePlay" scene.
#include <array>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <string>

#include "gameplay/GamePlayScript.h"
#include "menus/Characters.h"
#include "menus/ChosenCar.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Joystick.h"
#include "engine/ThirdPersonController.h"
#include "scenes/GymBuilder.h"
#include "scenes/GymFrame.h"
#include "scenes/WorldBuilder.h"
#include "state/LevelConstants.h"

namespace kw {

namespace {

// The gym's floor plan, in metres: x across (east positive), z along (north
// positive), the entrance in the middle of the south wall.
constexpr float kHalfWidth = kGymHalfWidth;
constexpr float kHalfDepth = kGymHalfDepth;
constexpr float kWallHeight = kGymWallHeight;
constexpr float kWallThickness = 0.3f;
constexpr float kSpawnZ = -9.0f;       // a few steps inside the entrance
constexpr float kSpawnSpacing = 1.0f;  // the ten spawn points stand in a row across the entrance
constexpr int kLevels = 10;

// Where each level's station stands (x, z), in level order. Room is left for
// what the stations need: a long lane for the jogging level, a pool for the swim.
constexpr std::array<glm::vec2, kLevels> kStationSpots = {{
    {-7.0f, 2.0f},   // 1 air squat
    {9.0f, 0.0f},    // 2 jogging lane along the east wall
    {5.0f, 11.0f},   // 3 swimming pool
    {-7.0f, 8.0f},   // 4 sit-ups
    {-7.0f, -4.0f},  // 5 biceps
    {-2.0f, 12.0f},  // 6 punching bag
    {-2.0f, 4.0f},   // 7 air squat
    {2.0f, 4.0f},    // 8 push-ups
    {-2.0f, -4.0f},  // 9 squat
    {2.0f, -4.0f},   // 10 biceps
}};
constexpr glm::vec2 kTrackNearHalf{0.0f, -5.0f};  // from the jogging level's spot, toward the entrance
constexpr glm::vec3 kOwnerTable{7.5f, 0.0f, -11.0f};  // the gym owner's table, right of the entrance
constexpr glm::vec3 kSwimmingCone{5.0f, 0.0f, 7.6f};  // beside the pool's edge
constexpr glm::vec3 kCameraOffset{0.0f, 2.8f, -4.5f};  // behind and above the player, inside the room

void BuildRoom(GameObject& world) {
    MakeBox(world, "floor", {0, -0.05f, 0}, {2 * kHalfWidth, 0.1f, 2 * kHalfDepth}, palette::kFloor);
    MakeBox(world, "ceiling", {0, kWallHeight + 0.05f, 0}, {2 * kHalfWidth, 0.1f, 2 * kHalfDepth}, palette::kWall);

    const float y = kWallHeight / 2;
    const float t = kWallThickness;
    MakeSolidBox(world, "wallNorth", {0, y, kHalfDepth + t / 2}, {2 * kHalfWidth + 2 * t, kWallHeight, t}, palette::kWall);
    MakeSolidBox(world, "wallSouth", {0, y, -kHalfDepth - t / 2}, {2 * kHalfWidth + 2 * t, kWallHeight, t}, palette::kWall);
    MakeSolidBox(world, "wallEast", {kHalfWidth + t / 2, y, 0}, {t, kWallHeight, 2 * kHalfDepth}, palette::kWall);
    MakeSolidBox(world, "wallWest", {-kHalfWidth - t / 2, y, 0}, {t, kWallHeight, 2 * kHalfDepth}, palette::kWall);
}

// The level holders, each with its destination as first child; all hidden until
// the controller shows the level being played.
void BuildLevels(GameObject& world, GamePlayScript& gamePlay) {
    for (int i = 0; i < kLevels; ++i) {
        GameObject& level = world.scene().CreateObject("LevelsObject[" + std::to_string(i) + "]", world);
        level.transform().localPosition = {kStationSpots[i].x, 0, kStationSpots[i].y};
        world.scene().CreateObject("destination", level);
        level.SetActive(false);
        gamePlay.LevelsObject.push_back(&level);

        GameObject& spawn = world.scene().CreateObject("LevelSpawnPoint[" + std::to_string(i) + "]", world);
        spawn.transform().localPosition = {(static_cast<float>(i) - 4.5f) * kSpawnSpacing, 0, kSpawnZ};
        // The levels without a station to point at open facing the way on: the
        // track's near half (the lane runs the east wall's length), the pool.
        if (i + 1 == kJoggingLevel || i + 1 == kSwimmingLevel) {
            const glm::vec2 toward = kStationSpots[i] + (i + 1 == kJoggingLevel ? kTrackNearHalf : glm::vec2(0.0f));
            const glm::vec2 way = toward - glm::vec2(spawn.transform().localPosition.x, kSpawnZ);
            spawn.transform().setLocalEulerAngles({0, glm::degrees(std::atan2(way.x, way.y)), 0});
        }
        gamePlay.LevelSpawnPoint.push_back(&spawn);
    }
    // Level 1's station stays hidden until a new member has filled in the form.
    GameObject& firstExercise = world.scene().CreateObject("exercises[0]", *gamePlay.LevelsObject[0]);
    gamePlay.exercises.push_back(&firstExercise);
}

GameObject& BuildPlayer(GameObject& world, Joystick& joystick) {
    GameObject& player = MakeHumanoid(world, "currentPlayer", {0, 0, kSpawnZ}, 0, LookOfCar(ChosenCar(world.scene().engine().prefs()))).gameObject();
    player.setTag("Player");
    player.AddComponent<Animator>();
    player.AddComponent<Rigidbody>();
    auto& capsule = player.AddComponent<CapsuleCollider>();
    capsule.radius = 0.35f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    player.AddComponent<ThirdPersonInput>().joystick = &joystick;
    player.AddComponent<ThirdPersonController>();
    return player;
}

GameObject& BuildCamera(Scene& scene, const GameObject& player) {
    GameObject& object = scene.CreateObject("playerCamera");  // the navigation aid's field names it
    object.setTag("MainCamera");
    auto& camera = object.AddComponent<Camera>();
    camera.isMain = true;
    const glm::vec3 feet = player.transform().position();
    object.transform().setPosition(feet + kCameraOffset);
    object.transform().LookAt(feet + glm::vec3(0, 1.2f, 0));
    return object;
}

}  // namespace

GameObject& BuildGymWorld(Scene& scene, GamePlayScript& gamePlay) {
    GameObject& world = scene.CreateObject("gym");
    BuildRoom(world);
    MarkStatic(world);  // so far the room alone
    BuildLevels(world, gamePlay);
    gamePlay.swimmingCone = &MakeShape(world, "swimmingCone", MeshShape::Cylinder, kSwimmingCone, {0.4f, 0.8f, 0.4f},
                                       {1.0f, 0.45f, 0.1f, 1});
    gamePlay.gymOwner = &scene.CreateObject("gymOwner", world);
    gamePlay.gymOwner->transform().localPosition = kOwnerTable + glm::vec3(0, 0, 1.45f);  // the desk between, clear of a visitor held at the table
    gamePlay.tableCollider = &scene.CreateObject("tableCollider", world);
    gamePlay.tableCollider->transform().localPosition = kOwnerTable;
    return world;
}

GameObject& BuildGymPlayer(GameObject& world, Joystick& joystick, GamePlayScript& gamePlay) {
    GameObject& player = BuildPlayer(world, joystick);
    gamePlay.currentPlayer = &player;
    player.GetComponent<ThirdPersonController>()->cameraTransform = &BuildCamera(world.scene(), player).transform();
    return player;
}

}  // namespace kw
