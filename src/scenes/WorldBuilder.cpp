/*
 * Factories for the parts of a 3D scene. Each creates a child object, places it in its parent's
 * local space and returns the object or its component for the caller to adjust. Visible shapes all
 * pass through MakeShape, which turns a size in metres into a scale; the turned ones are rotated
 * afterwards. The marking functions change objects that already exist, so they come after the
 * shapes are made.
 */
#include "scenes/WorldBuilder.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Collider.h"
#include "engine/Scene.h"

namespace kw {

namespace {
// Unit meshes: a 1 m cube, sphere and disc; a cylinder and capsule 1 m across and 2 m tall; a 10 m plane.
glm::vec3 ScaleFor(MeshShape shape, const glm::vec3& size) {
    // Divides the wanted size by the mesh's own: a cylinder 3 m tall gets a y scale of 1.5, a
    // plane 24 m wide an x scale of 2.4. A plane has no thickness, so its y size is ignored.
    switch (shape) {
        case MeshShape::Cylinder:
        case MeshShape::Capsule: return {size.x, size.y / 2, size.z};
        case MeshShape::Plane: return {size.x / 10, 1, size.z / 10};
        default: return size;
    }
}
}  // namespace

GameObject& MakeShape(GameObject& parent, const std::string& name, MeshShape shape, const glm::vec3& position,
                      const glm::vec3& size, const glm::vec4& color) {
    GameObject& object = parent.scene().CreateObject(name, parent);
    object.transform().localPosition = position;
    object.transform().localScale = ScaleFor(shape, size);
    auto& mesh = object.AddComponent<MeshRenderer>();
    mesh.shape = shape;
    mesh.color = color;
    // Follows from alpha alone: kWater at 0.55 is translucent, a colour with alpha 1 is opaque.
    mesh.translucent = color.a < 1;
    return object;
}

GameObject& MakeCrosswise(GameObject& parent, const std::string& name, const glm::vec3& position, float length,
                          float width, const glm::vec4& color) {
    // The length goes into y, the cylinder's own axis, which the quarter turn about z then lays
    // along x.
    GameObject& part = MakeShape(parent, name, MeshShape::Cylinder, position, {width, length, width}, color);
    part.transform().setLocalEulerAngles({0, 0, 90});
    return part;
}

GameObject& MakeFacingDisc(GameObject& parent, const std::string& name, const glm::vec3& position, float diameter,
                           const glm::vec4& color) {
    GameObject& part = MakeShape(parent, name, MeshShape::Disc, position, {diameter, 1, diameter}, color);
    part.transform().setLocalEulerAngles({90, 0, 0});
    return part;
}

GameObject& MakeSheet(GameObject& parent, const std::string& name, const glm::vec3& position, glm::vec2 size,
                      const glm::vec4& color, float roll) {
    // The unit plane faces +y: stood up to face +z, then rolled about its face.
    GameObject& sheet = MakeShape(parent, name, MeshShape::Plane, position, {size.x, 0, size.y}, color);
    // The right-hand factor acts first. In the other order the roll would tilt the sheet while it
    // still lies flat, and it would no longer face +z.
    sheet.transform().localRotation = glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1)) *
                                      glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    return sheet;
}

GameObject& MakeSheetFrame(GameObject& parent, const std::string& name, const glm::vec3& position, glm::vec2 size,
                           float border, const glm::vec4& color) {
    GameObject& frame = MakeGroupAt(parent, name, position);
    // Distance from the centre to the middle of each border strip: for a size of 2 by 1 and a
    // border of 0.1, the strips sit at x = ±1.05 and y = ±0.55.
    const glm::vec2 half = (size + border) * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        // The upright strips take the corners (1.2 high in that example) and the level ones fit
        // between them, so no two overlap, which would show in a translucent colour.
        MakeSheet(frame, "side", {side * half.x, 0, 0}, {border, size.y + 2 * border}, color);
        MakeSheet(frame, "side", {0, side * half.y, 0}, {size.x, border}, color);
    }
    return frame;
}

GameObject& MakeBox(GameObject& parent, const std::string& name, const glm::vec3& position, const glm::vec3& size,
                    const glm::vec4& color) {
    return MakeShape(parent, name, MeshShape::Box, position, size, color);
}

GameObject& MakeGroupAt(GameObject& parent, const std::string& name, const glm::vec3& position, float heading) {
    GameObject& group = parent.scene().CreateObject(name, parent);
    group.transform().localPosition = position;
    if (heading != 0) group.transform().setLocalEulerAngles({0, heading, 0});
    return group;
}

GameObject& Glowing(GameObject& shape) {
    // Needs a MeshRenderer on the object itself: pass a shape, not a group such as MakeSheetFrame
    // returns.
    shape.GetComponent<MeshRenderer>()->glows = true;
    return shape;
}

GameObject& CastingShadow(GameObject& shape) {
    shape.GetComponent<MeshRenderer>()->castsShadow = true;
    return shape;
}

void MarkStatic(GameObject& root) {
    // An object without a mesh, such as a group, is passed over, but its children are still
    // visited.
    if (auto* mesh = root.GetComponent<MeshRenderer>()) mesh->isStatic = true;
    const Transform& t = root.transform();
    for (size_t i = 0; i < t.childCount(); ++i) MarkStatic(t.GetChild(i)->gameObject());
}

GameObject& MakeSolidBox(GameObject& parent, const std::string& name, const glm::vec3& position,
                         const glm::vec3& size, const glm::vec4& color) {
    GameObject& box = MakeBox(parent, name, position, size, color);
    // The transform's scale already holds the size. Giving the collider `size` as well would apply
    // it twice, making a 2 m wall 4 m wide to walkers.
    box.AddComponent<BoxCollider>().size = glm::vec3(1);  // the unit cube, scaled with the mesh
    return box;
}

BoxCollider& MakeFootprint(GameObject& parent, const glm::vec3& center, const glm::vec3& size) {
    GameObject& object = parent.scene().CreateObject("footprint", parent);
    object.transform().localPosition = center;
    auto& solid = object.AddComponent<BoxCollider>();
    // No mesh and no scale here, unlike MakeSolidBox, so the collider carries the metres itself.
    solid.size = size;
    return solid;
}

BoxCollider& MakeTrigger(GameObject& parent, const std::string& name, const std::string& tag,
                         const glm::vec3& position, const glm::vec3& size) {
    GameObject& object = parent.scene().CreateObject(name, parent);
    object.setTag(tag);
    object.transform().localPosition = position;
    auto& trigger = object.AddComponent<BoxCollider>();
    trigger.size = size;
    trigger.isTrigger = true;
    return trigger;
}

Humanoid& MakeHumanoid(GameObject& parent, const std::string& name, const glm::vec3& position, float heading,
                       const HumanoidLook& look) {
    GameObject& object = parent.scene().CreateObject(name, parent);
    object.transform().localPosition = position;
    object.transform().setLocalEulerAngles({0, heading, 0});
    auto& humanoid = object.AddComponent<Humanoid>();
    humanoid.look = look;
    return humanoid;
}

}  // namespace kw
