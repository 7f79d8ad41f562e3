// The navigation aid (marker over a destination in view, arrow toward one out
// of view) and the follow camera, on a bare scene with a camera and an overlay.
#include <gtest/gtest.h>

#include <cmath>

#include "CoreTestSupport.h"
#include "gameplay/CameraSmoothFollow.h"
#include "gameplay/IntelligentDistanceCalculator.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "ui/UiBuilder.h"

namespace kw {
namespace {

// The ties decide the rule: 12.5 goes down to 12 and 13.5 up to 14, because a half goes to the
// even neighbour. Rounding halves up would print 13m and, for 2.5, 3m.
TEST(NavigationReadOut, DistancesRoundToTheNearestMetreWithHalvesToEven) {
    const std::pair<float, const char*> cases[] = {
        {3.0f, "3m"}, {12.0f, "12m"}, {12.4f, "12m"}, {12.5f, "12m"}, {13.5f, "14m"}, {2.5f, "2m"}, {0.4f, "0m"},
    };
    for (const auto& [metres, text] : cases) EXPECT_EQ(MetresText(metres), text) << metres;
}

// In view means x from 0 to 1, both ends included, and a depth z of at least 1. The height may be
// anything: with y at 3.0 or -2.0 a destination off the top or bottom still counts as in view.
TEST(NavigationReadOut, ViewTestUsesTheWidthAndTheDepthOnly) {
    struct Case {
        glm::vec3 viewport;
        bool out;
    };
    const Case cases[] = {
        {{0.0f, 0.5f, 5}, false},   {{1.0f, 0.5f, 5}, false},  {{-0.001f, 0.5f, 5}, true},
        {{1.001f, 0.5f, 5}, true},  {{0.5f, 0.5f, 0.99f}, true}, {{0.5f, 0.5f, 1.0f}, false},
        {{0.5f, 0.5f, -5}, true},   {{0.5f, 3.0f, 5}, false},  {{0.5f, -2.0f, 5}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutOfView(c.viewport), c.out) << c.viewport.x << " " << c.viewport.y << " " << c.viewport.z;
}

TEST(NavigationReadOut, ArrowAngleIsTakenFromThreeMetresAhead) {
    struct Case {
        const char* what;
        glm::vec3 inCamera;
        float degrees;
    };
    const Case cases[] = {
        {"far ahead", {0, 0, 10}, 0},
        {"level with the pivot, right", {4, 0, 3}, 90},
        {"level with the pivot, left", {-4, 0, 3}, -90},
        {"straight behind", {0, 0, -5}, 180},
        {"ahead but closer than the pivot", {0, 0, 0.5f}, 180},
        {"height does not count", {0, 9, 10}, 0},
        {"ahead and to the right", {3, 0, 6}, 45},
    };
    for (const Case& c : cases) EXPECT_NEAR(ArrowAngle(c.inCamera), c.degrees, 1e-3f) << c.what;
}

// A camera 1.5 m up at the origin looking along +z, an overlay canvas with the
// marker (anchored bottom-left) and the arrow with their labels, and the aid.
class NavigationAid : public ::testing::Test {
protected:
    NavigationAid() : engine_(EngineConfig{.dataDir = folder_.path()}) {
        engine_.RegisterScene("nav", [](Scene&) {});
        engine_.LoadSceneNow("nav");
        Scene& scene = *engine_.activeScene();
        camera_ = &scene.CreateObject("camera").AddComponent<Camera>();
        camera_->transform().localPosition = {0, kEye, 0};
        destination_ = &scene.CreateObject("destination").transform();

        GameObject& canvas = MakeCanvas(scene, "overlay", 0);
        GameObject& controls = MakeGroup(canvas, "controls", Place::Fill());
        marker_ = &MakePanel(controls, "marker", {{0, 0}, {0, 0}, {0, 0}, {56, 56}, {0.5f, 0.5f}}, ui::kButton);
        arrow_ = &MakePanel(controls, "arrow", Place::At({0.5f, 1}, {0, -150}, {72, 72}), ui::kPanel);
        GameObject& graphic = MakePanel(arrow_->gameObject(), "arrow2D_Object", Place::Fill(), ui::kTextLight).gameObject();

        aid_ = &scene.CreateObject("aid").AddComponent<IntelligentDistanceCalculator>();
        aid_->playerCamera = &camera_->transform();
        aid_->targetDestination = destination_;
        aid_->destinatonImage = marker_;
        aid_->arrowImage = arrow_;
        aid_->arrow2D_Object = &graphic;
        aid_->distanceOnDestination_Text = &MakeLabel(marker_->gameObject(), "markerText", Place::Fill(), "unset");
        aid_->distanceWithArrow_Text = &MakeLabel(arrow_->gameObject(), "arrowText", Place::Fill(), "unset");
    }

    // The destination at `offset` from the camera, then one frame.
    void DestinationAt(glm::vec3 offset) {
        // The camera has no rotation, so the offset is also the destination's place in camera
        // space: x to the right, z the depth. The frame has to come after the move, since the aid
        // updates the widgets during it.
        destination_->localPosition = glm::vec3(0, kEye, 0) + offset;
        HeadlessDriver(engine_).Frames(1);
    }
    bool MarkerShown() const { return marker_->gameObject().activeSelf(); }
    bool ArrowShown() const { return arrow_->gameObject().activeSelf(); }
    const std::string& MarkerText() const { return aid_->distanceOnDestination_Text->text; }
    const std::string& ArrowText() const { return aid_->distanceWithArrow_Text->text; }
    glm::quat ArrowTurn() const { return aid_->arrow2D_Object->transform().localRotation; }
    glm::vec2 MarkerPlace() const { return marker_->gameObject().GetComponent<RectTransform>()->anchoredPosition(); }

    static constexpr float kEye = 1.5f;
    const testing::TempFolder folder_ = testing::FreshTestFolder();  // made first, removed last
    Engine engine_;
    Camera* camera_ = nullptr;
    Transform* destination_ = nullptr;
    Image* marker_ = nullptr;
    Image* arrow_ = nullptr;
    IntelligentDistanceCalculator* aid_ = nullptr;
};

// A quaternion and its negative are the same turn, hence the absolute value. The dot product is
// the cosine of half the angle between the turns, so the tolerance of 1e-5 lets them differ by
// about half a degree.
void ExpectSameTurn(const glm::quat& a, const glm::quat& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << "turns differ";
}

TEST_F(NavigationAid, InViewTheMarkerShowsTheDistanceFromThreeMetresOn) {
    // At 2.9 m the destination is deep enough to be in view, so the marker stays on, but its text
    // is a single space. From exactly 3.0 the rounded distance appears.
    const std::pair<float, const char*> cases[] = {{2.9f, " "}, {3.0f, "3m"}, {12.5f, "12m"}, {13.5f, "14m"}};
    for (const auto& [ahead, text] : cases) {
        DestinationAt({0, 0, ahead});
        EXPECT_EQ(MarkerText(), text) << ahead;
        EXPECT_TRUE(MarkerShown());
        EXPECT_FALSE(ArrowShown());
        EXPECT_NEAR(aid_->totalDistance, ahead, 1e-4f);
    }
}

TEST_F(NavigationAid, OutOfViewTheArrowTurnsTowardTheDestination) {
    struct Case {
        const char* what;
        glm::vec3 offset;
        float degrees;
        const char* text;
    };
    // The text gives the distance from the camera, while the angle is taken round the pivot. For
    // {8, 0, 3} the distance is the root of 73, about 8.54 and shown as 9m, and the angle is 90
    // because the destination is level with the pivot. At 0.99 m the depth just misses the 1 m
    // that being in view needs.
    const Case cases[] = {
        {"straight behind", {0, 0, -5}, 180, "5m"},
        {"0.99 m in front", {0, 0, 0.99f}, 180, "1m"},
        {"far to the right", {8, 0, 3}, 90, "9m"},
        {"far to the left", {-8, 0, 3}, -90, "9m"},
    };
    for (const Case& c : cases) {
        DestinationAt(c.offset);
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(ArrowShown());
        EXPECT_FALSE(MarkerShown());
        EXPECT_EQ(ArrowText(), c.text);
        ExpectSameTurn(ArrowTurn(), QuatFromEuler({0, 180, c.degrees}));
    }
}

TEST_F(NavigationAid, EachBranchLeavesTheOtherWidgetAsItWas) {
    // The destination goes from in view to behind and back. The hidden widget has to keep its last
    // text and place, so neither branch may clear or move the other's.
    DestinationAt({0, 0, 12});
    const glm::vec2 markerPlace = MarkerPlace();
    ASSERT_EQ(MarkerText(), "12m");

    DestinationAt({0, 0, -7});
    EXPECT_EQ(MarkerText(), "12m");
    EXPECT_EQ(MarkerPlace(), markerPlace);
    const glm::quat turned = ArrowTurn();
    ASSERT_EQ(ArrowText(), "7m");

    DestinationAt({1, 0, 20});
    EXPECT_EQ(ArrowText(), "7m");
    ExpectSameTurn(ArrowTurn(), turned);
    EXPECT_EQ(MarkerText(), "20m");
}

TEST_F(NavigationAid, MarkerSitsFiftyPixelsAboveTheDestinationOnAnyScreen) {
    // The first two screens have the same shape at different sizes and the third is wider. The gap
    // of 50 is in screen pixels at each of them, so placing the marker has to allow for any
    // scaling of the canvas.
    for (const glm::ivec2 screen : {glm::ivec2{1280, 720}, glm::ivec2{1920, 1080}, glm::ivec2{2400, 1080}}) {
        engine_.setScreenSize(screen);
        DestinationAt({2, -0.5f, 9});
        const glm::vec3 projected = camera_->WorldToScreenPoint(destination_->position());
        EXPECT_NEAR(aid_->destinationPosition.x, projected.x, 1e-3f);
        EXPECT_NEAR(aid_->destinationPosition.y, projected.y, 1e-3f);
        const auto rect = ScreenRectOf(marker_->gameObject(), screen);
        ASSERT_TRUE(rect);
        EXPECT_NEAR(rect->center().x, projected.x, 0.01f) << screen.x;
        EXPECT_NEAR(rect->center().y, projected.y + 50, 0.01f) << screen.x;
    }
}

TEST_F(NavigationAid, SwitchedOffItLeavesTheWidgetsAloneAndWithoutDestinationItShowsNeither) {
    // The widgets are set to the opposite of what a destination 10 m ahead would give, so even one
    // update by the switched-off aid would show.
    marker_->gameObject().SetActive(false);
    arrow_->gameObject().SetActive(true);
    aid_->setEnabled(false);
    DestinationAt({0, 0, 10});
    EXPECT_FALSE(MarkerShown());
    EXPECT_EQ(MarkerText(), "unset");

    aid_->setEnabled(true);
    // The arrow is still on from above, so without a destination the aid has to hide it and not
    // merely skip its work.
    aid_->targetDestination = nullptr;
    DestinationAt({0, 0, 10});
    EXPECT_FALSE(MarkerShown());
    EXPECT_FALSE(ArrowShown());
    EXPECT_EQ(MarkerText(), "unset");
    EXPECT_EQ(ArrowText(), "unset");
}

TEST(FollowCameraMaths, AnglesEaseTheShorterWayAndTIsClamped) {
    struct Case {
        float from, to, t, expected;
    };
    // The difference is brought to between -180 and 180 and added to the start, and the sum is not
    // wrapped: 350 to 10 is a step of +20, half of which gives 360. From 0 to 270 the shorter way
    // is -90. An exact half turn goes the positive way, and 720 to 0 is no turn at all. A t of 2
    // acts as 1, and -1 as 0.
    const Case cases[] = {
        {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0},  {0, 270, 1, -90}, {0, 90, 2, 90},
        {0, 90, -1, 0},       {0, 180, 1, 180},    {720, 0, 1, 720}, {-30, 30, 0.5f, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LerpAngle(c.from, c.to, c.t), c.expected, 1e-4f) << c.from << " -> " << c.to << " t " << c.t;
    EXPECT_FLOAT_EQ(Lerp(2, 6, 0.25f), 3);
    EXPECT_FLOAT_EQ(Lerp(2, 6, 1.5f), 6);
    EXPECT_FLOAT_EQ(Lerp(2, 6, -1), 2);
}

// A target turned 90 degrees and a follow camera 6 m behind and 3 m above it,
// starting with heading 0 and height 1.
class FollowCamera : public ::testing::Test {
protected:
    FollowCamera() : engine_(EngineConfig{.dataDir = folder_.path()}) {
        engine_.RegisterScene("follow", [](Scene&) {});
        engine_.LoadSceneNow("follow");
        Scene& scene = *engine_.activeScene();
        target_ = &scene.CreateObject("target").transform();
        target_->setEulerAngles({0, 90, 0});
        GameObject& camera = scene.CreateObject("camera");
        camera.transform().localPosition = {0, 1, -6};
        follow_ = &camera.AddComponent<CameraSmoothFollow>();
        follow_->target = target_;
        follow_->distance = 6;
        follow_->height = 3;
        follow_->rotationDamping = 3;
        follow_->heightDamping = 2;
    }
    float Heading() const { return follow_->transform().eulerAngles().y; }
    float Height() const { return follow_->transform().position().y; }
    // The camera's horizontal place relative to the target, as a heading would put it.
    void ExpectBehindTarget(float heading) const {
        // A heading a faces along (sin a, cos a) in x and z, and the camera stands 6 m back along
        // it: heading 90 gives an offset of -6 in x and 0 in z.
        const glm::vec3 offset = follow_->transform().position() - target_->position();
        const float a = glm::radians(heading);
        EXPECT_NEAR(offset.x, -6 * std::sin(a), 1e-3f);
        EXPECT_NEAR(offset.z, -6 * std::cos(a), 1e-3f);
    }
    void Seconds(double s) { HeadlessDriver(engine_).Seconds(s); }

    const testing::TempFolder folder_ = testing::FreshTestFolder();  // made first, removed last
    Engine engine_;
    Transform* target_ = nullptr;
    CameraSmoothFollow* follow_ = nullptr;
};

TEST_F(FollowCamera, EasesInBehindTheTargetAndLooksAtIt) {
    Seconds(0.1);
    EXPECT_GT(Heading(), 1);
    EXPECT_LT(Heading(), 89);
    Seconds(5);
    EXPECT_NEAR(Heading(), 90, 0.1f);
    EXPECT_NEAR(Height(), 3, 0.01f);
    ExpectBehindTarget(Heading());
    EXPECT_NEAR(glm::dot(follow_->transform().forward(), glm::normalize(target_->position() - follow_->transform().position())),
                1.0f, 1e-4f);
}

TEST_F(FollowCamera, PausedItKeepsHeadingAndHeightButStaysBehind) {
    Seconds(0.2);
    const float heading = Heading();
    const float height = Height();
    // No game time passes at scale 0, so the easing stands still, but frames still run. The
    // position is rebuilt in them from the held heading and the target's new place, which keeps
    // the camera from being left behind.
    engine_.time().timeScale = 0;
    target_->localPosition = {5, 0, 5};
    Seconds(2);
    EXPECT_NEAR(Heading(), heading, 1e-3f);
    EXPECT_NEAR(Height(), height, 1e-4f);
    ExpectBehindTarget(heading);
}

TEST_F(FollowCamera, DampingsZeroKeepHeadingAndHeightForGood) {
    // With a damping of 0 the easing step is 0 however long it runs. The target's later rise to 2
    // would call for a camera height of 5, yet it stays at 1.
    follow_->rotationDamping = 0;
    follow_->heightDamping = 0;
    Seconds(0.1);
    target_->localPosition = {-4, 2, 7};
    Seconds(10);
    // A heading a hair below 0 can read as almost 360, and the remainder folds that back to a
    // small number near 0.
    EXPECT_NEAR(std::remainder(Heading(), 360.0f), 0, 1e-3f);
    EXPECT_NEAR(Height(), 1, 1e-4f);
    ExpectBehindTarget(0);
}

// Reduced motion: the camera starts behind the target and never swings round
// after it, while it goes on following where the target goes.
TEST_F(FollowCamera, KeepingItsHeadingItTakesTheTargetsOnceAndHoldsIt) {
    // The heading is right within 0.05 s, far too soon for easing, so it is taken over at once.
    // The later turn to 200 is ignored while the move is followed.
    follow_->keepHeading = true;
    Seconds(0.05);
    EXPECT_NEAR(Heading(), 90, 1e-3f);
    target_->setEulerAngles({0, 200, 0});
    target_->localPosition = {3, 0, -2};
    Seconds(3);
    EXPECT_NEAR(Heading(), 90, 1e-3f);
    ExpectBehindTarget(90);
}

TEST_F(FollowCamera, WithoutATargetItStaysPut) {
    follow_->target = nullptr;
    const glm::vec3 before = follow_->transform().position();
    Seconds(1);
    EXPECT_EQ(follow_->transform().position(), before);
}

}  // namespace
}  // namespace kw
