/*
 * Hangs the journal on the engine as a system looked up by type, so installing and finding share
 * no state but the engine's own.
 */
#include "journal/JournalSystem.h"

#include "engine/Engine.h"

namespace kw {

JournalSystem::JournalSystem(Engine& engine, std::shared_ptr<const JournalClock> clock)
    : engine_(engine), journal_(engine.app().persistentDataPath() / kFileName, std::move(clock), engine.app().dataFolderAccess()) {}

void JournalSystem::BeginFrame() {
    for (const std::string& line : journal_.TakeLogLines()) engine_.log().Write(line);
}

Journal& InstallJournal(Engine& engine, std::shared_ptr<const JournalClock> clock) {
    // With a journal already running, the clock passed in goes unused.
    if (Journal* running = JournalOf(engine)) return *running;
    if (!clock) clock = std::make_shared<SystemJournalClock>();
    return engine.InstallSystem(std::make_unique<JournalSystem>(engine, std::move(clock))).journal();
}

Journal* JournalOf(Engine& engine) {
    auto* system = engine.FindSystem<JournalSystem>();
    // Points into the system's own member, so it must not outlive the system.
    return system ? &system->journal() : nullptr;
}

}  // namespace kw
