#include "persistence/data_manager.h"
#include "platform/log.h"

namespace exitlane {

// The level catalogue is not in the game yet: every level resumes on the first entry.
int OrdinaryCatalogueIndex(int humanNumber) {
    el::log::Error("No level catalogue: level {} resumes at catalogue index 0", humanNumber);
    return 0;
}

}  // namespace exitlane
