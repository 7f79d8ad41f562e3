#pragma once

namespace kw {

// The result screen as the gym sees it: the gym hands over the verdict and
// the way out; the screen itself (outcome/) reads the gym, not the other way.
class LevelResult {
public:
    // The verdict at time-out: below the level's target fails, else completes.
    virtual void CountCheck() = 0;
    virtual void LevelComplete() = 0;
    virtual void MainMenuButton_OnClick() = 0;

protected:
    ~LevelResult() = default;
};

}  // namespace kw
