// Every object that a game component's field refers to, in every scene as it is
// built, carries the name of a field that refers to it ("field[i]" for the i-th
// of a list field): the names that scripts, tests and developers find it by.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "GameFixture.h"
#include "gameplay/CameraSmoothFollow.h"
#include "gameplay/Countdown.h"
#include "gameplay/GamePlayScript.h"
#include "gameplay/IntelligentDistanceCalculator.h"
#include "gameplay/PlayerScript.h"
#include "overlay/AddNextgame.h"
#include "overlay/CoinsPanel.h"
#include "overlay/GameOverPanel.h"
#include "overlay/Health.h"
#include "media/Gallery.h"
#include "media/MusicPlayer.h"
#include "media/ScreenRecorder.h"
#include "media/SoundManagerScript.h"
#include "menus/CarSelectionScript.h"
#include "menus/ExplainPanel.h"
#include "menus/LevelPanel.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MainMenuScript.h"
#include "outcome/GameOverScript.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Collider.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"

namespace kw::testing {
namespace {

// An object a field refers to, and the field's name.
struct Referent {
    // The plain member name, such as "hat", or for an element of a list the name with its index,
    // such as "gameovers[2]".
    std::string field;
    // Not owned, and not null once Collect has stored it; it points into a loaded scene and is of
    // use only while that scene stands.
    const GameObject* object;
};
using Referents = std::vector<Referent>;

// The ObjectOf overloads bring each kind of reference down to the object behind it, or to null
// when the reference is empty. For a pointer to a GameObject this one wins over the template
// below, as a non-template does when both match equally well.
const GameObject* ObjectOf(const GameObject* object) { return object; }
// A component, or an interface that a component implements.
template <class T>
const GameObject* ObjectOf(const T* part) {
    // The cast is made at run time because T may be an interface with no tie to Component in its
    // own declaration; it then finds the Component side of the same object. T must have a virtual
    // function for that. A null pointer, or an implementer that is no component, comes out as
    // null.
    const auto* component = dynamic_cast<const Component*>(part);
    return component ? &component->gameObject() : nullptr;
}
const GameObject* ObjectOf(const Transform* transform) { return transform ? &transform->gameObject() : nullptr; }
// Keep this below the pointer overloads: the call inside has to find the one for the held type
// among those declared before it. An empty Ref takes the null path of that overload.
template <class T>
const GameObject* ObjectOf(const Ref<T>& ref) { return ObjectOf(ref.get()); }

// An empty reference adds nothing to the list, so a field left unset in a scene is passed over and
// does not fail the test.
template <class T>
void Collect(const std::string& field, const T& value, Referents& out) {
    if (const GameObject* object = ObjectOf(value)) out.push_back({field, object});
}
// For a vector this overload is more specialised than the one above, so it is picked without any
// test of the type. Each element then goes through the Collect for its own type.
template <class T>
void Collect(const std::string& field, const std::vector<T>& list, Referents& out) {
    // Empty elements are skipped but still counted, so the index is the place in the field: a list
    // of A, null, B gives "[0]" for A and "[2]" for B.
    for (size_t i = 0; i < list.size(); ++i) Collect(field + "[" + std::to_string(i) + "]", list[i], out);
}

// One row of the table: a member of a component class with its type erased, so that members of
// unrelated classes and types can stand in one list.
struct Field {
    // The class that declares the member. It is compared with a component's exact type before
    // collect may be called.
    std::type_index component;
    // Takes the component by its base class and casts it down unchecked, so it must be given only
    // an object of the type named above.
    std::function<void(const Component&, Referents&)> collect;
};

// Both the class and the member's type are deduced from the member pointer. For an inherited
// member, C is the base class that declares it, and the exact type comparison in ReferredObjects
// would then not match the derived component; list only members that the class declares itself.
template <class C, class M>
Field MakeField(const char* name, M C::*member) {
    // The lambda keeps the bare name pointer, which must outlive the table; the string literal
    // made by KW_FIELD does. The static_cast relies on the caller having compared the types.
    return {typeid(C), [name, member](const Component& c, Referents& out) { Collect(name, static_cast<const C&>(c).*member, out); }};
}
// Takes the name from the member itself, so the two cannot drift apart: renaming a member in its
// component stops this table from compiling until the row follows. The member has to be accessible
// from here.
#define KW_FIELD(Class, field) MakeField(#field, &Class::field)

// The fields of the game's components that refer to scene objects or their parts.
const std::vector<Field>& Fields() {
    // Built on the first call and kept, since ReferredObjects asks for it once per component. The
    // order of rows has no effect on the result. A new reference field is checked only once it has
    // a row here.
    static const std::vector<Field> fields = {
        KW_FIELD(CameraSmoothFollow, target),
        KW_FIELD(Countdown, gameOverScript), KW_FIELD(Countdown, soundManager_Script), KW_FIELD(Countdown, text),
        KW_FIELD(GamePlayScript, nextMenu_Button), KW_FIELD(GamePlayScript, gameovers), KW_FIELD(GamePlayScript, countDown),
        KW_FIELD(GamePlayScript, loadingImages), KW_FIELD(GamePlayScript, soundManager_Script),
        KW_FIELD(GamePlayScript, gameOverScript), KW_FIELD(GamePlayScript, joyStick),
        KW_FIELD(GamePlayScript, playerIntelligentDistanceCalculator), KW_FIELD(GamePlayScript, musicPlayerScript),
        KW_FIELD(GamePlayScript, screenRecorder), KW_FIELD(GamePlayScript, objective_UI),
        KW_FIELD(GamePlayScript, objective_Text), KW_FIELD(GamePlayScript, pause_Text), KW_FIELD(GamePlayScript, level_Text),
        KW_FIELD(GamePlayScript, currentPlayer), KW_FIELD(GamePlayScript, LevelsObject),
        KW_FIELD(GamePlayScript, LevelSpawnPoint), KW_FIELD(GamePlayScript, canvas_UI),
        KW_FIELD(GamePlayScript, pauseDialog_UI), KW_FIELD(GamePlayScript, exerciseObjective),
        KW_FIELD(GamePlayScript, CounterIncrementText), KW_FIELD(GamePlayScript, IncrementTextButtonRight),
        KW_FIELD(GamePlayScript, IncrementTextButtonLeft), KW_FIELD(GamePlayScript, StartExerciseDailoug),
        KW_FIELD(GamePlayScript, Player_UI), KW_FIELD(GamePlayScript, startSquatRod),
        KW_FIELD(GamePlayScript, OverHeadSquatRod), KW_FIELD(GamePlayScript, bicepRight), KW_FIELD(GamePlayScript, bicepLeft),
        KW_FIELD(GamePlayScript, userInputPannel), KW_FIELD(GamePlayScript, Playbt), KW_FIELD(GamePlayScript, gymOwner),
        KW_FIELD(GamePlayScript, tableCollider), KW_FIELD(GamePlayScript, exercises), KW_FIELD(GamePlayScript, selfieImage),
        KW_FIELD(GamePlayScript, selfieCamera), KW_FIELD(GamePlayScript, selfieButton),
        KW_FIELD(GamePlayScript, story_Dailoug), KW_FIELD(GamePlayScript, storyText),
        KW_FIELD(GamePlayScript, DestinationImage), KW_FIELD(GamePlayScript, arrowImage),
        KW_FIELD(GamePlayScript, sprintButton), KW_FIELD(GamePlayScript, musicButton),
        KW_FIELD(GamePlayScript, musicOffButton), KW_FIELD(GamePlayScript, musicPlayer),
        KW_FIELD(GamePlayScript, exericesFilBar), KW_FIELD(GamePlayScript, swimmingCone), KW_FIELD(GamePlayScript, ShortText),
        KW_FIELD(GamePlayScript, _ShortObjectiveAnimation),
        KW_FIELD(IntelligentDistanceCalculator, playerCamera), KW_FIELD(IntelligentDistanceCalculator, targetDestination),
        KW_FIELD(IntelligentDistanceCalculator, arrow2D_Object), KW_FIELD(IntelligentDistanceCalculator, arrowImage),
        KW_FIELD(IntelligentDistanceCalculator, destinatonImage),
        KW_FIELD(IntelligentDistanceCalculator, distanceWithArrow_Text),
        KW_FIELD(IntelligentDistanceCalculator, distanceOnDestination_Text),
        KW_FIELD(PlayerScript, myAnimator), KW_FIELD(PlayerScript, startSquatRodOrignal),
        KW_FIELD(PlayerScript, punchingBagAnimation), KW_FIELD(PlayerScript, gamePlayScript), KW_FIELD(PlayerScript, phone),
        KW_FIELD(PlayerScript, pointLight), KW_FIELD(PlayerScript, poolCollider), KW_FIELD(PlayerScript, outPollCollider),
        KW_FIELD(PlayerScript, IdlePoolParticle), KW_FIELD(PlayerScript, MovePoolParticle), KW_FIELD(PlayerScript, poolPostion),
        KW_FIELD(GameOverScript, gamePlayScript), KW_FIELD(GameOverScript, soundManager_Script),
        KW_FIELD(GameOverScript, loading_Image), KW_FIELD(GameOverScript, gamePlay_UI), KW_FIELD(GameOverScript, gameOver_Dialog),
        KW_FIELD(GameOverScript, rateUs_Dialog), KW_FIELD(GameOverScript, revive_Dialog), KW_FIELD(GameOverScript, next_Button),
        KW_FIELD(GameOverScript, restart_Button), KW_FIELD(GameOverScript, gameOverTitle_text),
        KW_FIELD(GameOverScript, missionReward_Text), KW_FIELD(GameOverScript, TotalMissionReward_Text),
        KW_FIELD(GameOverScript, timer), KW_FIELD(GameOverScript, handOver_Button),
        KW_FIELD(CarSelectionScript, soundManager_Script), KW_FIELD(CarSelectionScript, loading_Image),
        KW_FIELD(CarSelectionScript, superHero), KW_FIELD(CarSelectionScript, play_Button),
        KW_FIELD(CarSelectionScript, buy_Button), KW_FIELD(CarSelectionScript, carPrev_Button),
        KW_FIELD(CarSelectionScript, levelNumber_Text), KW_FIELD(CarSelectionScript, dollar_text),
        KW_FIELD(CarSelectionScript, hover_Image), KW_FIELD(CarSelectionScript, notEnoughCash_ForCar_Dialog),
        KW_FIELD(CarSelectionScript, power_Text), KW_FIELD(CarSelectionScript, weight_Text),
        KW_FIELD(CarSelectionScript, torque_Text), KW_FIELD(CarSelectionScript, damage_Text),
        KW_FIELD(CarSelectionScript, locked), KW_FIELD(CarSelectionScript, buyCar_Dailog),
        KW_FIELD(LevelSelectionScript, levelPanel), KW_FIELD(LevelSelectionScript, gameExplain),
        KW_FIELD(LevelSelectionScript, unlockLevel), KW_FIELD(LevelSelectionScript, soundManager_Script),
        KW_FIELD(LevelSelectionScript, loadingImage), KW_FIELD(LevelSelectionScript, mainMenu_Objects),
        KW_FIELD(LevelSelectionScript, levelSelection_UI), KW_FIELD(LevelSelectionScript, mainMenu_UI),
        KW_FIELD(LevelSelectionScript, lockDialog), KW_FIELD(LevelSelectionScript, locked_Images),
        KW_FIELD(LevelSelectionScript, levelImage_Child), KW_FIELD(LevelSelectionScript, levelButton),
        KW_FIELD(LevelSelectionScript, prevLevel_Button), KW_FIELD(LevelSelectionScript, nextLevel_Button),
        KW_FIELD(LevelSelectionScript, cheatButtonText), KW_FIELD(LevelSelectionScript, CheatDayButton),
        KW_FIELD(LevelSelectionScript, cashText),
        KW_FIELD(MainMenuScript, MainMenu_Objects), KW_FIELD(MainMenuScript, mainMenu_UI),
        KW_FIELD(MainMenuScript, levelSelection_UI), KW_FIELD(MainMenuScript, exit_Dialog),
        KW_FIELD(MainMenuScript, SettingPannel), KW_FIELD(MainMenuScript, soundManager_Script),
        KW_FIELD(MainMenuScript, cashText), KW_FIELD(MainMenuScript, SoundEnableToggle),
        KW_FIELD(MainMenuScript, SoundDisableToggle), KW_FIELD(MainMenuScript, fatWoman), KW_FIELD(MainMenuScript, OkWoman),
        KW_FIELD(MainMenuScript, SmartWomanWoman), KW_FIELD(MainMenuScript, OverSmartWoman),
        KW_FIELD(MainMenuScript, womanScrollbar), KW_FIELD(MainMenuScript, hat),
        KW_FIELD(MainMenuScript, characterShop_UI),
        KW_FIELD(MusicPlayer, songAudioSource), KW_FIELD(MusicPlayer, pauseButton), KW_FIELD(MusicPlayer, PlayButton),
        KW_FIELD(MusicPlayer, text),
        KW_FIELD(ScreenRecorder, hideObject), KW_FIELD(ScreenRecorder, screenshotImage),
        KW_FIELD(SoundManagerScript, audioSource_Component), KW_FIELD(SoundManagerScript, hornAudioSource_Component),
        KW_FIELD(SoundManagerScript, GameoverAudioSource_Component),
        KW_FIELD(Gallery, galleryPanel), KW_FIELD(Gallery, thumbnails), KW_FIELD(Gallery, galleryConfirm),
        KW_FIELD(Gallery, galleryEmpty),
        KW_FIELD(AddNextgame, button), KW_FIELD(AddNextgame, Obj),
        KW_FIELD(CoinsPanel, closeBtn), KW_FIELD(CoinsPanel, yesBtn),
        KW_FIELD(ExplainPanel, closeBtn), KW_FIELD(ExplainPanel, yesBtn), KW_FIELD(ExplainPanel, selectionObj),
        KW_FIELD(GameOverPanel, text), KW_FIELD(GameOverPanel, level6), KW_FIELD(GameOverPanel, addCoins),
        KW_FIELD(Health, health),
        KW_FIELD(LevelPanel, closeBtn), KW_FIELD(LevelPanel, yesBtn), KW_FIELD(LevelPanel, levelObj),
    };
    return fields;
}

// Every object that a field of a live component refers to, with the names of those fields.
std::map<const GameObject*, std::set<std::string>> ReferredObjects(Engine& engine) {
    // Keyed by object, so that references from several fields and components meet in one entry.
    // The set holds a name once even when two classes use it, as GamePlayScript and
    // IntelligentDistanceCalculator both do with arrowImage.
    std::map<const GameObject*, std::set<std::string>> referred;
    // The persistent scene is searched along with the active one, so components kept there have
    // their fields checked too. A scene must already be active, as the pointer is followed without
    // a check.
    for (Scene* scene : {engine.activeScene(), &engine.persistentScene()})
        for (const auto& object : scene->objects())
            for (const auto& component : object->components()) {
                // Through a reference to the base class, typeid gives the component's actual type,
                // which is what the rows are compared with.
                const Component& live = *component;
                Referents found;
                // Every row is tried, as a class has one row per field. The match is exact, which
                // is what makes the cast inside collect valid; an object of a class derived from a
                // listed one is passed over.
                for (const Field& field : Fields())
                    if (field.component == std::type_index(typeid(live))) field.collect(live, found);
                for (const Referent& r : found) referred[r.object].insert(r.field);
            }
    return referred;
}

class SceneNaming : public GameTest {};

// One matching name is enough: an object that two fields refer to, say "a" and "b", passes when it
// is called either. The comparison is of whole strings, so an element of a list needs its index in
// its name.
TEST_F(SceneNaming, EveryObjectAFieldRefersToCarriesTheNameOfOneOfThoseFields) {
    struct Case { const char* scene; int level; };
    // The splash screen's component refers to no object. The gym on the story's
    // level, on the pool's, and on the last that the result screen leads on from.
    const Case cases[] = {{"health", 1}, {"MainMenu", 1}, {"GamePlay", 1}, {"GamePlay", 3}, {"GamePlay", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.scene << " on level " << c.level);
        // Set before the load so that the scene is built for this level; the value is global and
        // would otherwise still be the one left by the case before.
        GameConstants::levelNo = c.level;
        LoadScene(c.scene);
        // The keys point at objects of the scene just loaded, so the map is made anew for each
        // case and dropped before the next load.
        const auto referred = ReferredObjects(engine());
        // Without this check an empty map would let the case pass, as the loop below would have
        // nothing to look at.
        EXPECT_FALSE(referred.empty()) << "no field of the table matched a component";
        // The map is ordered by address, so the order in which failures are reported may change
        // from run to run. A failed expectation does not stop the loop, and one run lists all the
        // misnamed objects.
        for (const auto& [object, fields] : referred) {
            std::string names;
            // Each name brings its own leading space, which also parts the first one from the
            // words "referred to by" in the message.
            for (const std::string& f : fields) names += " " + f;
            EXPECT_TRUE(fields.contains(object->name())) << "\"" << object->name() << "\" is referred to by" << names;
        }
    }
}

}  // namespace
}  // namespace kw::testing
