#pragma once
#include <algorithm>
#include <cmath>

namespace kw {

// A first-order low-pass filter for samples that come at uneven intervals.
// Until it has seen one time constant of them it is their plain mean, so a
// first value that happens to be off does not linger.
template <class T>
class LowPass {
public:
    explicit LowPass(double timeConstant) : tau_(timeConstant) {}

    const T& Next(const T& x, double dt) {
        if (!primed_) {
            y_ = x;
            primed_ = true;
            return y_;
        }
        seen_ += dt;
        const double weight = std::max(1.0 - std::exp(-dt / tau_), seen_ > 0 ? dt / seen_ : 0.0);
        y_ += (x - y_) * weight;
        return y_;
    }
    const T& value() const { return y_; }

private:
    double tau_;
    T y_{};
    bool primed_ = false;
    double seen_ = 0;
};

}  // namespace kw
