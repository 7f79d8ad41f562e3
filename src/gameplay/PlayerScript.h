#pragma once
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace kw {

class Animation;
class Animator;
class Collider;
class GamePlayScript;
class GameObject;

// The player's side of the stations: entering and staying in the trigger
// volumes of the stations, the pool and the gym owner's table, and the
// exercise animations' events.
class PlayerScript : public Component {
public:
    Animator* myAnimator = nullptr;
    GameObject* startSquatRodOrignal = nullptr;
    Animation* punchingBagAnimation = nullptr;
    GamePlayScript* gamePlayScript = nullptr;
    GameObject* phone = nullptr;
    GameObject* pointLight = nullptr;
    GameObject* poolCollider = nullptr;
    Collider* outPollCollider = nullptr;
    GameObject* IdlePoolParticle = nullptr;
    GameObject* MovePoolParticle = nullptr;
    GameObject* poolPostion = nullptr;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    bool ReceiveMessage(std::string_view method) override;

    Routine PoolColliderDelay();
    void exerciseCounterValueEvent();
    void StartSquatRod();
    void OverHeadSquatRod();
};

}  // namespace kw
