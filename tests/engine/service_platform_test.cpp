// The local service platform's dependency check: available only with a usable data folder and
// usable settings, and answered on the main thread on the next frame.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "engine/engine.h"
#include "platform/services.h"
#include "support/temp_folder.h"

namespace el {
namespace {

// Checks the folder and settings verdict in two ways: directly through the static Check, and
// through a platform object whose answer arrives by callback while an engine runs frames. The
// first two tests need no engine, as Check returns its status at once. The last one asks between
// two frames and records both the status and the frame it came in. Every test works in a temporary
// folder of its own.
TEST(DependencyCheck, FindsWhatTheServicesLack) {
    testing::TempFolder folder;
    std::filesystem::path file = folder.path() / "a-file";
    // The stream is a temporary that closes at the end of this statement, so the file is on disk
    // before Check looks at it. It stands for a path that exists but is no folder.
    std::ofstream(file) << "x";
    struct Case {
        std::filesystem::path dataFolder;
        bool settingsUsable;
        DependencyStatus status;
        const char* name;
    } cases[] = {
        {folder.path(), true, DependencyStatus::Available, "Available"},
        {{}, true, DependencyStatus::UnavailableMissing, "UnavailableMissing"},
        {folder.path() / "gone", true, DependencyStatus::UnavailableMissing, "UnavailableMissing"},
        {file, true, DependencyStatus::UnavailableMissing, "UnavailableMissing"},
        {folder.path(), false, DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalServicePlatform::Check(c.dataFolder, c.settingsUsable), c.status)
            << c.dataFolder;
        EXPECT_EQ(DependencyStatusName(c.status), c.name);
    }
    EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavailableOther), "UnavailableOther");
}

TEST(DependencyCheck, AFolderThatCannotBeWrittenIsUnavailable) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes every folder";
    testing::TempFolder folder;
    // Read and execute stay, write goes: the folder can still be found and entered, so the status
    // is the permission one and not UnavailableMissing.
    std::filesystem::permissions(
        folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(LocalServicePlatform::Check(folder.path(), true),
              DependencyStatus::UnavailablePermission);
}

TEST(DependencyCheck, AnswersOnTheMainThreadOnTheNextFrame) {
    testing::TempFolder folder;
    Engine engine;
    LocalServicePlatform platform(folder.path(), true);
    // One frame runs before the question, so the count stands at 1 when it is asked and an answer
    // on the next frame reads 2.
    engine.Frame(1.0 / 60);
    std::optional<DependencyStatus> answer;
    std::uint64_t answeredAt = 0;
    platform.CheckAndFixDependenciesAsync([&](DependencyStatus status) {
        answer = status;
        answeredAt = engine.time().frameCount();
    });
    EXPECT_FALSE(answer);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(answer, DependencyStatus::Available);
    EXPECT_EQ(answeredAt, 2u);
}

}  // namespace
}  // namespace el
