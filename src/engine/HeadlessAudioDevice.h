#pragma once
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/RecentRecords.h"

namespace kw {

class Engine;

// The audio device of a run without sound: keeps a record of every request, in
// order, for tests and scripted play to read (a long run, the newest ones).
class HeadlessAudioDevice : public AudioDevice {
public:
    static constexpr size_t kKeptRecords = 1024;

    struct Record {
        std::string object;  // the source's object name
        std::string clip;    // empty when there was none
        AudioRequestKind kind;
        bool audible;
        bool carriedOut;
        friend bool operator==(const Record&, const Record&) = default;
    };

    void Submit(const AudioRequest& request) override;

    const std::vector<Record>& records() const { return records_.kept(); }
    // Records made since the previous call; `missed` as in RecentRecords.
    std::vector<Record> TakeNew(size_t* missed = nullptr) { return records_.TakeNew(missed); }
    void Clear() { records_.Clear(); }

    // The engine's device when it is the headless one, else null.
    static HeadlessAudioDevice* Of(Engine& engine);

private:
    RecentRecords<Record> records_{kKeptRecords};
};

}  // namespace kw
