#pragma once
#include <string>
#include <vector>

#include "platform/AudioDevice.h"

namespace kw {

class Engine;

// The audio device of a run without sound: keeps a record of every request, in
// order, for tests and scripted play to read.
class HeadlessAudioDevice : public AudioDevice {
public:
    struct Record {
        std::string object;  // the source's object name
        std::string clip;    // empty when there was none
        AudioRequestKind kind;
        bool audible;
        bool carriedOut;
        friend bool operator==(const Record&, const Record&) = default;
    };

    void Submit(const AudioRequest& request) override;

    const std::vector<Record>& records() const { return records_; }
    // Records made since the previous call.
    std::vector<Record> TakeNew();
    void Clear() { records_.clear(); taken_ = 0; }

    // The engine's device when it is the headless one, else null.
    static HeadlessAudioDevice* Of(Engine& engine);

private:
    std::vector<Record> records_;
    size_t taken_ = 0;
};

}  // namespace kw
