#include "flow/level_generator.h"

#include "persistence/level_index.h"
#include "platform/log.h"

namespace exitlane {

int LevelGenerator::GetIndexByHumanNumber(int humanNumber, bool isChallenge) const {
    return IndexByHumanNumber(humanNumber, isChallenge ? ChallangeCount() : LevelCount());
}

int OrdinaryCatalogueIndex(int humanNumber) {
    const LevelGenerator* catalogue = LevelGenerator::Instance();
    if (!catalogue || catalogue->LevelCount() == 0) {
        el::log::Error("No level catalogue: level {} resumes at catalogue index 0", humanNumber);
        return 0;
    }
    return catalogue->GetIndexByHumanNumber(humanNumber, false);
}

}  // namespace exitlane
