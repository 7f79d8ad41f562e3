#pragma once
#include <filesystem>
#include <future>
#include <optional>

#include "engine/Component.h"

namespace kw {

class Journal;

// The progress screen's export where the device keeps downloads (a browser, which has no
// command line to export from): the journal writes its CSV into `file`, and the device is
// handed a copy named kName once the file is whole.
class JournalDownload : public Component {
public:
    static constexpr const char* kName = "kettlewick-journal.csv";

    Journal* journal = nullptr;
    std::filesystem::path file;  // the temporary folder's kName unless set

    void Awake() override;
    void Update() override;
    // A press while an export is being written waits for that one.
    void Export();
    bool exporting() const { return pending_.has_value(); }

private:
    std::optional<std::shared_future<bool>> pending_;
};

}  // namespace kw
