// The local analytics service's JSON lines.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/analytics.h"
#include "platform/service_slot.h"
#include "support/temp_folder.h"

namespace el {
namespace {

// Sends user properties and events through the analytics service and compares the JSON text it
// leaves, byte for byte. With a folder the record goes to a file that is read back once the
// service's scope has ended; without one the same lines are kept in memory.
TEST(LocalAnalytics, WritesOneLinePerEventAndUserPropertyInOrder) {
    testing::TempFolder folder;
    {
        ScopedInstall<AnalyticsService> scope(nullptr);
        OpenLocalAnalytics(folder.path());
        Analytics().SetUserProperty("total_coin", "250");
        Analytics().LogEvent("level_05_level_start",
                             {{"level", "level_start"}, {"level_name", "05"}, {"mode", "normal"}});
        Analytics().LogEvent("screen", {});
        // The quotes must come out escaped, and the two bytes, neither of them valid UTF-8, as one
        // replacement character (EF BF BD) each.
        Analytics().LogEvent("odd \"name\"", {{"bad", "\xff\xfe"}});
        EXPECT_TRUE(dynamic_cast<LocalAnalytics&>(Analytics()).lines().empty())
            << "the file is the record; a copy in memory would grow all session long";
    }  // closes the file

    std::filesystem::path file = folder.path() / kAnalyticsFileName;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Parameters are written as an array of pairs, which keeps the order they were given in.
    EXPECT_EQ(text.str(),
              "{\"user_property\": \"total_coin\", \"value\": \"250\"}\n"
              "{\"event\": \"level_05_level_start\", \"params\": [[\"level\", \"level_start\"], "
              "[\"level_name\", \"05\"], [\"mode\", \"normal\"]]}\n"
              "{\"event\": \"screen\", \"params\": []}\n"
              "{\"event\": \"odd \\\"name\\\"\", \"params\": [[\"bad\", "
              "\"\xEF\xBF\xBD\xEF\xBF\xBD\"]]}\n");
    // The mask drops the bits outside 0777, leaving exactly 0600 to compare.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(LocalAnalytics, WithoutAFileKeepsTheLinesInMemory) {
    LocalAnalytics analytics;
    analytics.LogEvent("screen", {{"name", "shop"}});
    EXPECT_EQ(
        analytics.lines(),
        std::vector<std::string>{"{\"event\": \"screen\", \"params\": [[\"name\", \"shop\"]]}"});
}

}  // namespace
}  // namespace el
