#pragma once
#include <memory>

#include "journal/Journal.h"
#include "engine/EngineSystem.h"

namespace kw {

class Engine;

// Keeps the engine's journal for the engine's life (journal.sqlite3 in the data
// folder) and, at the start of every frame, moves the writer's log lines into
// the engine's log on the main thread.
class JournalSystem : public EngineSystem {
public:
    JournalSystem(Engine& engine, std::shared_ptr<const JournalClock> clock);
    void BeginFrame() override;
    Journal& journal() { return journal_; }

    static constexpr char kFileName[] = "journal.sqlite3";

private:
    Engine& engine_;
    Journal journal_;
};

// Starts the engine's journal, once; later calls keep the first.
Journal& InstallJournal(Engine& engine, std::shared_ptr<const JournalClock> clock = nullptr);
// The engine's journal, or null when none was started.
Journal* JournalOf(Engine& engine);

}  // namespace kw
