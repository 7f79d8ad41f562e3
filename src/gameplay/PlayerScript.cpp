/*
 * Reacts to the triggers the player walks into, telling pool, table and exercise stations apart by
 * collider tag. Entering the pool moves the player there; entering anything else first freezes the
 * player, then either starts the story at the table or prepares a timed set at a station. While
 * the player stays inside, the pose is held and, at a station, the countdown is set running.
 * ReceiveMessage takes events by name and passes repetitions on to GamePlayScript.
 */
#include "gameplay/PlayerScript.h"

#include <string>
#include <vector>

#include "gameplay/Countdown.h"
#include "gameplay/GamePlayScript.h"
#include "gameplay/IntelligentDistanceCalculator.h"
#include "gameplay/WorkoutSetTracker.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Joystick.h"
#include "engine/Text.h"
#include "engine/ThirdPersonController.h"
#include "state/GameConstants.h"
#include "state/LevelConstants.h"

namespace kw {

namespace {

constexpr char kPool[] = "Water";
constexpr char kTable[] = "table";
constexpr char kBicep[] = "bicep";
constexpr char kPunch[] = "punch";
constexpr float kIdleExerciseSpeed = 0.2f;  // slow motion while nobody taps
constexpr double kPoolWallsSolidAfter = 1;

}  // namespace

void PlayerScript::Start() { myAnimator = gameObject().GetComponent<Animator>(); }

void PlayerScript::OnTriggerEnter(Collider& other) {
    GamePlayScript* gamePlay = gamePlayScript;
    if (!gamePlay) return;
    const std::string& tag = other.tag();

    if (tag == kPool) {
        // Whatever the state of the level: the pool always takes the player.
        SetShown(gamePlay->selfieButton, false);
        SetShown(gamePlay->musicButton, false);
        if (gamePlay->currentPlayer && poolPostion)
            gamePlay->currentPlayer->transform().setPosition(poolPostion->transform().position());
        gamePlay->exericesBarCheck = true;
        SetShown(gamePlay->exericesFilBar, true);
        SetShown(IdlePoolParticle, true);
        StartCoroutine(PoolColliderDelay());
        if (myAnimator) myAnimator->SetBool(kPool, true);
        return;
    }
    // Placed after the pool branch, so once the game is over the pool still works while table and
    // stations do nothing.
    if (GameConstants::isGameOver) return;

    // Stop the player where it stands. The stick goes at once: left for the
    // next physics step, it showed for a frame over the station's panel.
    SetShown(gamePlay->selfieButton, false);
    SetShown(gamePlay->musicButton, false);
    SetShown(gamePlay->Player_UI, false);
    if (auto* input = gameObject().GetComponent<ThirdPersonInput>()) input->moveCheck = false;
    // A kinematic body is not pushed by forces or collisions, so the player stays put until it is
    // released.
    if (auto* body = gameObject().GetComponent<Rigidbody>()) body->isKinematic = true;
    if (Joystick* stick = gamePlay->joyStick) stick->ReCenter(stick->restPosition);
    if (myAnimator) myAnimator->SetFloat("InputVertical", 0);

    if (tag == kTable) {
        if (gamePlay->gymOwner)
            if (auto* owner = gamePlay->gymOwner->GetComponent<Animator>()) owner->SetBool("idle", true);
        SetShown(gamePlay->story_Dailoug, true);
        if (gamePlay->storyText) {
            // The label's initial text is page 1. It has to be saved in message before the clear,
            // because TypeText reads message and appends to the emptied label.
            gamePlay->message = gamePlay->storyText->text;
            gamePlay->storyText->text.clear();
        }
        // Story_Img_NextButton turns no page while the count is below 1, so this step is what
        // opens the story to it.
        ++gamePlay->Story_CheckCount;
        // Started on gamePlay rather than on this component, so that the StopAllCoroutines in
        // Story_Img_NextButton reaches it.
        gamePlay->StartCoroutine(gamePlay->TypeText());
        // The table was the way here; the story names the next destination.
        if (auto* aid = gamePlay->playerIntelligentDistanceCalculator; aid && aid->targetDestination == &other.transform())
            aid->targetDestination = nullptr;
        // The destination is cleared before this, as it would otherwise go on pointing at a
        // transform of the destroyed table.
        engine().Destroy(other.gameObject());  // the story starts once
        return;
    }

    // Every station entry refills the countdown with the level's full time.
    if (gamePlay->countDown)
        gamePlay->countDown->startTimer(
            static_cast<float>(LevelConstants::At(LevelConstants::levelTime, GameConstants::PlayingLevel())));
    if (gamePlay->setTracker) gamePlay->setTracker->BeginStationSet(tag);
    SetShown(gamePlay->StartExerciseDailoug, true);
    if (tag == kBicep) {
        SetShown(gamePlay->bicepLeft, true);
        SetShown(gamePlay->bicepRight, true);
    }
    if (tag == kPunch && punchingBagAnimation) punchingBagAnimation->Play();
}

void PlayerScript::OnTriggerStay(Collider& other) {
    GamePlayScript* gamePlay = gamePlayScript;
    const std::string& tag = other.tag();
    if (!gamePlay || GameConstants::isGameOver || tag == kPool) return;
    const bool atTable = tag == kTable;

    if (myAnimator) {
        // A tap sets exerciseSpeedCheckTime and PacingStep lowers it by 0.1 a step, so a value of
        // 1 lasts about ten steps before the slow motion sets in. The table is left out because
        // nobody taps there.
        if (gamePlay->exerciseSpeedCheckTime <= 0 && !atTable) myAnimator->speed = kIdleExerciseSpeed;
        // The collider's tag doubles as the animator's parameter name, so a new station needs a
        // bool spelled exactly like its tag.
        myAnimator->SetBool(tag, true);
    }
    // Held in the station's pose.
    transform().setPosition(other.transform().position());
    transform().setRotation(other.transform().rotation());

    if (gamePlay->playerIntelligentDistanceCalculator) gamePlay->playerIntelligentDistanceCalculator->setEnabled(false);
    SetShown(gamePlay->DestinationImage, false);
    SetShown(gamePlay->arrowImage, false);
    SetShown(gamePlay->Player_UI, false);
    // OnTriggerEnter has already refilled the time; the story at the table is not timed.
    if (!atTable && gamePlay->countDown) gamePlay->countDown->stratCountDown = true;
}

// Names are matched exactly and an unknown one returns false, so renaming a handler means renaming
// the event that calls it.
bool PlayerScript::ReceiveMessage(std::string_view method) {
    if (method == "exerciseCounterValueEvent") exerciseCounterValueEvent();
    else if (method == "StartSquatRod") StartSquatRod();
    else if (method == "OverHeadSquatRod") OverHeadSquatRod();
    else return false;
    return true;
}

Routine PlayerScript::PoolColliderDelay() {
    // The way out is switched off at once, but the walls turn from triggers into solid colliders
    // only after the wait, when the player has already been moved to the pool position.
    if (outPollCollider) outPollCollider->setEnabled(false);
    co_await WaitForSeconds{kPoolWallsSolidAfter};
    if (!poolCollider) co_return;
    std::vector<Collider*> walls;
    poolCollider->GetComponentsInChildren(walls);
    for (Collider* wall : walls) wall->isTrigger = false;
}

void PlayerScript::exerciseCounterValueEvent() {
    // Goes through ExerciseCounterValueMethod, not CountRepetition, so that the animation's events
    // count nothing while the sensor plays the set.
    if (gamePlayScript) gamePlayScript->ExerciseCounterValueMethod();
}

void PlayerScript::StartSquatRod() {
    SetShown(startSquatRodOrignal, false);
    if (gamePlayScript) SetShown(gamePlayScript->startSquatRod, true);
}

void PlayerScript::OverHeadSquatRod() {
    if (!gamePlayScript) return;
    // Second half of the rod's swap: StartSquatRod replaced the original with this one, and now
    // the overhead rod takes its place, so one rod shows at a time.
    SetShown(gamePlayScript->startSquatRod, false);
    SetShown(gamePlayScript->OverHeadSquatRod, true);
}

}  // namespace kw
