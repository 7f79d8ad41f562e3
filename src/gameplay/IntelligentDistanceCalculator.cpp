#include "gameplay/IntelligentDistanceCalculator.h"

#include <cmath>
#include <optional>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Transform.h"

namespace kw {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kArrowPivotAhead = 3.0f;  // the arrow's angle is taken from this far in front of the camera
constexpr float kNearestInView = 1.0f;    // closer than this in front of the camera counts as out of view
constexpr float kMarkerNoLabelBelow = 3.0f;
constexpr float kMarkerLift = 50.0f;  // screen pixels between the destination and its marker

void SetShown(Component* widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}

void SetText(Text* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

}  // namespace

std::string MetresText(float metres) {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(metres)))) + "m";
}

float ArrowAngle(const glm::vec3& inCamera) {
    return std::atan2(inCamera.x, inCamera.z - kArrowPivotAhead) * kDegreesPerRadian;
}

bool OutOfView(const glm::vec3& viewport) {
    // Height is not tested: above or below the view but within its width is in view.
    return viewport.x < 0 || viewport.x > 1 || viewport.z - kNearestInView < 0;
}

void IntelligentDistanceCalculator::LateUpdate() {
    // With nowhere to go there is nothing to point at, and no distance to give.
    if (!targetDestination) {
        SetShown(arrowImage, false);
        SetShown(destinatonImage, false);
        return;
    }
    if (!playerCamera) return;
    const Camera* camera = playerCamera->gameObject().GetComponent<Camera>();
    if (!camera) return;

    const glm::vec3 destination = targetDestination->position();
    totalDistance = glm::distance(playerCamera->position(), destination);

    if (OutOfView(camera->WorldToViewportPoint(destination))) {
        SetShown(arrowImage, true);
        SetShown(distanceWithArrow_Text, true);
        SetShown(destinatonImage, false);
        PointArrow(destination);
        SetText(distanceWithArrow_Text, MetresText(totalDistance));
    } else {
        SetShown(destinatonImage, true);
        SetShown(arrowImage, false);
        SetText(distanceOnDestination_Text, totalDistance < kMarkerNoLabelBelow ? " " : MetresText(totalDistance));
        SetShown(distanceWithArrow_Text, false);
        destinationPosition = camera->WorldToScreenPoint(destination);
        PlaceMarker(destinationPosition);
    }
}

void IntelligentDistanceCalculator::PointArrow(const glm::vec3& destination) {
    if (!arrow2D_Object) return;
    const float angle = ArrowAngle(playerCamera->InverseTransformPoint(destination));
    // The turn about the view axis first, then the half turn about the vertical.
    arrow2D_Object->transform().setLocalEulerAngles({0, 180, angle});
}

// The marker's overlay is laid out in canvas units, not pixels: the screen point
// is scaled into the canvas and taken relative to the corner the marker is
// anchored to.
void IntelligentDistanceCalculator::PlaceMarker(const glm::vec3& screenPoint) {
    if (!destinatonImage) return;
    auto* rect = destinatonImage->gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = Canvas::RootOf(destinatonImage->gameObject());
    Transform* parent = destinatonImage->transform().parent();
    if (!rect || !canvas || !parent) return;
    const glm::ivec2 screen = engine().screenSize();
    const std::optional<UiRect> area = CanvasRectOf(parent->gameObject(), screen);
    if (!area) return;
    const glm::vec2 inCanvas = glm::vec2(screenPoint.x, screenPoint.y + kMarkerLift) / canvas->ScaleFactor(screen);
    const glm::vec2 anchor = area->min + area->size() * rect->anchorMin;
    rect->setAnchoredPosition(inCanvas - anchor);
}

}  // namespace kw
