#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/MeshRenderer.h"

namespace kw {

class BoxCollider;
class GameObject;

// Colours of the gym, RGBA 0..1.
namespace palette {
inline constexpr glm::vec4 kFloor{0.55f, 0.42f, 0.30f, 1};
inline constexpr glm::vec4 kWall{0.86f, 0.86f, 0.82f, 1};
inline constexpr glm::vec4 kSteel{0.62f, 0.64f, 0.68f, 1};
inline constexpr glm::vec4 kIron{0.18f, 0.18f, 0.20f, 1};
inline constexpr glm::vec4 kRubber{0.12f, 0.12f, 0.14f, 1};
inline constexpr glm::vec4 kPad{0.70f, 0.12f, 0.12f, 1};
inline constexpr glm::vec4 kMat{0.15f, 0.45f, 0.55f, 1};
inline constexpr glm::vec4 kWood{0.62f, 0.44f, 0.26f, 1};
inline constexpr glm::vec4 kWater{0.20f, 0.55f, 0.85f, 0.55f};
inline constexpr glm::vec4 kDaylight{0.78f, 0.88f, 0.97f, 1};
inline constexpr glm::vec4 kLamp{1.0f, 0.98f, 0.90f, 1};
inline constexpr glm::vec4 kGymGreen{0.10f, 0.42f, 0.30f, 1};
inline constexpr glm::vec4 kPaint{0.95f, 0.95f, 0.93f, 1};
inline constexpr glm::vec4 kMarking{0.96f, 0.78f, 0.18f, 1};
inline constexpr glm::vec4 kFrame{0.25f, 0.26f, 0.28f, 1};
}  // namespace palette

// A shape of `size` metres (for a sphere: its diameter on each axis; cylinders and
// capsules: width, height, depth) at `position` in its parent, drawn in `color`.
GameObject& MakeShape(GameObject& parent, const std::string& name, MeshShape shape, const glm::vec3& position,
                      const glm::vec3& size, const glm::vec4& color);
// A cylinder turned on its side to lie along x (a bar, a plate seen edge on),
// `length` long and `width` across.
GameObject& MakeCrosswise(GameObject& parent, const std::string& name, const glm::vec3& position, float length,
                          float width, const glm::vec4& color);
// A flat disc turned to face +z (a clock face, a sign), `diameter` across, seen from the front only.
GameObject& MakeFacingDisc(GameObject& parent, const std::string& name, const glm::vec3& position, float diameter,
                           const glm::vec4& color);
// A flat sheet of `size` (width, height) facing +z, turned `roll` degrees about
// that axis: paint, a print, a pane of glass. Two triangles where a thin box
// would be twelve, with slivers of sides that cost the rasteriser most.
GameObject& MakeSheet(GameObject& parent, const std::string& name, const glm::vec3& position, glm::vec2 size,
                      const glm::vec4& color, float roll = 0);
// A frame of sheets `border` wide round a rectangle of `size` facing +z: only
// its border is drawn, so that what it frames is not drawn over twice.
GameObject& MakeSheetFrame(GameObject& parent, const std::string& name, const glm::vec3& position, glm::vec2 size,
                           float border, const glm::vec4& color);
GameObject& MakeBox(GameObject& parent, const std::string& name, const glm::vec3& position, const glm::vec3& size,
                    const glm::vec4& color);
// An empty object at `position` in its parent, turned `heading` degrees about
// the vertical: a group to lay out parts in (a poster on a wall, a machine).
GameObject& MakeGroupAt(GameObject& parent, const std::string& name, const glm::vec3& position, float heading = 0);
// Marks a shape as glowing (drawn unlit) or as casting a soft shadow on the floor.
GameObject& Glowing(GameObject& shape);
GameObject& CastingShadow(GameObject& shape);
// Marks every shape in `root` and below it as static: built once, never moved.
void MarkStatic(GameObject& root);
// A box that is also a solid collider of its own size (walls, benches, racks).
GameObject& MakeSolidBox(GameObject& parent, const std::string& name, const glm::vec3& position,
                         const glm::vec3& size, const glm::vec4& color);
// An invisible solid box of `size` round a piece of furniture drawn from many
// shapes, so that walkers go round it and the follow camera stays out of it.
BoxCollider& MakeFootprint(GameObject& parent, const glm::vec3& center, const glm::vec3& size);
// An invisible trigger volume of `size` with a tag.
BoxCollider& MakeTrigger(GameObject& parent, const std::string& name, const std::string& tag,
                         const glm::vec3& position, const glm::vec3& size);
// A character drawn on the humanoid rig, feet at `position`, facing +z turned by `heading` degrees.
Humanoid& MakeHumanoid(GameObject& parent, const std::string& name, const glm::vec3& position, float heading,
                       const HumanoidLook& look);

}  // namespace kw
