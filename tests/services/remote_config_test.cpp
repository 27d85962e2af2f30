// The local remote configuration: defaults, a fetch from its file on a worker thread, activation,
// and the values it refuses to activate.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/engine.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/remote_config.h"
#include "platform_store/temp_folder.h"

namespace el {
namespace {

constexpr const char* kKey = "show_interstitial_ads_interval";

TEST(RemoteValue, IsAWholeNumberThatIsNotNegative) {
    // `value` is empty where an error is expected. A string counts if it holds nothing but a whole
    // number, so "45" in quotes passes and " 45" does not. 45.0 is refused because JSON reads it
    // as a floating-point number. The limit lies at INT64_MAX, 9223372036854775807: one more is
    // too large.
    struct Case {
        const char* json;
        std::optional<std::int64_t> value;
        const char* error;
    } cases[] = {
        {"45", 45, ""},
        {"0", 0, ""},
        {"\"45\"", 45, ""},
        {"9223372036854775807", INT64_MAX, ""},
        {"-5", std::nullopt, "is negative"},
        {"\"-5\"", std::nullopt, "is negative"},
        {"9223372036854775808", std::nullopt, "is too large for a 64-bit whole number"},
        {"\"99999999999999999999\"", std::nullopt, "is too large for a 64-bit whole number"},
        {"4.5", std::nullopt, "is not a whole number"},
        {"45.0", std::nullopt, "is not a whole number"},
        {"\"45s\"", std::nullopt, "is not a whole number"},
        {"\" 45\"", std::nullopt, "is not a whole number"},
        {"\"\"", std::nullopt, "is not a whole number"},
        {"true", std::nullopt, "is not a whole number"},
        {"null", std::nullopt, "is not a whole number"},
        {"[45]", std::nullopt, "is not a whole number"},
    };
    for (const Case& c : cases) {
        auto value = LocalRemoteConfig::ReadValue(nlohmann::json::parse(c.json));
        if (c.value) {
            ASSERT_TRUE(value) << c.json << ": " << value.error();
            EXPECT_EQ(*value, *c.value) << c.json;
        } else {
            ASSERT_FALSE(value) << c.json;
            EXPECT_EQ(value.error(), c.error) << c.json;
        }
    }
}

class LocalRemoteConfigTest : public ::testing::Test {
protected:
    LocalRemoteConfigTest() {
        // A clock that stands still lets the fetch time be compared exactly.
        InstallClock(std::make_unique<ManualClock>(*ParseIsoDateTime("2024-03-05T13:05:09")));
    }
    // The clock is global, so it is taken out again before other tests run.
    ~LocalRemoteConfigTest() override { InstallClock(nullptr); }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a fetch reads it. Opening it also empties the file of what was served before.
    void Serve(const std::string& text) { std::ofstream(file) << text; }
    void Frame() { engine.Frame(1.0 / 60); }
    /// Fetches, lets the answer land, and answers how the fetch ended.
    TaskOutcome Fetch() {
        std::optional<TaskOutcome> outcome;
        config.FetchAsync(0, [&](TaskOutcome o) { outcome = o; });
        // The answer arrives during this frame. The callback writes to a local by reference, so it
        // has to run before this function returns.
        Frame();
        EXPECT_TRUE(outcome);
        // Without an answer the expectation above has already failed; Canceled is an outcome that
        // no test here expects.
        return outcome.value_or(TaskOutcome::Canceled);
    }
    void Activate() {
        bool done = false;
        config.ActivateAsync([&](TaskOutcome) { done = true; });
        Frame();
        EXPECT_TRUE(done);
    }

    testing::TempFolder folder;
    // Members are built in the order they are declared: the folder before the path in it, and the
    // path before the configuration that reads it.
    std::filesystem::path file = folder.path() / "remote.json";
    Engine engine;
    LocalRemoteConfig config{file};
};

TEST_F(LocalRemoteConfigTest, AFetchedValueCountsOnlyOnceActivated) {
    EXPECT_EQ(config.GetLong(kKey), 0) << "no default yet";
    // Defaults count at once, without a frame in between and without a callback.
    config.SetDefaultsAsync({{kKey, 30}}, nullptr);
    EXPECT_EQ(config.GetLong(kKey), 30);
    Serve(R"({"show_interstitial_ads_interval": 45})");
    EXPECT_EQ(Fetch(), TaskOutcome::Completed);
    ConfigInfo info = config.Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(info.fetchTime, *ParseIsoDateTime("2024-03-05T13:05:09"));
    EXPECT_EQ(config.GetLong(kKey), 30) << "fetched, not activated";
    Activate();
    EXPECT_EQ(config.GetLong(kKey), 45);
}

TEST_F(LocalRemoteConfigTest, AFileThatCannotBeReadIsAFailedFetch) {
    config.SetDefaultsAsync({{kKey, 30}}, nullptr);
    // Three ways to fail: no file at all, valid JSON that is not an object, and JSON that breaks
    // off.
    for (const char* text : {"", "[45]", "{\"show_interstitial_ads_interval\": "}) {
        // The empty text is not served, so the first round runs while the file does not exist.
        if (*text)
            Serve(text);
        EXPECT_EQ(Fetch(), TaskOutcome::Faulted) << text;
        EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Error);
        // Activating after a failed fetch must change nothing, so the default of 30 stays.
        Activate();
        EXPECT_EQ(config.GetLong(kKey), 30);
    }
}

TEST_F(LocalRemoteConfigTest, AValueThatIsNotAWholeNumberOrIsNegativeIsNotActivated) {
    config.SetDefaultsAsync({{kKey, 30}}, nullptr);
    // Puts 45 in force first. A refused value can then be seen to leave 45 alone, and not to fall
    // back to the default of 30.
    Serve(R"({"show_interstitial_ads_interval": 45})");
    Fetch();
    Activate();
    for (const char* value : {"-5", "\"soon\""}) {
        Serve(std::string(R"({"other": 7, "show_interstitial_ads_interval": )") + value + "}");
        // The fetch succeeds even with a bad value, since values are judged when they are
        // activated.
        EXPECT_EQ(Fetch(), TaskOutcome::Completed);
        // Created after the fetch, so the single line expected below must come from the
        // activation.
        log::Capture log;
        Activate();
        EXPECT_EQ(config.GetLong(kKey), 45) << value << ": the value in force stays";
        EXPECT_EQ(config.GetLong("other"), 7) << "the other keys are activated";
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines()[0].text.find(kKey), std::string::npos) << log.lines()[0].text;
        // The warning quotes the value as it stands in the JSON, with the quotation marks around
        // "soon".
        EXPECT_NE(log.lines()[0].text.find(value), std::string::npos) << log.lines()[0].text;
    }
}

}  // namespace
}  // namespace el
