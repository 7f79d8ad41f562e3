#pragma once
#include <string>

namespace kw {

class Engine;
class GameObject;

// How the process's persistent bridge is set: the program fills this from its
// command line before the first scene loads. The desktop answers as the "hw"
// channel with the test switch off, so the language button shows and both
// languages can be reached; `--channel NAME` picks another channel.
struct BridgeSettings {
    bool isTest = false;
    std::string sChannel = "hw";

    static BridgeSettings& Current();
    // `--channel NAME`: the bridge reports NAME, test switch off.
    static void UseChannel(std::string name);
};

// Where the host's break and video canvases sort: above every canvas of the game.
inline constexpr int kHostCanvasOrder = 100;

// The scene object that receives the host's messages.
inline constexpr char kRewardNodeObject[] = "RewardNode";

// Makes sure the persistent bridge object ("RewardNode" with Constant and
// RewardNode) exists, created once per engine from BridgeSettings::Current()
// and surviving every scene load. Every scene builder calls it first.
GameObject& EnsureBridge(Engine& engine);

// The channel as the live bridge reports it (Constant::getChannel), making the
// persistent bridge first when no bridge is alive.
std::string CurrentChannel(Engine& engine);

}  // namespace kw
