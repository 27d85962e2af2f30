#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "persistence_fixture.h"
#include "support/temp_folder.h"

namespace exitlane::testing {
namespace {

const el::Ticks kBase = At(2024, 3, 5, 13, 5, 9);

// The n-th document the saving child writes; its size changes with n, so a torn write could
// not pass for a whole one.
UserSaveModel NthDocument(int n) {
    UserSaveModel model;
    model.LastSaveDate = el::FormatDateTime(kBase + n * el::kTicksPerSecond, Consts::TIME_FORMAT);
    model.IsSoundOn = model.IsMusicOn = model.IsVibrationOn = true;
    model.UserCoins = n;
    for (int i = 1; i <= n % 9; ++i)
        model.LevelCompleteds.push_back({i, 3, 100 * i, true});
    return model;
}

// Saves documents 1, 2, ... after the one it finds, reporting each number once its save has
// returned; never returns.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int report) {
    auto clock = std::make_unique<el::ManualClock>(kBase);
    el::ManualClock* manual = clock.get();
    el::InstallClock(std::move(clock));
    if (!el::OpenPreferenceStore(folder))
        ::_exit(3);
    DataManager::Reset();
    DataManager::InitSaveData();
    for (int n = DataManager::Session().UserCoins + 1;; ++n) {
        static_cast<UserSaveModel&>(DataManager::Session()) = NthDocument(n);
        manual->SetLocal(kBase + n * el::kTicksPerSecond);
        DataManager::SaveData();
        if (::write(report, &n, sizeof n) != sizeof n)
            ::_exit(4);
    }
}

// A child saves in a loop and is killed at random moments. After every kill the store opens, the
// document is whole and one the child wrote, and no save that had returned is lost.
TEST_F(PersistenceTest, SavesSurviveBeingKilledAtAnyMoment) {
    el::testing::TempFolder folder;
    std::mt19937 random(20240305);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    int lastReported = 0;
    int kills = 0;
    for (; kills < 250; ++kills) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(folder.path(), fds[1]);
        }
        ::close(fds[1]);
        // Most kills come at a random moment after the child's first save; one in five comes
        // at once, while the child may still be opening or recovering the store.
        if (kills % 5 != 0) {
            pollfd ready{fds[0], POLLIN, 0};
            ASSERT_EQ(::poll(&ready, 1, 10'000), 1) << "the child never saved";
            int n;
            ASSERT_EQ(::read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
            lastReported = n;
        }
        ::usleep(delayMicros(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;
        for (int n; ::read(fds[0], &n, sizeof n) == sizeof n;)
            lastReported = n;
        ::close(fds[0]);

        auto opened = el::PreferenceStore::Open(folder.path() / el::kPreferenceFileName);
        ASSERT_TRUE(opened) << opened.error() << ", kill " << kills;
        auto& store = *opened;
        std::string stored = store->GetString(Consts::SAVE_KEY_NAME, "<none>");
        if (stored == "<none>") {
            ASSERT_EQ(lastReported, 0) << "a reported save is gone after kill " << kills;
            continue;
        }
        auto reading = ReadSaveDocument(stored);
        ASSERT_TRUE(reading.model) << "kill " << kills << ": " << reading.error;
        int n = reading.model->UserCoins;
        ASSERT_EQ(stored, WriteSaveDocument(NthDocument(n))) << "kill " << kills;
        ASSERT_GE(n, lastReported) << "a reported save is gone after kill " << kills;
        ASSERT_LE(n, lastReported + 1) << "kill " << kills;
        lastReported = n;
    }
    EXPECT_GE(lastReported, kills / 2) << "the child hardly saved; the kills tested little";
    RecordProperty("saves", lastReported);
}

}  // namespace
}  // namespace exitlane::testing
