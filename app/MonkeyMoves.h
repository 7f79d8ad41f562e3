#pragma once
#include <random>
#include <set>
#include <string>
#include <vector>

#include "VisibleControls.h"

namespace kw {

class Engine;

// One step a player could take now, as lines of a play script.
using MonkeyMove = std::vector<std::string>;

// Chooses the monkey's next move from what the game offers at this moment.
// Buttons never pressed yet are much preferred, and the navigation aid's
// destination is walked to often, so that a run reaches every screen and level.
// Each time a level's work comes on show (a station's tap buttons, a bar to
// fill) the monkey makes up its mind, at random, to do it at a winning pace, to
// let the clock run out, or to play on as anywhere else, so that runs see
// levels both won and lost and still reach every level.
class MonkeyMoves {
public:
    MonkeyMoves(Engine& engine, std::uint32_t seed) : engine_(engine), random_(seed) {}

    MonkeyMove Next();

    // Buttons by name; input fields are typed into, not counted here.
    const std::set<std::string>& buttonsSeen() const { return seen_; }
    const std::set<std::string>& buttonsPressed() const { return pressed_; }
    // The last move ran through: the buttons it clicked count as pressed.
    void Carried();

private:
    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    int Whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    MonkeyMove Click(const std::vector<VisibleControl>& buttons);
    MonkeyMove Type(const std::vector<VisibleControl>& fields);
    MonkeyMove TapStation(const std::vector<std::string>& taps);
    MonkeyMove FillBar();
    MonkeyMove Steer();
    std::string AnyText();

    Engine& engine_;
    std::mt19937 random_;
    std::set<std::string> seen_, pressed_;
    std::vector<std::string> clicking_;  // by the move last chosen
    enum class Aim { Win, Lose, Wander };
    bool workOnShow_ = false;  // at the last look
    Aim aim_ = Aim::Wander;    // decided as the work came on show
};

}  // namespace kw
