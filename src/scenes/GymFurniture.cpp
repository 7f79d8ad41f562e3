/*
 * Builds a window and a poster for a wall and a dumbbell rack for the floor, all from flat sheets,
 * discs and boxes. Each function makes a group at the given place, hangs its parts on it in the
 * group's own coordinates and returns it, so moving the group moves the whole piece. Sheets that
 * overlap are set apart by small steps in z. The functions keep no state and do not call one
 * another.
 */
#include "scenes/GymFurniture.h"

#include <array>

#include "scenes/WorldBuilder.h"

namespace kw {

// Parts in front come first, so that what they hide behind them is never shaded.
GameObject& MakeWallWindow(GameObject& wall, const std::string& name, const glm::vec3& at) {
    GameObject& w = MakeGroupAt(wall, name, at);
    // Bars as sheets: a thin box's long slivers of sides cost the rasteriser more than its face.
    MakeSheet(w, "mullion", {0, 0, 0.05f}, {0.07f, 1.5f}, palette::kPaint);
    // Sits 0.005 nearer than the mullion; at equal depth the two sheets would flicker where they
    // cross.
    MakeSheet(w, "crossBar", {0, 0.1f, 0.055f}, {2.5f, 0.05f}, palette::kPaint);
    MakeBox(w, "sill", {0, -0.84f, 0.08f}, {2.8f, 0.05f, 0.18f}, palette::kPaint);
    Glowing(MakeSheet(w, "pane", {0, 0, 0.03f}, {2.5f, 1.5f}, palette::kDaylight));
    MakeSheetFrame(w, "frame", {0, 0, 0.03f}, {2.5f, 1.5f}, 0.08f, palette::kPaint);
    return w;
}

GameObject& MakePoster(GameObject& wall, const std::string& name, const glm::vec3& at, int design) {
    // Indexed by the same remainder as the switch below, so the order must match its cases: red
    // behind the dumbbell, blue behind the kettlebell, yellow behind the heart.
    constexpr std::array<glm::vec4, 3> kBacks{{{0.80f, 0.20f, 0.18f, 1}, {0.16f, 0.36f, 0.70f, 1}, {0.95f, 0.70f, 0.15f, 1}}};
    GameObject& p = MakeGroupAt(wall, name, at);
    const glm::vec4 ink = palette::kPaint;
    // Designs repeat every three, so 4 gives the kettlebell again. The number must not be
    // negative, since the remainder also picks from kBacks.
    switch (design % 3) {
        case 0:
            MakeSheet(p, "bar", {0, 0.15f, 0.04f}, {0.6f, 0.06f}, ink);
            for (float x : {-0.28f, 0.28f}) MakeSheet(p, "plate", {x, 0.15f, 0.04f}, {0.1f, 0.34f}, ink);
            break;
        case 1:
            MakeFacingDisc(p, "bell", {0, 0.05f, 0.04f}, 0.46f, ink);
            MakeSheet(p, "handle", {0, 0.36f, 0.04f}, {0.3f, 0.06f}, ink);
            break;
        default:
            for (float x : {-0.1f, 0.1f}) MakeFacingDisc(p, "lobe", {x, 0.22f, 0.04f}, 0.26f, ink);
            MakeSheet(p, "point", {0, 0.08f, 0.04f}, {0.26f, 0.26f}, ink, 45);
    }
    for (int line = 0; line < 2; ++line)  // lines of a slogan under the sign
        MakeSheet(p, "slogan", {0, -0.32f - 0.14f * static_cast<float>(line), 0.04f}, {0.7f - 0.2f * line, 0.06f}, ink);
    // Behind the ink, so that what it covers is never shaded.
    MakeSheet(p, "print", {0, 0, 0.03f}, {0.98f, 1.28f}, kBacks[static_cast<size_t>(design % 3)]);
    MakeSheetFrame(p, "frame", {0, 0, 0.03f}, {0.98f, 1.28f}, 0.06f, palette::kFrame);
    return p;
}

GameObject& MakeDumbbellRack(GameObject& parent, const glm::vec3& at, float heading) {
    GameObject& rack = MakeGroupAt(parent, "dumbbellRack", at, heading);
    // Matches the ends' outer faces: 1.1 plus half of 0.06 on each side gives 2.26. Change it
    // together with the ends.
    MakeFootprint(rack, {0, 0.45f, 0}, {2.26f, 0.9f, 0.55f});
    for (float x : {-1.1f, 1.1f}) MakeBox(rack, "end", {x, 0.45f, 0}, {0.06f, 0.9f, 0.55f}, palette::kIron);
    CastingShadow(MakeBox(rack, "foot", {0, 0.02f, 0}, {2.26f, 0.04f, 0.5f}, palette::kIron));
    for (float y : {0.4f, 0.8f}) {
        MakeBox(rack, "shelf", {0, y, 0}, {2.2f, 0.04f, 0.5f}, palette::kIron);
        for (int i = 0; i < 6; ++i) {
            // Six bells run from x -0.9 to 0.9, their heads growing from 0.1 to 0.16.
            const float x = -0.9f + 0.36f * static_cast<float>(i), size = 0.1f + 0.012f * static_cast<float>(i);
            // Half the shelf's thickness plus half a head rests the heads on the shelf: the
            // largest on the lower one is centred at 0.4 + 0.02 + 0.08 = 0.5.
            GameObject& bell = MakeGroupAt(rack, "dumbbell", {x, y + 0.02f + size / 2, 0});
            // Its ends, at 0.14 from the middle, lie inside even the smallest heads, which reach
            // from 0.06 to 0.16.
            MakeSheet(bell, "handle", {0, 0, 0.015f}, {0.28f, 0.03f}, palette::kSteel);
            for (float end : {-0.11f, 0.11f}) MakeBox(bell, "head", {end, 0, 0}, glm::vec3(size), palette::kRubber);
        }
    }
    return rack;
}

}  // namespace kw
