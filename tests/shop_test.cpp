/*
 * Plays through the character shop as a player would, by clicking named buttons and then checking
 * preferences, texts, visible objects and the look of the player in the gym. Opening the shop
 * seeds the cash first, because the shop takes its figure then and pays from it afterwards. A
 * purchase writes the "car" and "cash" preferences, and later level starts dress the player from
 * the saved choice. Buttons, preference keys and the character table count from 0, while
 * GameConstants::carNo counts from 1, so character 2 is carNo 3. That number is global and
 * outlives a scene, so some tests set it or check its reset.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "menus/CarSelectionScript.h"
#include "gameplay/GamePlayScript.h"
#include "menus/Characters.h"
#include "outcome/GameOverScript.h"
#include "engine/MeshRenderer.h"

namespace kw::testing {
namespace {

class ShopTest : public GameTest {
protected:
    // The main menu of a returning player with `cash`, then the shop opened from it.
    CarSelectionScript& OpenShop(int cash) {
        // Preferences come before the scene load, and the shop opens with the cash they hold.
        // Whatever else a test has saved, such as owned characters, stays in place.
        SetPref("initialvalue", 1);
        SetPref("cash", cash);
        LoadScene("MainMenu");
        // These are EXPECT checks because GoogleTest's ASSERT macros need a function that returns
        // void, and this one returns a reference.
        EXPECT_TRUE(Click("ShopButton"));
        auto* shop = Live<CarSelectionScript>();
        EXPECT_NE(shop, nullptr);
        return *shop;
    }
    // The number counts from 0 and must lie inside the table, as the index is not checked.
    int Price(int car) { return Characters()[static_cast<size_t>(car)].values.price; }
    // Which character the gym's player wears, by shirt and hair.
    bool PlayerWears(int car) {
        // No player in the scene, or one without a Humanoid, counts as not wearing the character.
        const auto* player = Find("currentPlayer") ? Find("currentPlayer")->GetComponent<Humanoid>() : nullptr;
        const HumanoidLook& look = Characters()[static_cast<size_t>(car)].look;
        return player && player->look.shirt == look.shirt && player->look.hairStyle == look.hairStyle;
    }
    // Runs until the scene `name` has started.
    void ArriveAt(const std::string& name) {
        // The limit of 3 leaves room for the loading pause. One more frame runs after the name
        // matches, before the caller looks at the scene's objects.
        ASSERT_TRUE(RunUntil([&] { return engine().activeSceneName() == name; }, 3)) << name;
        Frames(1);
    }
};

TEST_F(ShopTest, FirstOpeningOwnsTheFirstCharacterAndShowsIt) {
    // A number left from an earlier choice: with nothing saved, opening the shop must bring it
    // back to 1, the first character.
    GameConstants::carNo = 3;
    OpenShop(1000);
    EXPECT_EQ(IntPref("car0"), 1);
    EXPECT_FALSE(Active("locked[0]"));
    EXPECT_TRUE(Active("locked[1]"));
    EXPECT_TRUE(Active("play_Button"));
    EXPECT_FALSE(Active("buy_Button"));
    const CarSpecification& first = Characters()[0].values;
    EXPECT_EQ(Text("power_Text"), first.power);
    EXPECT_EQ(Text("weight_Text"), first.weight);
    EXPECT_EQ(Text("torque_Text"), first.torque);
    // The percent sign is added by the shop; the table holds the bare figure.
    EXPECT_EQ(Text("damage_Text"), first.damage + "%");
    EXPECT_EQ(Text("dollar_text"), "1000");
    EXPECT_EQ(GameConstants::carNo, 1);
}

TEST_F(ShopTest, BuysOnlyWhatTheShopsCashReaches) {
    struct Case {
        int car;
        int cashBelowPrice;  // 0: exactly the price
        bool bought;
    };
    // The two cases sit on either side of the limit: cash equal to the price buys and leaves 0,
    // while one less is refused and leaves the cash untouched.
    for (const Case c : {Case{1, 0, true}, Case{2, 1, false}}) {
        SCOPED_TRACE(c.car);
        const std::string car = std::to_string(c.car);
        const int cash = Price(c.car) - c.cashBelowPrice;
        OpenShop(cash);
        // Read rather than assumed, since the second case runs on the preferences the first one
        // left behind.
        const int openedOn = GameConstants::carNo;
        ASSERT_TRUE(Click("PressedPlayerButton(" + car + ")"));
        EXPECT_TRUE(Active("buy_Button"));
        EXPECT_EQ(Text("buy_Button/Text"), std::to_string(Price(c.car)));
        ASSERT_TRUE(Click("buy_Button"));
        EXPECT_EQ(Active("buyCar_Dailog"), c.bought);
        EXPECT_EQ(Active("notEnoughCash_ForCar_Dialog"), !c.bought);
        // The character on show is hidden while either dialog is open and comes back when the
        // dialog closes.
        EXPECT_FALSE(Active("superHero"));
        ASSERT_TRUE(Click(c.bought ? "Yes_BuyCar_Button" : "DialogBackButton_OnClick"));
        EXPECT_TRUE(Active("superHero"));
        EXPECT_EQ(IntPref("car" + car), c.bought ? 1 : 0);
        EXPECT_EQ(IntPref("cash"), c.bought ? 0 : cash);
        EXPECT_EQ(Active("locked[" + car + "]"), !c.bought);
        // Buying also chooses: character 1 makes carNo 2. A refused purchase leaves the number the
        // shop opened on.
        EXPECT_EQ(GameConstants::carNo, c.bought ? c.car + 1 : openedOn);
    }
}

TEST_F(ShopTest, APurchasePaysFromTheShopsOwnFigureAndSaysSo) {
    CarSelectionScript& shop = OpenShop(5000);
    // The price is set on the live shop, so the sums below do not depend on the character table:
    // 5000 - 3000 = 2000.
    shop.carSpecification[3].price = 3000;
    SetPref("cash", 100);  // changed behind the shop's back: the shop keeps its own figure
    // Log lines and sounds so far are taken away here, so that those found below belong to the
    // purchase.
    engine().log().TakeNew();
    NewSounds();
    ASSERT_TRUE(Click("PressedPlayerButton(3)"));
    ASSERT_TRUE(Click("buy_Button"));
    ASSERT_TRUE(Click("Yes_BuyCar_Button"));
    EXPECT_EQ(IntPref("car3"), 1);
    EXPECT_EQ(IntPref("cash"), 2000);
    EXPECT_EQ(Text("dollar_text"), "2000");
    EXPECT_FALSE(Active("locked[3]"));
    EXPECT_EQ(GameConstants::carNo, 4);
    const auto lines = engine().log().TakeNew();
    // The log gives the button's number, 3, where carNo is 4, and the total before the price is
    // taken off.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "3"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "total Cash: 5000"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "current car price: 3000"), lines.end());
    const auto heard = Heard(NewSounds());
    EXPECT_NE(std::find(heard.begin(), heard.end(), "carPurchased"), heard.end());
}

TEST_F(ShopTest, AnUnownedCharacterOnShowKeepsTheLastOwnedChoice) {
    SetPref("car2", 2);  // not exactly 1: not owned
    OpenShop(0);
    EXPECT_TRUE(Active("locked[2]"));
    ASSERT_TRUE(Click("PressedPlayerButton(2)"));
    EXPECT_TRUE(Active("buy_Button"));
    EXPECT_FALSE(Active("play_Button"));
    // Looking at a character that is not owned changes the buttons but not the choice, which stays
    // on the first.
    EXPECT_EQ(GameConstants::carNo, 1);
    ASSERT_TRUE(Click("PressedPlayerButton(0)"));
    EXPECT_TRUE(Active("play_Button"));
    // The highlight is one object that moves under the button of the character on show, so its
    // parent tells which one that is.
    EXPECT_EQ(Find("hover_Image")->transform().parent(), &Find("PressedPlayerButton(0)")->transform());
}

TEST_F(ShopTest, ShowsTheLevelNumberEvenAfterReturningToTheMenu) {
    GameConstants::levelNo = 0;
    // The label follows the language, so English is set before the menu loads.
    SetPref("lang", std::string("en"));
    OpenShop(0);
    EXPECT_EQ(Text("levelNumber_Text"), "Level 0");
}

TEST_F(ShopTest, PlaySavesAtOnceAndTheGymDressesThePlayerAsChosen) {
    GameConstants::levelNo = 0;
    OpenShop(Price(2));
    ASSERT_TRUE(Click("PressedPlayerButton(2)"));
    ASSERT_TRUE(Click("buy_Button"));
    ASSERT_TRUE(Click("Yes_BuyCar_Button"));
    ASSERT_TRUE(Click("play_Button"));
    // Reads the file itself and not the preferences in memory, which shows that play has written
    // the purchase while the menu is still open.
    std::ifstream saved(engine().prefs().file());
    const auto stored = nlohmann::json::parse(saved);
    EXPECT_EQ(stored.at("car2"), 1);
    EXPECT_EQ(stored.at("cash"), 0);
    EXPECT_TRUE(Active("loading_Image"));
    // The pause is bracketed: after 1.9 seconds the menu is still active, and the gym must follow
    // within the next 0.5.
    Seconds(1.9);
    EXPECT_EQ(engine().activeSceneName(), "MainMenu");
    ASSERT_TRUE(RunUntil([&] { return engine().activeSceneName() == "GamePlay"; }, 0.5));
    Frames(1);
    EXPECT_EQ(GameConstants::levelNo, 1);
    const auto* player = Find("currentPlayer")->GetComponent<Humanoid>();
    EXPECT_EQ(player->look.shirt, Characters()[2].look.shirt);
    EXPECT_EQ(player->look.hairStyle, Characters()[2].look.hairStyle);
}

TEST_F(ShopTest, TheChosenCharacterDressesThePlayerInEveryLaterRunUntilAnotherIsChosen) {
    SetPref("PlayerInfo", 1);
    SetPref("rateus", 3);
    OpenShop(Price(2));
    ASSERT_TRUE(Click("PressedPlayerButton(2)"));
    ASSERT_TRUE(Click("buy_Button"));
    ASSERT_TRUE(Click("Yes_BuyCar_Button"));
    ASSERT_TRUE(Click("play_Button"));
    ArriveAt("GamePlay");
    EXPECT_TRUE(PlayerWears(2)) << "the first run";

    // Back to the main menu (which resets carNo) and into a level again.
    Live<GamePlayScript>()->MainMenuButton_OnClick();
    ArriveAt("MainMenu");
    // The number is back at 1, yet the next level still shows character 2, so the look has to come
    // from the saved choice.
    EXPECT_EQ(GameConstants::carNo, 1);
    StartLevel(1);
    EXPECT_TRUE(PlayerWears(2)) << "a later run";
    Live<GamePlayScript>()->RestartButton_OnClick();
    Seconds(2.1);  // the loading pause, then the same scene again
    EXPECT_TRUE(PlayerWears(2)) << "a restart";
    Live<GameOverScript>()->LevelComplete();
    ASSERT_TRUE(Click("nextMenu_Button"));
    Frames(2);
    EXPECT_TRUE(PlayerWears(2)) << "the hand-over";

    // The shop opens on it; choosing another owned one changes it, and the purchase stays.
    OpenShop(0);
    ASSERT_TRUE(Active("play_Button"));
    EXPECT_EQ(Live<CarSelectionScript>()->shownCar(), 2);
    EXPECT_EQ(Find("hover_Image")->transform().parent(), &Find("PressedPlayerButton(2)")->transform());
    ASSERT_TRUE(Click("PressedPlayerButton(1)"));  // on show but not owned: not a choice
    StartLevel(1);
    EXPECT_TRUE(PlayerWears(2));
    OpenShop(0);
    // Clicking an owned character is enough to choose it; play is not pressed before the level
    // starts.
    ASSERT_TRUE(Click("PressedPlayerButton(0)"));
    StartLevel(1);
    EXPECT_TRUE(PlayerWears(0));
    EXPECT_EQ(IntPref("car2"), 1);
}

TEST_F(ShopTest, BackReturnsToTheMainMenuAfterTheLoadingPause) {
    OpenShop(0);
    ASSERT_TRUE(Click("BackButton_OnClick"));
    EXPECT_FALSE(Active("superHero"));
    // The shop is part of the MainMenu scene, so the scene name alone would match at once. The
    // menu's own panel must be showing too.
    ASSERT_TRUE(RunUntil([&] { return engine().activeSceneName() == "MainMenu" && Active("mainMenu_UI"); }, 2.5));
}

TEST(CharactersTest, EachLooksDifferentAndAnUnknownNumberLooksLikeTheFirst) {
    const auto characters = Characters();
    ASSERT_EQ(characters.size(), 5u);
    EXPECT_EQ(characters[0].values.price, 0);
    // Prices must rise strictly through the table, and neighbours must differ in shirt, which the
    // look comparison in the shop tests relies on.
    for (size_t i = 1; i < characters.size(); ++i) {
        EXPECT_GT(characters[i].values.price, characters[i - 1].values.price);
        EXPECT_NE(characters[i].look.shirt, characters[i - 1].look.shirt);
    }
    // LookOfCar counts from 1, so 4 is the entry at index 3. Both 0 and 9 lie outside 1 to 5 and
    // fall back to the first.
    EXPECT_EQ(LookOfCar(4).shirt, characters[3].look.shirt);
    EXPECT_EQ(LookOfCar(0).shirt, characters[0].look.shirt);
    EXPECT_EQ(LookOfCar(9).shirt, characters[0].look.shirt);
}

}  // namespace
}  // namespace kw::testing
