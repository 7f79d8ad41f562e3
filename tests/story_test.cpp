// The gym owner's story and the member intake form, in the real gym on level 1
// for a new member, started the way a player starts it: at the owner's table.
#include <string>

#include "GameFixture.h"
#include "gameplay/GamePlayScript.h"
#include "gameplay/IntakeValidation.h"
#include "gameplay/IntelligentDistanceCalculator.h"
#include "media/SoundManagerScript.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Collider.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/ThirdPersonController.h"
#include "state/LevelConstants.h"
#include "state/PrefKeys.h"

namespace kw::testing {
namespace {

TEST(IntakeChecks, Names) {
    // Up to 40 letters, apostrophes and dots pass. One line break at the end is allowed, but not
    // two, nor one alone. The very long entry makes sure that length alone cannot upset the check.
    const std::pair<std::string, bool> cases[] = {
        {"O'Neil", true},         {"J.R.", true},          {"Sam", true},
        {"Sam\n", true},          {std::string(40, 'a'), true},
        {"John Smith", false},    {"Zoë", false},          {"", false},
        {"\n", false},            {"Sam\n\n", false},      {std::string(41, 'a'), false},
        {"Sam1", false},          {"-Sam", false},         {std::string(100000, 'a'), false},
    };
    // The cut keeps the 100000-letter case from flooding the report if it fails.
    for (const auto& [name, valid] : cases) EXPECT_EQ(IsValidMemberName(name), valid) << name.substr(0, 50);
}

TEST(IntakeChecks, NumbersOnlyNeedToStartWithADigit) {
    // Only the first character decides: "70kg" passes, while a leading blank, sign or dot fails,
    // as do digits other than 0 to 9.
    const std::pair<std::string, bool> cases[] = {
        {"70", true}, {"70.5", true}, {"70.55", true}, {"70kg", true}, {"0", true},
        {"", false},  {"abc", false}, {".5", false},   {" 70", false}, {"-70", false}, {"٧٠", false},
    };
    for (const auto& [entry, valid] : cases) EXPECT_EQ(StartsWithNumber(entry), valid) << entry;
}

// Drives the story and the form through the same buttons a player uses, and calls the script's
// methods directly where a test needs one step alone. The usual order is ReachTable, then Next for
// each page, then Playbt for the form; OpenForm does all of it.
class Story : public GameTest {
protected:
    // Level 1 for a new member, in English, with short pages of known letters.
    void SetUp() override {
        SetPref(PrefKeys::lang, "en");
        StartLevel(1);
        gamePlay = Live<GamePlayScript>();
        ASSERT_NE(gamePlay, nullptr);
        // The first page is whatever the text box holds when the story starts; pages two to four
        // come from their own fields. All are replaced before ReachTable, so no typing has begun
        // yet.
        gamePlay->storyText->text = "Hi Sam";
        gamePlay->story_Img2Text = "Lift";
        gamePlay->story_Img3Text = "Rest well";
        gamePlay->story_Img4Text = "Go";
    }

    // Puts the player on the owner's table, which starts the story.
    void ReachTable() {
        GameObject* table = Find("tableCollider");
        ASSERT_NE(table, nullptr);
        Find("currentPlayer")->transform().setPosition(table->transform().position());
        // Waits for the counter to reach 1, which marks the first page, and gives up after a
        // second.
        ASSERT_TRUE(RunUntil([this] { return gamePlay->Story_CheckCount == 1; }, 1));
    }
    // A reference to the live text. Copy it to compare an earlier state with a later one.
    const std::string& Typed() const { return gamePlay->storyText->text; }
    bool TypingDone(const std::string& page) {
        // The limit covers the second of waiting plus time for each letter: "Hi Sam" gets 1.5 + 6
        // × 0.3 = 3.3 s. Chinese text counts three bytes a character and simply gets longer.
        return RunUntil([&] { return Typed() == page; }, 1.5 + 0.3 * static_cast<double>(page.size()));
    }
    void Next() { ASSERT_TRUE(Click("Story_Img_NextButton")); }
    // A running total since the level opened, so tests compare the values before and after a page.
    int CharSounds() const { return gamePlay->soundManager_Script->RequestCount("charSound"); }

    // Pages through the story and opens the form.
    void OpenForm() {
        ReachTable();
        // Three presses lead to pages 2, 3 and 4; the fourth closes the story and brings up the
        // button that opens the form.
        for (int page = 1; page <= 4; ++page) Next();
        ASSERT_TRUE(Click("Playbt"));
        ASSERT_TRUE(Active("userInputPannel"));
    }
    void Fill(const std::string& name, const std::string& weight, const std::string& height, const std::string& age) {
        const std::string entries[] = {name, weight, height, age};
        // Children 0 to 3 of the panel are name, weight, height and age in that order. Child 4 is
        // the error line that ErrorShown looks at.
        for (int i = 0; i < 4; ++i)
            Find("userInputPannel/#" + std::to_string(i))->GetComponent<InputField>()->setText(entries[i]);
    }
    bool ErrorShown() { return Active("userInputPannel/#4"); }

    // What both ways out of the form leave behind.
    void ExpectPlayerReleasedOnTheObjective() {
        EXPECT_EQ(IntPref(PrefKeys::PlayerInfo), 1);
        EXPECT_FALSE(Active("userInputPannel"));
        EXPECT_FALSE(Active("Playbt"));
        EXPECT_TRUE(Active("Player_UI"));
        EXPECT_TRUE(Active("objective_UI"));
        EXPECT_TRUE(gamePlay->exercises.front()->activeInHierarchy());
        EXPECT_FALSE(gamePlay->gymOwner->GetComponent<Animator>()->GetBool("idle"));
        EXPECT_TRUE(gamePlay->currentPlayer->GetComponent<ThirdPersonInput>()->moveCheck);
        EXPECT_FALSE(gamePlay->currentPlayer->GetComponent<Rigidbody>()->isKinematic);
        EXPECT_TRUE(gamePlay->playerIntelligentDistanceCalculator->enabled());
        // The distance display needs a frame to choose between the arrow and the destination mark;
        // either one shows that it is working again.
        Frames(1);
        EXPECT_TRUE(Active("arrowImage") || Active("DestinationImage"));
    }

    GamePlayScript* gamePlay = nullptr;
};

TEST_F(Story, EachPageIsTypedALetterAtATimeAfterASecond) {
    ReachTable();
    EXPECT_EQ(Typed(), "");
    // Just short of the full second. The 0.2 s allowed next reaches past it, so the first letter
    // has to come close to the one-second mark.
    Seconds(0.95);
    EXPECT_EQ(Typed(), "") << "typing waits a second";
    ASSERT_TRUE(RunUntil([this] { return !Typed().empty(); }, 0.2));
    EXPECT_EQ(Typed(), "H");
    // Then each letter after its frame and the scene's pause.
    const double pause = gamePlay->letterPause;
    Seconds(pause / 2);
    EXPECT_EQ(Typed(), "H") << "a pause of " << pause << " s between letters";
    // Half the pause has already passed, so this limit leaves room for the rest of it and for the
    // extra frame each letter takes.
    EXPECT_TRUE(RunUntil([this] { return Typed() == "Hi"; }, pause + 2.0 / 60));
    EXPECT_TRUE(TypingDone("Hi Sam"));
}

TEST_F(Story, EveryLetterButTheBlanksAsksForTheTypingSound) {
    gamePlay->story_Img2Text = "a b  c ";
    gamePlay->story_Img3Text = "   ";
    gamePlay->story_Img4Text = "你好 世界";
    ReachTable();
    struct Page {
        std::string text;
        int sounds;
    };
    // Blanks are typed silently: "a b  c " has seven characters, four of them blank, which leaves
    // three sounds. A Chinese character counts as one sound.
    const Page pages[] = {{"Hi Sam", 5}, {"a b  c ", 3}, {"   ", 0}, {"你好 世界", 4}};
    for (const Page& page : pages) {
        // Taken during the second before typing begins, so it includes no sound of the page about
        // to be typed.
        const int before = CharSounds();
        EXPECT_TRUE(TypingDone(page.text)) << page.text;
        EXPECT_EQ(CharSounds() - before, page.sounds) << page.text;
        // On the fourth page another press would close the story, so the loop stops pressing
        // there.
        if (gamePlay->Story_CheckCount < 4) Next();
    }
}

TEST_F(Story, ChinesePagesAreTypedOneCharacterAtATime) {
    SetPref(PrefKeys::lang, "zh");
    gamePlay->story_Img2Text_ZH = "你好";
    ReachTable();
    Next();
    ASSERT_TRUE(RunUntil([this] { return !Typed().empty(); }, 1.5));
    // The character is three bytes long, so the first text to appear shows that typing goes by
    // whole characters and never leaves half of one on the screen.
    EXPECT_EQ(Typed(), "你");
    EXPECT_TRUE(TypingDone("你好"));
}

TEST_F(Story, NextDuringTypingStartsTheNextPageCleanASecondLater) {
    // Sixteen letters, long enough that the page is still being typed when Next is pressed after
    // the third.
    gamePlay->storyText->text = "ABCDEFGHIJKLMNOP";
    ReachTable();
    ASSERT_TRUE(RunUntil([this] { return Typed().size() >= 3; }, 2));
    Next();
    EXPECT_EQ(gamePlay->Story_CheckCount, 2);
    EXPECT_EQ(Typed(), "");
    Seconds(0.9);
    EXPECT_EQ(Typed(), "") << "no letter of the earlier page follows";
    ASSERT_TRUE(RunUntil([this] { return !Typed().empty(); }, 0.3));
    EXPECT_EQ(Typed(), "L");
    EXPECT_TRUE(TypingDone("Lift"));
    // If the first page's typing were still running, its letters would turn up in the new text
    // during this time.
    Seconds(4);
    EXPECT_EQ(Typed(), "Lift");
}

TEST_F(Story, LanguageChoosesThePageAndAnyOtherKeepsTheLastOne) {
    struct Case {
        const char* lang;
        const char* page2;
    };
    gamePlay->story_Img2Text_ZH = "举";
    const Case cases[] = {{"en", "Lift"}, {"zh", "举"}, {"fr", "Hi Sam"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        // Each round starts again from page 1 with a known message. With "fr" nothing is chosen,
        // so that message has to stay as it is.
        gamePlay->Story_CheckCount = 1;
        gamePlay->message = "Hi Sam";
        SetPref(PrefKeys::lang, c.lang);
        gamePlay->Story_Img_NextButton();
        EXPECT_EQ(gamePlay->message, c.page2);
    }
}

TEST_F(Story, AfterTheFourthPageNextClosesTheStoryAndPointsToTheStation) {
    ReachTable();
    // Three presses reach the last page, and the button to the form must not show before that page
    // is closed.
    for (int page = 1; page < 4; ++page) Next();
    EXPECT_EQ(gamePlay->Story_CheckCount, 4);
    EXPECT_FALSE(Active("Playbt"));
    Next();
    EXPECT_FALSE(Active("story_Dailoug"));
    EXPECT_TRUE(Active("Playbt"));
    EXPECT_EQ(gamePlay->Story_CheckCount, 4);
    // The target is the first child of level 1's object, so the arrow leads to that level's
    // station.
    EXPECT_EQ(gamePlay->playerIntelligentDistanceCalculator->targetDestination,
              gamePlay->LevelsObject[0]->transform().GetChild(0));
    // A copy, because a reference would be compared with itself two seconds later.
    const std::string typed = Typed();
    Seconds(2);
    EXPECT_EQ(Typed(), typed) << "the typing stopped";

    // The box is hidden by now, so the method is called directly. The counter must stay at 4 and
    // not run on to a fifth page.
    gamePlay->Story_Img_NextButton();  // once more: nothing else changes
    EXPECT_FALSE(Active("story_Dailoug"));
    EXPECT_TRUE(Active("Playbt"));
    EXPECT_EQ(gamePlay->Story_CheckCount, 4);
    EXPECT_FALSE(Active("userInputPannel")) << "only the button opens the form";
}

TEST_F(Story, AFailedOkShowsTheErrorLineAndAGoodOneHidesIt) {
    OpenForm();
    EXPECT_FALSE(ErrorShown());
    // The blank in the name is the only thing wrong here; the three numbers would pass.
    Fill("John Smith", "70", "180", "30");
    ASSERT_TRUE(Click("UserInputPannelOkButton"));
    EXPECT_TRUE(ErrorShown());
    EXPECT_TRUE(Active("userInputPannel"));
    EXPECT_EQ(*Text("userInputPannel/#0"), "John Smith") << "entries stay";
    // The preference still says new member, since only an accepted form or a skip sets it to 1.
    EXPECT_EQ(IntPref(PrefKeys::PlayerInfo), 0);
    EXPECT_FALSE(Active("objective_UI"));

    Fill("O'Neil", "70.55", "180kg", "30");
    ASSERT_TRUE(Click("UserInputPannelOkButton"));
    EXPECT_FALSE(ErrorShown());
    EXPECT_EQ(engine().prefs().GetString(PrefKeys::PlayerName), "O'Neil");
    EXPECT_EQ(*Text("objective_Text"), LevelConstants::At(LevelConstants::levelObjective, 1));
    ExpectPlayerReleasedOnTheObjective();
}

TEST_F(Story, EachFieldCanFailTheForm) {
    OpenForm();
    const std::string good[] = {"Sam", "70", "180", "30"};
    for (int bad = 0; bad < 4; ++bad) {
        std::string entries[4] = {good[0], good[1], good[2], good[3]};
        // One entry is spoiled at a time and the rest stay good, so the error can only come from
        // that field. The name fails on its ë, the numbers on their leading dot.
        entries[bad] = bad == 0 ? "Zoë" : ".5";
        Fill(entries[0], entries[1], entries[2], entries[3]);
        ASSERT_TRUE(Click("UserInputPannelOkButton"));
        EXPECT_TRUE(ErrorShown()) << "field " << bad;
        EXPECT_TRUE(Active("userInputPannel")) << "field " << bad;
    }
}

TEST_F(Story, PastedTextIsCutAtTheFieldsLimitsAndStillChecked) {
    OpenForm();
    // The name is cut to 40 characters but keeps its blank, so it still fails the check. The
    // weight is cut to eight digits and passes.
    Fill("Sam " + std::string(100000, 'x'), std::string(100000, '7'), "180", "30");
    EXPECT_EQ(Text("userInputPannel/#0")->size(), 40u);
    EXPECT_EQ(Text("userInputPannel/#1")->size(), 8u);
    ASSERT_TRUE(Click("UserInputPannelOkButton"));
    EXPECT_TRUE(ErrorShown());
}

TEST_F(Story, SkipStoresTheGuestNameAndTheFixedSuggestion) {
    struct Case {
        const char* lang;
        const char* objective;
    };
    // These sentences are fixed texts for a skipped form and differ from the level's objective,
    // which OK shows.
    const Case cases[] = {
        {"en", "Well i would like to suggest you to start with 30 Air squat workout."},
        {"zh", "我建议你先做30次空气下蹲训练！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        SetPref(PrefKeys::lang, c.lang);
        // The preference and the panel go back to their state before the skip; otherwise the
        // second round could pass on what the first one left behind.
        SetPref(PrefKeys::PlayerInfo, 0);
        gamePlay->userInputPannel->SetActive(true);
        gamePlay->UserInputPannelSkipButton();
        EXPECT_EQ(engine().prefs().GetString(PrefKeys::PlayerName), "Dear gym member");
        EXPECT_EQ(*Text("objective_Text"), c.objective);
        ExpectPlayerReleasedOnTheObjective();
    }
}

TEST_F(Story, SkipThroughTheFormsButton) {
    // Takes the whole way through the story and presses the real button, where the test above
    // calls the method directly.
    OpenForm();
    ASSERT_TRUE(Click("UserInputPannelSkipButton"));
    EXPECT_EQ(engine().prefs().GetString(PrefKeys::PlayerName), "Dear gym member");
    ExpectPlayerReleasedOnTheObjective();
}

// The background track is on the sound manager's first child.
AudioSource& BackgroundTrack(const GamePlayScript& gamePlay) {
    return *gamePlay.soundManager_Script->transform().GetChild(0)->gameObject().GetComponent<AudioSource>();
}

TEST_F(Story, OkUnmutesTheBackgroundTrackOnlyWithSoundOn) {
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound);
        GameConstants::isSound = sound;
        // Muted again in each round, so a track that plays afterwards was switched on by OK. With
        // sound off it has to stay muted.
        BackgroundTrack(*gamePlay).setMute(true);
        gamePlay->userInputPannel->SetActive(true);
        Fill("Sam", "70", "180", "30");
        gamePlay->UserInputPannelOkButton();
        EXPECT_EQ(BackgroundTrack(*gamePlay).mute(), !sound);
    }
}

TEST_F(Story, SkipLeavesTheBackgroundTrackAlone) {
    // Skip does not touch the track even with sound on, so a track muted here must still be muted
    // afterwards.
    BackgroundTrack(*gamePlay).setMute(true);
    gamePlay->UserInputPannelSkipButton();
    EXPECT_TRUE(BackgroundTrack(*gamePlay).mute());
}

}  // namespace
}  // namespace kw::testing
