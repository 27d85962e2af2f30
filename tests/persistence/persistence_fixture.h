#pragma once
// A fresh data manager on an empty in-memory store, with the local clock stopped at
// 2024-03-05 13:05:09, so documents and dates come out the same on every machine.

#include <gtest/gtest.h>

#include "persistence/consts.h"
#include "persistence/data_manager.h"
#include "platform/clock.h"
#include "platform/prefs.h"
#include "platform/service_slot.h"

namespace exitlane::testing {

inline el::Ticks At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return el::TicksFromCivil({y, mo, d, h, mi, s}).value();
}

class PersistenceTest : public ::testing::Test {
protected:
    PersistenceTest() {
        auto clock = std::make_unique<el::ManualClock>(At(2024, 3, 5, 13, 5, 9));
        _clock = clock.get();
        el::InstallClock(std::move(clock));
        DataManager::Reset();
    }
    ~PersistenceTest() override { DataManager::Reset(); }

    static el::PreferenceStore& prefs() { return el::Prefs(); }
    static std::string StoredDocument() {
        return el::Prefs().GetString(Consts::SAVE_KEY_NAME, "<none>");
    }
    static UserSessionModel& session() { return DataManager::Session(); }

    el::ScopedInstall<el::Clock> _installedClock{nullptr};
    el::ScopedInstall<el::PreferenceStore> _prefs{el::PreferenceStore::OpenInMemory()};
    el::ManualClock* _clock;
};

}  // namespace exitlane::testing
