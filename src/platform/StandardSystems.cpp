#include "platform/Engine.h"
#include "platform/Physics.h"

namespace kw {

void InstallStandardSystems(Engine& engine) {
    engine.InstallSystem(std::make_unique<Physics>());
}

}  // namespace kw
