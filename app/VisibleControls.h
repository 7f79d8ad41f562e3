#pragma once
#include <string>
#include <vector>

namespace kw {

class Engine;

// A control a player could use right now: active, interactable, and the top-most
// thing under its own centre (nothing covers it).
struct VisibleControl {
    std::string name;     // the object's name, as coverage counts it
    std::string address;  // how a script reaches exactly this one (a name or a path); empty if it cannot
    bool isInputField = false;
};

// Buttons and input fields on show, the running scene first.
std::vector<VisibleControl> VisibleControls(Engine& engine);

// Whether anything at all can be used now: a visible control of any kind or the joystick.
bool AnyUsableControl(Engine& engine);

}  // namespace kw
