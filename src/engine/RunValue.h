#pragma once

namespace kw {

// A value the whole process shares for as long as it runs (the game state, the
// live bridge, the string table, ...). Every such value is held in one of these,
// and all of them enlist themselves in one list as the process starts, so that
// ResetRunState() reaches a value added later without anyone listing it.
//
// Define one only with static storage (at namespace scope, or a static member);
// name its value through references, so the game's code keeps its own names.
class RunValueBase {
public:
    RunValueBase(const RunValueBase&) = delete;
    RunValueBase& operator=(const RunValueBase&) = delete;

protected:
    RunValueBase();
    ~RunValueBase() = default;

private:
    friend void ResetRunState();
    virtual void Reset() = 0;
};

template <class T>
class RunValue final : RunValueBase {
public:
    // A new process has each value as T's own default makes it.
    T value{};

private:
    void Reset() override { value = T{}; }
};

// Puts every process-wide value back to how a new process has it.
//
// Call it between runs, while no scene of the game is running: such a scene
// would lose the bridge's instance and the string table it still uses.
void ResetRunState();

}  // namespace kw
