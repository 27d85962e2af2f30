#include "flow/level_generator.h"
#include "persistence/data_manager.h"
#include "platform/log.h"

namespace exitlane {

// Kept apart from the data manager so a program without a scene (the fuzzer) can stand in its own
// catalogue.
int OrdinaryCatalogueIndex(int humanNumber) {
    const LevelGenerator* catalogue = LevelGenerator::Instance();
    if (!catalogue || catalogue->LevelCount() == 0) {
        el::log::Error("No level catalogue: level {} resumes at catalogue index 0", humanNumber);
        return 0;
    }
    return catalogue->GetIndexByHumanNumber(humanNumber, false);
}

}  // namespace exitlane
