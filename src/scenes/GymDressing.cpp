// What makes the gym's box of a room read as a gym: framed windows and
// glowing lamps, mirrors and posters on the walls, a planked floor with
// rubber zones marked where the stations stand, racks, benches, lockers and a
// water cooler along the walls. None of it has a collider, and all of it
// keeps to the walls, so no route to a station is ever blocked.
#include <array>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "scenes/GymBuilder.h"
#include "scenes/GymFurniture.h"
#include "scenes/WorldBuilder.h"

namespace kw {

namespace {

constexpr float kHalfWidth = kGymHalfWidth;
constexpr float kHalfDepth = kGymHalfDepth;
constexpr float kOnWall = 0.02f;  // how far wall pieces stand off the wall

// Headings that turn a group's +z to face into the room from each wall.
constexpr float kFromNorth = 180, kFromSouth = 0, kFromEast = -90, kFromWest = 90;

constexpr glm::vec4 kMirror{0.56f, 0.64f, 0.70f, 1};
constexpr glm::vec4 kSheen{0.80f, 0.86f, 0.90f, 1};
constexpr glm::vec4 kPlankLine{0.47f, 0.35f, 0.24f, 1};
constexpr glm::vec4 kLocker{0.30f, 0.45f, 0.62f, 1};
constexpr glm::vec4 kPlant{0.22f, 0.55f, 0.25f, 1};
constexpr glm::vec4 kDeskTop{0.80f, 0.72f, 0.60f, 1};

std::string Indexed(const char* name, int i) { return std::string(name) + "[" + std::to_string(i) + "]"; }

// Paint: a flat strip of `size` (x, z) on the floor, at the height of `at`. Flat
// strips rather than thin boxes, as a long box's sliver of a side costs the
// software rasteriser more than its face.
GameObject& FloorPaint(GameObject& parent, const std::string& name, const glm::vec3& at, glm::vec2 size,
                       const glm::vec4& color) {
    return MakeShape(parent, name, MeshShape::Plane, at, {size.x, 0, size.y}, color);
}

// A flat strip on a wall whose face looks along `into` (a unit axis of x or z),
// `length` along the wall and `height` tall, centred at `at`.
GameObject& WallPaint(GameObject& parent, const std::string& name, const glm::vec3& at, const glm::vec3& into,
                      float length, float height, const glm::vec4& color) {
    const bool facesZ = into.z != 0;
    GameObject& strip = MakeShape(parent, name, MeshShape::Plane, at,
                                  facesZ ? glm::vec3(length, 0, height) : glm::vec3(height, 0, length), color);
    // The plane's up (+y) turned to look into the room.
    strip.transform().setLocalEulerAngles(facesZ ? glm::vec3(90 * into.z, 0, 0) : glm::vec3(0, 0, -90 * into.x));
    return strip;
}

// A mirror from knee to head height, framed.
void Mirror(GameObject& wall, float along, float width) {
    GameObject& m = MakeGroupAt(wall, "mirror", {along, 1.2f, 0});
    for (float x : {-0.25f, 0.1f}) {  // the sheen of light across the glass
        Glowing(MakeSheet(m, "sheen", {x * width, 0, 0.04f}, {0.12f + 0.2f * (x > 0), 1.5f}, kSheen, -25));
    }
    Glowing(MakeSheet(m, "glass", {0, 0, 0.03f}, {width, 1.6f}, kMirror));
    MakeSheetFrame(m, "frame", {0, 0, 0.03f}, {width, 1.6f}, 0.05f, palette::kFrame);
}

void WallsOfWindowsPostersAndMirrors(GameObject& world) {
    // A dark skirting board and a band of the gym's green above the windows, all round.
    for (float y : {0.06f, 4.2f}) {
        const glm::vec4& color = y < 1 ? palette::kFrame : palette::kGymGreen;
        const float h = y < 1 ? 0.12f : 0.3f;
        for (float side : {-1.0f, 1.0f}) {
            WallPaint(world, "band", {side * (kHalfWidth - 0.01f), y, 0}, {-side, 0, 0}, 2 * kHalfDepth, h, color);
            WallPaint(world, "band", {0, y, side * (kHalfDepth - 0.01f)}, {0, 0, -side}, 2 * kHalfWidth, h, color);
        }
    }
    GameObject& east = MakeGroupAt(world, "eastWall", {kHalfWidth - kOnWall, 0, 0}, kFromEast);
    GameObject& west = MakeGroupAt(world, "westWall", {-kHalfWidth + kOnWall, 0, 0}, kFromWest);
    // Seen from inside, the east wall's +x runs north and the west wall's south.
    for (int i = 0; i < 6; ++i) {
        const float z = -12.5f + 5.0f * static_cast<float>(i);
        MakeWallWindow(east, Indexed("windowEast", i), {z, 2.8f, 0});
        MakeWallWindow(west, Indexed("windowWest", i), {-z, 2.8f, 0});
    }
    for (int i = 0; i < 5; ++i) {
        const float z = -10.0f + 5.0f * static_cast<float>(i);
        MakePoster(east, Indexed("posterEast", i), {z, 2.8f, 0}, i);
        if (i > 0 && i < 4) MakePoster(west, Indexed("posterWest", i), {-z, 2.8f, 0}, i + 1);
    }
    // The mirror wall behind the west stations, where members watch their form.
    for (float z : {-4.0f, 2.0f, 8.0f}) Mirror(west, -z, 3.6f);

    GameObject& north = MakeGroupAt(world, "northWall", {0, 0, kHalfDepth - kOnWall}, kFromNorth);
    for (int i = 0; i < 3; ++i) MakePoster(north, Indexed("posterNorth", i), {-8.0f + 8.0f * static_cast<float>(i), 2.8f, 0}, i);
    // A clock high on the wall (its +x runs west), its hands at ten to two.
    GameObject& clock = MakeGroupAt(north, "clock", {4.0f, 3.6f, 0});
    // Front to back, so that what each hides is never shaded.
    MakeSheet(clock, "hourHand", {-0.08f, 0.05f, 0.05f}, {0.2f, 0.03f}, palette::kFrame, -30);
    MakeSheet(clock, "minuteHand", {0.1f, 0.1f, 0.05f}, {0.03f, 0.28f}, palette::kFrame, -35);
    MakeFacingDisc(clock, "face", {0, 0, 0.04f}, 0.7f, palette::kPaint);
    MakeFacingDisc(clock, "rim", {0, 0, 0.03f}, 0.8f, palette::kFrame);

    GameObject& south = MakeGroupAt(world, "southWall", {0, 0, -kHalfDepth + kOnWall}, kFromSouth);
    GameObject& door = MakeGroupAt(south, "entranceDoor", {0, 0, 0});
    MakeSheet(door, "leaf", {0, 1.2f, 0.02f}, {2.4f, 2.4f}, palette::kWood);
    for (float x : {-1.25f, 1.25f}) MakeBox(door, "jamb", {x, 1.25f, 0.04f}, {0.12f, 2.5f, 0.08f}, palette::kPaint);
    MakeBox(door, "head", {0, 2.5f, 0.04f}, {2.62f, 0.12f, 0.08f}, palette::kPaint);
    Glowing(MakeSheet(door, "exitSign", {0, 2.8f, 0.03f}, {0.6f, 0.22f}, {0.15f, 0.75f, 0.30f, 1}));
    for (float x : {-0.25f, 0.25f}) MakeBox(door, "handle", {x, 1.05f, 0.06f}, {0.04f, 0.3f, 0.04f}, palette::kSteel);
}

// Wooden planks run the length of the hall; yellow lines mark out the zones
// where the stations stand (lines alone: a filled zone would be drawn over the
// floor, twice the pixels).
void FloorMarkings(GameObject& world, const std::vector<GameObject*>& levels) {
    for (int i = 0; i < 9; ++i)
        FloorPaint(world, "plankLine", {-9.6f + 2.4f * static_cast<float>(i), 0.002f, 0}, {0.03f, 2 * kHalfDepth}, kPlankLine);
    constexpr float kZone = 2.8f;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (i == 1 || i == 2) continue;  // the track and the pool bring their own floors
        const glm::vec3 at = levels[i]->transform().localPosition;
        GameObject& zone = MakeGroupAt(world, Indexed("stationZone", static_cast<int>(i)), {at.x, 0, at.z});
        for (float side : {-1.0f, 1.0f}) {
            FloorPaint(zone, "edge", {side * kZone / 2, 0.008f, 0}, {0.12f, kZone + 0.12f}, palette::kMarking);
            FloorPaint(zone, "edge", {0, 0.008f, side * kZone / 2}, {kZone + 0.12f, 0.12f}, palette::kMarking);
        }
    }
    // A walkway from the door, two dashed lines.
    for (int i = 0; i < 5; ++i)
        for (float x : {-1.4f, 1.4f})
            FloorPaint(world, "walkwayDash", {x, 0.005f, -15.0f + 1.2f * static_cast<float>(i)}, {0.1f, 0.7f}, palette::kPaint);
}

void CeilingLamps(GameObject& world) {
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            const int i = row * 3 + col;
            GameObject& lamp = MakeGroupAt(world, Indexed("ceilingLight", i),
                                           {-8.0f + 8.0f * static_cast<float>(col), 4.94f, -12.0f + 8.0f * static_cast<float>(row)});
            MakeBox(lamp, "housing", {0, 0.02f, 0}, {3.2f, 0.08f, 0.66f}, palette::kSteel);
            // The tube's face alone, turned down: its long sides would be slivers.
            GameObject& tube = MakeShape(lamp, "tube", MeshShape::Plane, {0, -0.03f, 0}, {3.0f, 0, 0.5f}, palette::kLamp);
            Glowing(tube).transform().setLocalEulerAngles({180, 0, 0});
        }
}

// ---- Along the walls ----------------------------------------------------------

// A tree of weight plates: a post on a foot with plates hung on its pegs.
void PlateTree(GameObject& world, const glm::vec3& at) {
    GameObject& tree = MakeGroupAt(world, "plateTree", at);
    MakeFootprint(tree, {0, 0.65f, 0}, {0.7f, 1.3f, 0.7f});
    CastingShadow(MakeBox(tree, "foot", {0, 0.03f, 0}, {0.7f, 0.06f, 0.7f}, palette::kIron));
    MakeShape(tree, "post", MeshShape::Cylinder, {0, 0.65f, 0}, {0.07f, 1.3f, 0.07f}, palette::kIron);
    for (int i = 0; i < 3; ++i) {
        const float y = 0.35f + 0.38f * static_cast<float>(i), size = 0.5f - 0.1f * static_cast<float>(i);
        for (float x : {-0.12f, 0.12f})
            MakeCrosswise(tree, "plate", {x, y, 0}, 0.05f, size, i == 0 ? palette::kIron : palette::kPad);
    }
}

// A row of lockers with a bench in front.
void Lockers(GameObject& world, const glm::vec3& at, int count) {
    GameObject& row = MakeGroupAt(world, "lockers", at);
    MakeFootprint(row, {0, 1.0f, 0.4f}, {0.62f * static_cast<float>(count), 2.0f, 1.3f});  // the bench in front too
    for (int i = 0; i < count; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * 0.62f;
        MakeBox(row, "locker", {x, 1.02f, 0}, {0.58f, 1.96f, 0.5f}, kLocker);
        MakeSheet(row, "vent", {x, 1.7f, 0.255f}, {0.3f, 0.12f}, palette::kFrame);
        MakeSheet(row, "handle", {x + 0.2f, 1.0f, 0.265f}, {0.03f, 0.16f}, palette::kSteel);
    }
    CastingShadow(MakeBox(row, "plinth", {0, 0.02f, 0}, {0.62f * static_cast<float>(count), 0.04f, 0.5f}, palette::kFrame));
    GameObject& bench = MakeGroupAt(row, "bench", {0, 0, 0.85f});
    CastingShadow(MakeBox(bench, "seat", {0, 0.42f, 0}, {0.62f * static_cast<float>(count) - 0.4f, 0.06f, 0.36f}, palette::kWood));
    for (float x : {-1.0f, 1.0f})
        MakeBox(bench, "leg", {x * (0.31f * static_cast<float>(count) - 0.4f), 0.2f, 0}, {0.06f, 0.4f, 0.3f}, palette::kIron);
}

// A water cooler and a potted plant by the door.
void ByTheDoor(GameObject& world) {
    GameObject& cooler = MakeGroupAt(world, "waterCooler", {-2.6f, 0, -15.5f});
    MakeFootprint(cooler, {0, 0.75f, 0}, {0.4f, 1.5f, 0.4f});
    CastingShadow(MakeBox(cooler, "body", {0, 0.5f, 0}, {0.4f, 1.0f, 0.4f}, palette::kPaint));
    MakeShape(cooler, "bottle", MeshShape::Cylinder, {0, 1.25f, 0}, {0.3f, 0.5f, 0.3f}, {0.45f, 0.70f, 0.95f, 0.7f});
    MakeBox(cooler, "tap", {0, 0.8f, 0.21f}, {0.08f, 0.06f, 0.04f}, palette::kPad);
    GameObject& plant = MakeGroupAt(world, "plant", {2.4f, 0, -15.5f});
    MakeFootprint(plant, {0, 0.6f, 0}, {0.7f, 1.2f, 0.7f});
    CastingShadow(MakeShape(plant, "pot", MeshShape::Cylinder, {0, 0.25f, 0}, {0.45f, 0.5f, 0.45f}, palette::kPad));
    MakeShape(plant, "leaves", MeshShape::Sphere, {0, 0.85f, 0}, {0.7f, 0.8f, 0.7f}, kPlant);
}

// Rolled and stacked mats, a row of kettlebells, spare benches and a second bag.
void Kit(GameObject& world) {
    GameObject& mats = MakeGroupAt(world, "matStack", {-10.9f, 0, 12.5f});
    MakeFootprint(mats, {0, 0.2f, 0.75f}, {0.9f, 0.4f, 3.3f});  // the rolled mats behind the stack
    for (int i = 0; i < 5; ++i)
        MakeBox(mats, "mat", {0, 0.03f + 0.06f * static_cast<float>(i), 0}, {0.9f, 0.05f, 1.8f},
                i % 2 ? palette::kMat : palette::kGymGreen);
    for (int i = 0; i < 3; ++i)
        MakeCrosswise(mats, "rolledMat", {0, 0.2f, 1.3f + 0.35f * static_cast<float>(i)}, 0.9f, 0.3f, palette::kMat);

    GameObject& bells = MakeGroupAt(world, "kettlebells", {-8.0f, 0, 15.3f});
    MakeFootprint(bells, {1.125f, 0.2f, 0}, {2.6f, 0.4f, 0.35f});
    for (int i = 0; i < 6; ++i) {
        const float x = 0.45f * static_cast<float>(i), size = 0.2f + 0.02f * static_cast<float>(i);
        MakeShape(bells, "bell", MeshShape::Sphere, {x, size / 2, 0}, glm::vec3(size), palette::kIron);
        MakeCrosswise(bells, "handle", {x, size + 0.05f, 0}, size * 0.8f, 0.035f, palette::kIron);
    }
    for (float x : {-10.5f, 10.8f}) {
        GameObject& bench = MakeGroupAt(world, "spareBench", {x, 0, -13.5f}, 90);
        MakeFootprint(bench, {0, 0.25f, 0}, {1.3f, 0.5f, 0.34f});
        CastingShadow(MakeBox(bench, "pad", {0, 0.44f, 0}, {1.3f, 0.1f, 0.34f}, palette::kPad));
        for (float end : {-0.5f, 0.5f}) MakeBox(bench, "leg", {end, 0.2f, 0}, {0.08f, 0.4f, 0.3f}, palette::kIron);
    }
}

}  // namespace

void ReceptionDesk(GameObject& world, const glm::vec3& at) {
    // The visitor stands on the desk's -z side, the owner on its +z side.
    GameObject& desk = MakeGroupAt(world, "ownerDesk", at);
    MakeFootprint(desk, {0, 0.42f, -0.03f}, {1.72f, 0.84f, 0.74f});
    CastingShadow(MakeBox(desk, "counter", {0, 0.4f, 0}, {1.6f, 0.8f, 0.6f}, palette::kWood));
    MakeBox(desk, "top", {0, 0.82f, -0.03f}, {1.72f, 0.04f, 0.74f}, kDeskTop);
    MakeBox(desk, "front", {0, 0.45f, -0.305f}, {1.5f, 0.5f, 0.02f}, palette::kGymGreen);
    MakeBox(desk, "frontStripe", {0, 0.45f, -0.318f}, {1.5f, 0.06f, 0.01f}, palette::kPaint);
    GameObject& screen = MakeGroupAt(desk, "monitor", {-0.4f, 0.84f, 0.1f});
    MakeBox(screen, "stand", {0, 0.08f, 0}, {0.06f, 0.16f, 0.06f}, palette::kFrame);
    MakeBox(screen, "back", {0, 0.3f, 0}, {0.5f, 0.32f, 0.04f}, palette::kFrame);
    Glowing(MakeBox(screen, "display", {0, 0.3f, 0.025f}, {0.46f, 0.28f, 0.01f}, {0.35f, 0.60f, 0.85f, 1}));
    MakeShape(desk, "bell", MeshShape::Sphere, {0.45f, 0.86f, -0.2f}, {0.1f, 0.07f, 0.1f}, palette::kSteel);
    MakeShape(desk, "plantPot", MeshShape::Cylinder, {0.7f, 0.92f, 0.15f}, {0.14f, 0.16f, 0.14f}, palette::kPad);
    MakeShape(desk, "plant", MeshShape::Sphere, {0.7f, 1.1f, 0.15f}, {0.24f, 0.26f, 0.24f}, kPlant);
    // A sign hung over the desk, in the gym's colours.
    GameObject& sign = MakeGroupAt(desk, "sign", {0, 3.3f, 0});
    for (float x : {-0.6f, 0.6f}) MakeBox(sign, "rod", {x, 0.8f, 0}, {0.02f, 1.6f, 0.02f}, palette::kSteel);
    MakeBox(sign, "board", {0, 0, 0}, {1.5f, 0.45f, 0.06f}, palette::kGymGreen);
    for (float z : {-0.035f, 0.035f}) MakeBox(sign, "stripe", {0, 0, z}, {1.3f, 0.08f, 0.01f}, palette::kPaint);
    MarkStatic(desk);
}

void BuildGymDressing(Gym& gym) {
    GameObject& dressing = MakeGroupAt(gym.world, "dressing", {0, 0, 0});
    WallsOfWindowsPostersAndMirrors(dressing);
    FloorMarkings(dressing, gym.levels);
    CeilingLamps(dressing);
    MakeDumbbellRack(dressing, {-11.4f, 0, -1.0f}, kFromWest);
    MakeDumbbellRack(dressing, {-11.4f, 0, 5.0f}, kFromWest);
    PlateTree(dressing, {-11.2f, 0, -7.5f});
    PlateTree(dressing, {-5.0f, 0, 15.2f});
    Lockers(dressing, {-8.0f, 0, -15.6f}, 6);
    ByTheDoor(dressing);
    Kit(dressing);
    MarkStatic(dressing);
}

}  // namespace kw
