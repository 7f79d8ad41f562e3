/*
 * Fixes the kind of worker at compile time; pumping goes to the main-loop workers in either build,
 * so callers need no switch.
 */
#include "engine/Worker.h"

#include "engine/MainLoopWorker.h"
#include "engine/ThreadWorker.h"

namespace kw {

std::unique_ptr<Worker> MakeWorker(std::size_t capacity) {
#ifdef KW_MAIN_LOOP_WORKERS
    return std::make_unique<MainLoopWorker>(capacity);
#else
    return std::make_unique<ThreadWorker>(capacity);
#endif
}

bool PumpWorkers(std::chrono::microseconds budget) { return MainLoopWorker::PumpAll(budget); }

}  // namespace kw
