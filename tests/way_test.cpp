// The way to the workout in the real gym: "walk me there", steering from the
// keys, the follow camera near the walls, the runner at the gym owner's desk and
// the navigation aid kept clear of the controls.
#include <cmath>
#include <glm/glm.hpp>

#include "GameFixture.h"
#include "gameplay/GamePlayScript.h"
#include "gameplay/IntelligentDistanceCalculator.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider.h"
#include "engine/Joystick.h"
#include "engine/Selectable.h"
#include "engine/Text.h"
#include "engine/ThirdPersonController.h"
#include "state/PrefKeys.h"

namespace kw::testing {
namespace {

float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

class WayTest : public GameTest {
protected:
    // A level started as a member who has filled in the form, its objective read.
    void Play(int level) {
        SetPref(PrefKeys::PlayerInfo, 1);
        StartLevel(level);
        ASSERT_TRUE(Click("OkObjectiveButton_OnClick"));
        player = Find("currentPlayer");
        ASSERT_NE(player, nullptr);
    }
    void Key(kw::Key key, double seconds) {
        engine().input().QueueKeyDown(key);
        Seconds(seconds);
        engine().input().QueueKeyUp(key);
        Frames(1);
    }
    void Tap(kw::Key key) { Key(key, 1.0 / 60); }  // one frame down
    float heading() const { return player->transform().eulerAngles().y; }
    glm::vec3 at() const { return player->transform().position(); }
    Transform& camera() { return Find("playerCamera")->transform(); }
    // Puts the runner at `feet`, facing `facing` degrees, and lets the camera settle.
    void Stand(glm::vec3 feet, float facing) {
        player->transform().setPosition(feet);
        player->transform().setEulerAngles({0, facing, 0});
        Seconds(1.5);
    }

    GameObject* player = nullptr;
};

// ---- Walk me there ------------------------------------------------------------

TEST_F(WayTest, WalkMeThereTakesTheRunnerToTheStationRoundTheFurniture) {
    struct Case {
        int level;
        glm::vec3 from;  // where the runner is put first; the spawn when y < 0
        float facing;
    };
    // From the spawn, and from behind the gym owner's desk (the way round it).
    for (const Case& c : {Case{1, {0, -1, 0}, 0}, Case{6, {0, -1, 0}, 0}, Case{1, {7.5f, 0, -8.8f}, 180},
                          Case{9, {-9.0f, 0, 4.0f}, 90}}) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " from " << c.from.x << "," << c.from.z);
        Play(c.level);
        if (c.from.y >= 0) Stand(c.from, c.facing);
        const glm::vec3 start = at();
        Tap(LetterKey('g'));
        Seconds(0.5);
        EXPECT_GT(glm::distance(at(), start), 1.0f);
        // It walks as the player's own input does: the walking animation plays.
        EXPECT_EQ(player->GetComponent<Animator>()->GetFloat("InputVertical"), 1.0f);
        EXPECT_TRUE(RunUntil([&] { return Active("StartExerciseDailoug"); }, 25));
    }
}

TEST_F(WayTest, ANewMembersWalkEndsAtTheTableAndTheStoryOpens) {
    SetPref(PrefKeys::PlayerInfo, 0);
    StartLevel(1);
    player = Find("currentPlayer");
    engine().input().QueuePadDown(PadButton::Y);
    Frames(1);
    engine().input().QueuePadUp(PadButton::Y);
    EXPECT_TRUE(RunUntil([&] { return Active("story_Dailoug"); }, 10));
}

TEST_F(WayTest, SteeringTakesOverAtOnceAndWithoutAnAidNothingWalks) {
    Play(1);
    const glm::vec3 start = at();
    Tap(LetterKey('g'));
    Seconds(1);
    EXPECT_GT(glm::distance(at(), start), 2.0f);
    Tap(kw::Key::Left);  // one frame of steering
    const glm::vec3 stopped = at();
    Seconds(1);
    EXPECT_LT(glm::distance(at(), stopped), 0.01f);

    for (int level : {2, 3}) {  // the jogging and swimming levels have no aid
        SCOPED_TRACE(level);
        Play(level);
        const glm::vec3 spawn = at();
        Tap(LetterKey('g'));
        Seconds(2);
        EXPECT_EQ(at(), spawn);
    }
}

TEST_F(WayTest, ATapOnThePinWalksTheRunner) {
    Play(1);
    Frames(2);
    ASSERT_TRUE(Active("DestinationImage"));
    EXPECT_TRUE(Active("DestinationImage/walkHint"));  // how to, until it has been done
    const auto pin = ScreenRectOf(*Find("DestinationImage"), engine().screenSize());
    ASSERT_TRUE(pin);
    engine().input().QueuePointer({PointerEvent::Kind::Down, 1, pin->center()});
    Frames(1);
    engine().input().QueuePointer({PointerEvent::Kind::Up, 1, pin->center()});
    const glm::vec3 start = at();
    Seconds(1);
    EXPECT_GT(glm::distance(at(), start), 2.0f);
    EXPECT_FALSE(Active("DestinationImage/walkHint"));
}

// The levels without an aid open facing the way on: the track, the pool, near
// the middle of the view.
TEST_F(WayTest, WithoutAnAidTheWayOnIsInViewOnArrival) {
    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        Play(level);  // the very first frames: the camera opens behind the runner
        const glm::vec3 spot = Find("LevelsObject[" + std::to_string(level - 1) + "]")->transform().position();
        const glm::vec3 seen = Find("playerCamera")->GetComponent<Camera>()->WorldToViewportPoint(spot);
        EXPECT_GT(seen.z, 0.0f);
        EXPECT_NEAR(seen.x, 0.5f, 0.2f);
    }
}

// ---- Steering ---------------------------------------------------------------

TEST_F(WayTest, KeysTurnAtASteadyRateAndUpWalksStraightAhead) {
    Play(1);
    // A short tap turns a little; holding turns on at the same rate.
    float before = heading();
    Key(kw::Key::Left, 0.2);
    const float tapped = Wrapped(heading() - before);
    EXPECT_LT(tapped, -15.0f);
    EXPECT_GT(tapped, -45.0f);
    before = heading();
    Key(kw::Key::Left, 0.6);
    EXPECT_NEAR(Wrapped(heading() - before), tapped * 3, 6.0f);

    // Up alone: the heading stays and the runner ends straight ahead of where it stood.
    Seconds(1);
    before = heading();
    const glm::vec3 start = at();
    const glm::vec3 ahead = player->transform().forward();
    Key(kw::Key::Up, 2);
    EXPECT_NEAR(Wrapped(heading() - before), 0.0f, 0.5f);
    const glm::vec3 walked = at() - start;
    EXPECT_GT(glm::dot(walked, ahead), 4.0f);
    EXPECT_LT(glm::length(walked - ahead * glm::dot(walked, ahead)), 0.05f);
}

TEST_F(WayTest, TheCameraSettlesBehindTheRunnerSoonAfterATurn) {
    Play(1);
    Key(kw::Key::Left, 0.6);
    Seconds(0.3);
    EXPECT_NEAR(Wrapped(camera().eulerAngles().y - heading()), 0.0f, 5.0f);
}

TEST_F(WayTest, AStationTakesARunnerWhoReachesItsEdge) {
    Play(1);
    // Level 1's station volume is 1.4 m square round its spot; the runner, 0.35 m
    // round, walks past with its side just touching the volume's west edge.
    const glm::vec3 spot = Find("LevelsObject[0]")->transform().position();
    Stand(spot + glm::vec3(-0.7f - 0.35f + 0.05f, 0, -3), 0);
    Key(kw::Key::Up, 2);
    EXPECT_TRUE(Active("StartExerciseDailoug"));
}

// ---- The camera and the walls ---------------------------------------------------

TEST_F(WayTest, TheCameraStaysInTheRoomInFrontOfEveryWall) {
    Play(1);
    // Backs to a wall, the camera's wanted place behind it: by the owner's table,
    // in a corner, against the lockers, and backing onto the desk.
    const std::pair<glm::vec3, float> spots[] = {
        {{7.5f, 0, -14.8f}, 0}, {{10.5f, 0, -11.0f}, -90}, {{-11.0f, 0, 14.8f}, 135}, {{-8.0f, 0, -14.0f}, 0},
        {{7.5f, 0, -11.6f}, 180}};
    for (const auto& [feet, facing] : spots) {
        SCOPED_TRACE(::testing::Message() << "at " << feet.x << "," << feet.z << " facing " << facing);
        Stand(feet, facing);
        const glm::vec3 view = camera().position();
        EXPECT_GT(view.x, -12.0f);
        EXPECT_LT(view.x, 12.0f);
        EXPECT_GT(view.z, -16.0f);
        EXPECT_LT(view.z, 16.0f);
        // Not inside the furniture either: no solid box holds the camera.
        engine().ForEachLiveComponent([&](Component& c) {
            auto* box = dynamic_cast<BoxCollider*>(&c);
            if (!box || box->isTrigger || box->attachedRigidbody() || !box->isActiveAndEnabled()) return;
            const glm::vec3 local = box->transform().InverseTransformPoint(view) - box->center;
            const bool inside = glm::all(glm::lessThan(glm::abs(local), box->size * 0.5f));
            EXPECT_FALSE(inside) << "the camera inside " << box->gameObject().name();
        });
    }
}

// ---- The runner and the desk -------------------------------------------------------

TEST_F(WayTest, AfterTheFormTheRunnerStandsClearOfTheReceptionDesk) {
    SetPref(PrefKeys::PlayerInfo, 0);
    StartLevel(1);
    player = Find("currentPlayer");
    player->transform().setPosition(Find("tableCollider")->transform().position());
    Frames(3);  // held at the table while its story runs, as the table holds a visitor
    Live<GamePlayScript>()->UserInputPannelSkipButton();
    Seconds(0.5);
    // The desk as drawn: its counter and top, each a box, seen from above.
    const float radius = player->GetComponent<CapsuleCollider>()->radius;
    for (const char* part : {"ownerDesk/counter", "ownerDesk/top"}) {
        SCOPED_TRACE(part);
        const Transform& box = Find(part)->transform();
        const glm::vec3 half = box.lossyScale() * 0.5f, centre = box.position();
        const glm::vec2 nearest = glm::clamp(glm::vec2(at().x, at().z), glm::vec2(centre.x, centre.z) - glm::vec2(half.x, half.z),
                                             glm::vec2(centre.x, centre.z) + glm::vec2(half.x, half.z));
        EXPECT_GE(glm::distance(nearest, glm::vec2(at().x, at().z)), radius);
    }
}

// ---- The aid and the controls --------------------------------------------------------

// A widget of the aid with its shown parts (its distance, its hint), on the screen.
std::optional<UiRect> Footprint(Engine& engine, const char* widget) {
    GameObject* w = FindLiveObject(engine, widget);
    if (!w || !w->activeInHierarchy()) return std::nullopt;
    auto rect = ScreenRectOf(*w, engine.screenSize());
    for (size_t i = 0; rect && i < w->transform().childCount(); ++i)
        if (const GameObject& part = w->transform().GetChild(i)->gameObject(); part.activeInHierarchy())
            if (auto r = ScreenRectOf(part, engine.screenSize())) rect = UiRect{glm::min(rect->min, r->min), glm::max(rect->max, r->max)};
    return rect;
}

bool Meet(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(WayTest, ThePinAndTheArrowKeepClearOfTheControlsAndTheHeadOnEveryScreen) {
    for (int textSize : {100, 150})
        for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080), glm::ivec2(1024, 768)}) {
            SetPref(PrefKeys::textsize, textSize);
            engine().setScreenSize(screen);
            Play(1);
            const glm::vec3 spot = Find("LevelsObject[0]")->transform().position();
            const Camera& view = *Find("playerCamera")->GetComponent<Camera>();
            // The station seen from near by on the left and low, where the joystick
            // is, and from afar, then behind (the arrow).
            for (float facing : {-10.0f, 20.0f, 40.0f, 55.0f, 180.0f}) {
                for (float back : {2.5f, 6.0f}) {
                    SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y << " at " << textSize << "%, facing "
                                                    << facing << ", " << back << " m back");
                    Stand(spot + glm::vec3(1.0f, 0, -back), facing);
                    const glm::vec3 crown = view.WorldToScreenPoint(at() + glm::vec3(0, 1.95f, 0));
                    const glm::vec3 chin = view.WorldToScreenPoint(at() + glm::vec3(0, 1.45f, 0));
                    const float half = (crown.y - chin.y) / 2;
                    const UiRect head{{chin.x - half, chin.y}, {chin.x + half, crown.y}};
                    for (const char* widget : {"DestinationImage", "arrowImage"}) {
                        const auto aid = Footprint(engine(), widget);
                        if (!aid) continue;
                        EXPECT_FALSE(Meet(*aid, head)) << widget << " on the runner's head";
                        engine().ForEachLiveComponent([&](Component& c) {
                            if (!c.isActiveAndEnabled() || (!dynamic_cast<Selectable*>(&c) && !dynamic_cast<Joystick*>(&c))) return;
                            if (Canvas::RootOf(c.gameObject()) != Canvas::RootOf(*Find(widget))) return;
                            const auto control = ScreenRectOf(c.gameObject(), screen);
                            EXPECT_FALSE(control && Meet(*aid, *control)) << widget << " under " << c.gameObject().name();
                        });
                        EXPECT_GE(aid->min.x, 0);
                        EXPECT_GE(aid->min.y, 0);
                        EXPECT_LE(aid->max.x, screen.x);
                        EXPECT_LE(aid->max.y, screen.y);
                    }
                }
            }
        }
}

}  // namespace
}  // namespace kw::testing
