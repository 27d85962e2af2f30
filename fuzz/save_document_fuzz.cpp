// Fuzzes the save-document reader and the data manager's loading with arbitrary stored text.
//
// What the reader accepts must be written back and read again as the same model; loading must
// never crash, must take a readable document into the session, and must keep an unreadable text
// under its backup key.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "persistence/consts.h"
#include "persistence/data_manager.h"
#include "persistence/level_index.h"
#include "platform/clock.h"
#include "platform/prefs.h"

namespace exitlane {

// The fuzzer runs without a scene: a catalogue of 20 ordinary levels.
int OrdinaryCatalogueIndex(int humanNumber) {
    return IndexByHumanNumber(humanNumber, 20);
}

}  // namespace exitlane

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace exitlane;
    static const bool ready = [] {
        el::InstallClock(
            std::make_unique<el::ManualClock>(*el::TicksFromCivil({2024, 3, 5, 13, 5, 9})));
        el::InstallPrefs(el::PreferenceStore::OpenInMemory());
        return true;
    }();
    (void)ready;
    std::string text(reinterpret_cast<const char*>(data), size);

    auto reading = ReadSaveDocument(text);
    if (reading.model) {
        auto again = ReadSaveDocument(WriteSaveDocument(*reading.model));
        Check(again.model && *again.model == *reading.model && again.faults.empty());
    }

    const std::string backupKey = std::string(Consts::SAVE_KEY_NAME) + ".corrupt";
    DataManager::Reset();
    DataManager::LoadSave(text);
    Check(DataManager::IsDataInit());
    const UserSessionModel& session = DataManager::Session();
    if (reading.model) {
        Check(static_cast<const UserSaveModel&>(session) == *reading.model);
        Check(!session.CurrentLevelIsChallange());
        Check(session.CurrentLevelIndex() >= 0 && session.CurrentLevelIndex() < 20);
        Check(el::Prefs().HasKey(backupKey) == !reading.faults.empty());
        if (!reading.faults.empty()) {
            Check(el::Prefs().GetString(backupKey) == text);
            el::Prefs().DeleteKey(backupKey);
        }
    } else {
        Check(el::Prefs().GetString(backupKey) == text);
        Check(session == UserSessionModel());
        el::Prefs().DeleteKey(backupKey);
    }
    return 0;
}
