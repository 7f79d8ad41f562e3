// The gym owner's story, typed out page by page, and the member intake form
// that follows it.
#include <string>
#include <vector>

#include "gameplay/GamePlayScript.h"
#include "gameplay/IntakeValidation.h"
#include "gameplay/IntelligentDistanceCalculator.h"
#include "journal/Journal.h"
#include "media/SoundManagerScript.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/ThirdPersonController.h"
#include "state/GameConstants.h"
#include "state/LevelConstants.h"
#include "state/PrefKeys.h"

namespace kw {

namespace {

constexpr double kTypingStartsAfter = 1;
// PageAfter holds the texts of pages 2 to 4, so a longer story needs this number and both of its
// arrays extended together.
constexpr int kLastPage = 4;
// The spaces in it would fail the form's own name check, so no name typed into the form can equal
// this one.
constexpr char kSkippedName[] = "Dear gym member";
constexpr char kSkippedObjective[] = "Well i would like to suggest you to start with 30 Air squat workout.";
constexpr char kSkippedObjective_ZH[] = "我建议你先做30次空气下蹲训练！";

// The form's children, by position.
constexpr std::size_t kNameField = 0;
// Both ends are included when FormIsValid walks the number fields, so reordering the form's
// children means changing these positions with them.
constexpr std::size_t kFirstNumberField = 1;
constexpr std::size_t kLastNumberField = 3;
// The numeric fields' figures, in order, as the form's labels name them.
constexpr std::size_t kWeightField = 1;
constexpr std::size_t kHeightField = 2;
constexpr std::size_t kAgeField = 3;
constexpr std::size_t kErrorLine = 4;

void Play(const GamePlayScript& gamePlay, const char* effect) {
    if (gamePlay.soundManager_Script) gamePlay.soundManager_Script->PlayAudioClip(effect);
}

// The letters of a UTF-8 text, one code point each, so that a Chinese page is
// typed a character at a time. A stray continuation byte stays with the letter
// before it; nothing is dropped.
std::vector<std::string> Letters(const std::string& text) {
    // "我" is the bytes E6 88 91: E6 masked with C0 gives C0 and opens a letter, while 88 and 91
    // both give 80 and join it, so the three bytes make one entry. A continuation byte at the very
    // start has no letter to join and gets its own entry.
    std::vector<std::string> letters;
    for (char c : text) {
        const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
        if (continuation && !letters.empty()) letters.back() += c;
        else letters.emplace_back(1, c);
    }
    return letters;
}

// The text of the page after `page` (1 to 3) in "lang"'s language; none for a
// language other than "en" and "zh".
const std::string* PageAfter(const GamePlayScript& gamePlay, int page, const std::string& lang) {
    // Indexed by page - 1, so page 1 picks story_Img2Text. The caller must keep page within 1 to
    // 3, as nothing here checks it.
    const std::string* english[] = {&gamePlay.story_Img2Text, &gamePlay.story_Img3Text, &gamePlay.story_Img4Text};
    const std::string* chinese[] = {&gamePlay.story_Img2Text_ZH, &gamePlay.story_Img3Text_ZH,
                                    &gamePlay.story_Img4Text_ZH};
    if (lang == "en") return english[page - 1];
    if (lang == "zh") return chinese[page - 1];
    return nullptr;
}

GameObject* FormChild(const GamePlayScript& gamePlay, std::size_t position) {
    if (!gamePlay.userInputPannel) return nullptr;
    Transform* child = gamePlay.userInputPannel->transform().GetChild(position);
    return child ? &child->gameObject() : nullptr;
}

// A missing panel, child or input field reads as empty text, which the name check and the number
// check both refuse, so an incomplete form cannot be accepted.
std::string FieldText(const GamePlayScript& gamePlay, std::size_t position) {
    GameObject* child = FormChild(gamePlay, position);
    const InputField* field = child ? child->GetComponent<InputField>() : nullptr;
    return field ? field->text() : std::string();
}

bool FormIsValid(const GamePlayScript& gamePlay) {
    if (!IsValidMemberName(FieldText(gamePlay, kNameField))) return false;
    for (std::size_t field = kFirstNumberField; field <= kLastNumberField; ++field)
        if (!StartsWithNumber(FieldText(gamePlay, field))) return false;
    return true;
}

void SetObjective(GamePlayScript& gamePlay, const std::string& lang, const std::string& english,
                  const std::string& chinese) {
    // With a language other than "zh" or "en" the label keeps the text it already has.
    if (!gamePlay.objective_Text) return;
    if (lang == "zh") gamePlay.objective_Text->text = chinese;
    else if (lang == "en") gamePlay.objective_Text->text = english;
}

void CloseForm(GamePlayScript& gamePlay) {
    // Playbt was shown when the story ended, so it goes away together with the form.
    SetShown(gamePlay.userInputPannel, false);
    SetShown(gamePlay.Playbt, false);
}

// The gym owner goes back to work and the player may walk again.
void ReleasePlayer(GamePlayScript& gamePlay) {
    // Undoes what PlayerScript::OnTriggerEnter did at the table: the owner's "idle" flag, the
    // blocked movement input and the kinematic body. Anything more that is frozen there needs its
    // release here.
    if (gamePlay.gymOwner)
        if (auto* owner = gamePlay.gymOwner->GetComponent<Animator>()) owner->SetBool("idle", false);
    if (!gamePlay.currentPlayer) return;
    if (auto* input = gamePlay.currentPlayer->GetComponent<ThirdPersonInput>()) input->moveCheck = true;
    if (auto* body = gamePlay.currentPlayer->GetComponent<Rigidbody>()) body->isKinematic = false;
}

void OpenObjective(GamePlayScript& gamePlay) {
    SetShown(gamePlay.objective_UI, true);
    SetShown(gamePlay.exercises.empty() ? nullptr : gamePlay.exercises.front(), true);
}

void GuideToStation(GamePlayScript& gamePlay) {
    // PlayerScript::OnTriggerStay switches these same three off on every call while the player
    // stands in a station, so they have to be switched on again once the player is free to walk.
    if (gamePlay.playerIntelligentDistanceCalculator) gamePlay.playerIntelligentDistanceCalculator->setEnabled(true);
    SetShown(gamePlay.DestinationImage, true);
    SetShown(gamePlay.arrowImage, true);
}

// The level's destination: the first child of its level object.
Transform* LevelDestination(const GamePlayScript& gamePlay) {
    // Levels count from 1 and the list from 0, so level 1 reads entry 0. A level past the end of
    // the list gives null, and the calculator then hides both arrow and marker.
    const int position = GameConstants::PlayingLevel() - 1;
    if (position >= static_cast<int>(gamePlay.LevelsObject.size())) return nullptr;
    GameObject* level = gamePlay.LevelsObject[static_cast<std::size_t>(position)];
    return level ? level->transform().GetChild(0) : nullptr;
}

}  // namespace

Routine GamePlayScript::TypeText() {
    co_await WaitForSeconds{kTypingStartsAfter};
    // The letters are a copy taken after the opening wait, so a message changed later does not
    // alter a page that is already being typed.
    const std::vector<std::string> letters = Letters(message);
    for (const std::string& letter : letters) {
        // Letters are only appended, so whoever starts this coroutine must have cleared storyText
        // beforehand.
        if (storyText) storyText->text += letter;
        if (letter != " ") Play(*this, "charSound");
        // The frame wait comes on top of letterPause, so even a pause of zero does not put the
        // whole page up at once.
        co_await NextFrame{};
        co_await WaitForSeconds{letterPause};
    }
}

void GamePlayScript::Story_Img_NextButton() {
    const std::string lang = engine().prefs().GetString(PrefKeys::lang);
    Play(*this, "buttonClick");
    // Story_CheckCount is the page now showing. On page 1 the text of page 2 is loaded and the
    // count becomes 2; on page 4 there is nothing left to load and the story closes. Below 1 the
    // press only clicks.
    if (Story_CheckCount >= 1 && Story_CheckCount < kLastPage) {
        // The old typing must end before the text is cleared, or its remaining letters would mix
        // into the new page. This stops all the coroutines started on this component, not just
        // TypeText.
        StopAllCoroutines();
        // Without a text for the language, message stays as it was and the same page is typed
        // again.
        if (const std::string* page = PageAfter(*this, Story_CheckCount, lang)) message = *page;
        if (storyText) storyText->text.clear();
        ++Story_CheckCount;
        StartCoroutine(TypeText());
    } else if (Story_CheckCount == kLastPage) {
        SetShown(story_Dailoug, false);
        SetShown(Playbt, true);
        // Only the target is set here; GuideToStation switches the calculator on when the form is
        // accepted or skipped.
        if (playerIntelligentDistanceCalculator)
            playerIntelligentDistanceCalculator->targetDestination = LevelDestination(*this);
        // The last page can be closed while it is still being typed.
        StopAllCoroutines();
    }
}

void GamePlayScript::UserInputPannelOkButton() {
    Play(*this, "buttonClick");
    const std::string lang = engine().prefs().GetString(PrefKeys::lang);
    // Checked before anything is stored: a refused form leaves the preferences and the journal
    // untouched and stays open with its error line showing.
    if (!FormIsValid(*this)) {
        SetShown(FormChild(*this, kErrorLine), true);
        return;
    }
    Preferences& prefs = engine().prefs();
    prefs.SetString(PrefKeys::PlayerName, FieldText(*this, kNameField));
    // FormIsValid has already found a leading digit in all three fields, so each LeadingNumber has
    // a value here; "70.5kg" is recorded as 70.5.
    if (journal)
        journal->RecordProfile({LeadingNumber(FieldText(*this, kWeightField)), LeadingNumber(FieldText(*this, kHeightField)),
                                LeadingNumber(FieldText(*this, kAgeField))});
    SetObjective(*this, lang, LevelConstants::At(LevelConstants::levelObjective, GameConstants::PlayingLevel()),
                 LevelConstants::At(LevelConstants::levelObjective_ZH, GameConstants::PlayingLevel()));
    CloseForm(*this);
    SetShown(Player_UI, true);
    ReleasePlayer(*this);
    OpenObjective(*this);
    // Clears the error line that an earlier refused attempt may have left on.
    SetShown(FormChild(*this, kErrorLine), false);
    prefs.SetInt(PrefKeys::PlayerInfo, 1);
    // The track is unmuted only while the sound setting is on, so a player who turned sound off
    // hears no music start.
    if (GameConstants::isSound && soundManager_Script)
        if (Transform* track = soundManager_Script->transform().GetChild(0))
            if (auto* source = track->gameObject().GetComponent<AudioSource>()) source->setMute(false);
    GuideToStation(*this);
}

// Takes the same way out as the OK button but reads no field: the stock name and objective are
// used, and no profile goes to the journal.
void GamePlayScript::UserInputPannelSkipButton() {
    Play(*this, "buttonClick");
    const std::string lang = engine().prefs().GetString(PrefKeys::lang);
    Preferences& prefs = engine().prefs();
    prefs.SetString(PrefKeys::PlayerName, kSkippedName);
    SetObjective(*this, lang, kSkippedObjective, kSkippedObjective_ZH);
    ReleasePlayer(*this);
    SetShown(Player_UI, true);
    CloseForm(*this);
    OpenObjective(*this);
    GuideToStation(*this);
    prefs.SetInt(PrefKeys::PlayerInfo, 1);
}

}  // namespace kw
